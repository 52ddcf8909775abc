#pragma once
// What the program expects of the printer dialog library it loads by name:
// the file name, the export and its block of six 32-bit values; a non-zero
// result means the user confirmed.
#include <windows.h>

#include <cstdint>

#define MORVADEL_LIBRARY_NAME "morvadel.dll"
#define MORVADEL_EXPORT_NAME "PrintDialog"

// The block, exactly six 32-bit values in this order.
struct MorvadelPrintBlock {
  std::int32_t orientation;  // in: 1 landscape, 0 portrait
  std::int32_t listMode;     // in: 1 when a list is printed
  std::int32_t fontSize;     // in/out: points
  std::int32_t fitToWidth;   // in/out: flag
  std::int32_t dc;           // out: the printer device context, 0 when none
  std::int32_t reserved;     // in
};
static_assert(sizeof(MorvadelPrintBlock) == 24, "the block is six 32-bit values");

// The device context travels in a 32-bit slot. GDI handles carry only 32
// significant bits on 64-bit Windows too (that is what lets 32- and 64-bit
// processes share them), and the upper half is the sign extension of the
// lower; so the slot holds the low 32 bits and the handle comes back
// sign-extended.
inline std::int32_t DcToSlot(HDC dc) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(dc)); }
inline HDC SlotToDc(std::int32_t slot) { return reinterpret_cast<HDC>(static_cast<std::intptr_t>(slot)); }

#ifdef __cplusplus
extern "C" {
#endif

// Shows the printer dialog. On confirm the block holds the chosen font size
// and fit flag (list mode) and a new printer device context that the caller
// owns and deletes. C calling convention, undecorated name.
typedef int(__cdecl* MorvadelPrintDialogFn)(MorvadelPrintBlock* block);

#ifdef __cplusplus
}
#endif
