/*
 * Chooses the module that resources come from, reads UTF-16 strings out of its string table as
 * UTF-8, and splits command strings at their first line break.
 */
#include "framework/resources.h"

#include "framework/text.h"

namespace fw {
namespace {
HINSTANCE g_instance = nullptr;
}

HINSTANCE ResourceInstance() { return g_instance ? g_instance : GetModuleHandleW(nullptr); }

void SetResourceInstance(HINSTANCE instance) { g_instance = instance; }

bool LoadResString(UINT id, std::string& text) {
  text.clear();
  // Strings live in blocks of 16; an absent block means an absent string.
  HINSTANCE inst = ResourceInstance();
  // Id 37 is in block 3 (37 / 16 + 1), and the loop below skips the 5 entries before it.
  HRSRC block = FindResourceW(inst, MAKEINTRESOURCEW((id >> 4) + 1), MAKEINTRESOURCEW(6));
  if (!block) return false;
  HGLOBAL loaded = LoadResource(inst, block);
  const DWORD size = SizeofResource(inst, block);
  const auto* p = static_cast<const WCHAR*>(LockResource(loaded));
  if (!p) return false;
  const WCHAR* end = p + size / sizeof(WCHAR);
  // Each entry: length, then that many UTF-16 units.
  for (UINT i = 0; i < (id & 15); ++i) {
    if (p >= end) return false;
    // An unused id still has an entry, of length 0, so the step is then one unit.
    p += 1 + *p;
  }
  if (p >= end || *p == 0) return false;
  const size_t length = *p;
  // A length running past the block counts as a missing string, not a shortened one.
  if (p + 1 + length > end) return false;
  text = Narrow(std::wstring_view(p + 1, length));
  return true;
}

std::string LoadResString(UINT id) {
  std::string text;
  LoadResString(id, text);
  return text;
}

std::string CommandPrompt(const std::string& commandString) {
  const size_t nl = commandString.find('\n');
  return nl == std::string::npos ? commandString : commandString.substr(0, nl);
}

// For "Save the file\nSave" the result is "Save"; a text ending in its only line break gives an
// empty one.
std::string CommandShortText(const std::string& commandString) {
  const size_t nl = commandString.find('\n');
  return nl == std::string::npos ? commandString : commandString.substr(nl + 1);
}

}  // namespace fw
