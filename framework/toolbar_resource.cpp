/*
 * Turns a toolbar resource into a button size and a list of commands. The loader finds the raw
 * bytes; the parser tells the two layouts apart by the leading word and the exact total size.
 */
#include "framework/toolbar_resource.h"

#include "framework/resources.h"

namespace fw {
namespace {

// Built from single bytes, low byte first, so the data needs no alignment: 0x34 0x12 gives 0x1234.
unsigned Word(const unsigned char* p) { return p[0] | (p[1] << 8); }
unsigned long Dword(const unsigned char* p) {
  return static_cast<unsigned long>(Word(p)) | (static_cast<unsigned long>(Word(p + 2)) << 16);
}

}  // namespace

bool ParseToolbarResource(const void* data, size_t size, ToolbarResource& out) {
  out = ToolbarResource{};
  const auto* p = static_cast<const unsigned char*>(data);
  if (!p) return false;
  // 16-bit layout: version 1, width, height, count, commands.
  if (size >= 8 && Word(p) == 1 && size == 8 + 2 * static_cast<size_t>(Word(p + 6))) {
    // The size had to match exactly: three commands take 8 + 2 * 3 = 14 bytes.
    out.buttonWidth = static_cast<int>(Word(p + 2));
    out.buttonHeight = static_cast<int>(Word(p + 4));
    const size_t count = Word(p + 6);
    for (size_t i = 0; i < count; ++i) out.commands.push_back(Word(p + 8 + 2 * i));
    return true;
  }
  // 32-bit layout: width, height, count, commands.
  if (size >= 12) {
    const unsigned long count = Dword(p + 8);
    // Dividing first bounds the count, so the multiplication after it cannot overflow. Three
    // commands take 12 + 4 * 3 = 24 bytes.
    if (count <= (size - 12) / 4 && size == 12 + 4 * static_cast<size_t>(count)) {
      out.buttonWidth = static_cast<int>(Dword(p));
      out.buttonHeight = static_cast<int>(Dword(p + 4));
      for (size_t i = 0; i < count; ++i) out.commands.push_back(static_cast<UINT>(Dword(p + 12 + 4 * i)));
      // The output is already filled when the size is refused, so callers must go by the result.
      return out.buttonWidth > 0 && out.buttonWidth < 0x10000 && out.buttonHeight > 0 && out.buttonHeight < 0x10000;
    }
  }
  return false;
}

bool LoadToolbarResource(UINT id, ToolbarResource& out) {
  const HINSTANCE inst = ResourceInstance();
  HRSRC found = FindResourceW(inst, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(241));
  if (!found) return false;
  HGLOBAL loaded = LoadResource(inst, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  // Resource memory belongs to the module and is not freed here.
  return data && ParseToolbarResource(data, SizeofResource(inst, found), out);
}

}  // namespace fw
