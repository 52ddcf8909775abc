#include "framework/file_dialog.h"

#include <commdlg.h>

#include <vector>

#include "framework/dialog.h"
#include "framework/text.h"

namespace fw {

namespace {

// The system puts its file dialogs in the owner's corner; ours open over
// their owner. With a hook the dialog is the hook dialog's parent.
UINT_PTR CALLBACK CentreFileDialog(HWND hook, UINT msg, WPARAM, LPARAM lp) {
  if (msg != WM_NOTIFY) return 0;
  const auto* note = reinterpret_cast<const OFNOTIFYW*>(lp);
  if (note && note->hdr.code == CDN_INITDONE) CenterOverOwner(GetParent(hook));
  return 0;
}

bool Run(HWND owner, const FileDialogOptions& options, bool save, std::string& path) {
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring proposal = Widen(options.fileName);
  if (proposal.size() < file.size()) std::copy(proposal.begin(), proposal.end(), file.begin());
  const std::wstring filter = FileDialogFilter(options.filter);
  const std::wstring title = Widen(options.title);
  const std::wstring extension = Widen(options.defaultExtension);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  ofn.lpfnHook = &CentreFileDialog;
  ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
              OFN_NOCHANGEDIR | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  // OFN_NOCHANGEDIR is not kept by every version for the open dialog; the
  // data files are found through the base folder, but nothing else should
  // see the current folder move.
  wchar_t folder[MAX_PATH * 2] = {};
  const DWORD kept = GetCurrentDirectoryW(MAX_PATH * 2, folder);
  const BOOL chosen = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (kept > 0 && kept < MAX_PATH * 2) SetCurrentDirectoryW(folder);
  if (!chosen) return false;
  path = Narrow(file.data());
  return true;
}

}  // namespace

std::wstring FileDialogFilter(const std::string& filter) {
  std::wstring result = Widen(filter);
  for (wchar_t& c : result) {
    if (c == L'|') c = L'\0';
  }
  // Each part ends with its own NUL; the list ends with one more.
  if (!result.empty() && result.back() != L'\0') result.push_back(L'\0');
  result.push_back(L'\0');
  return result;
}

bool ChooseFileToOpen(HWND owner, const FileDialogOptions& options, std::string& path) {
  return Run(owner, options, false, path);
}

bool ChooseFileToSave(HWND owner, const FileDialogOptions& options, std::string& path) {
  return Run(owner, options, true, path);
}

}  // namespace fw
