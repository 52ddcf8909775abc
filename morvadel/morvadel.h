#pragma once
// The export of morvadel.dll, our printer dialog library; the program side
// of the contract is in printing/print_dialog_library.h.
#include <windows.h>

#include "printing/print_dialog_library.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef MORVADEL_BUILD
__declspec(dllexport) int __cdecl PrintDialog(MorvadelPrintBlock* block);
#endif

#ifdef __cplusplus
}
#endif
