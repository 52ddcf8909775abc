#pragma once
// The platform's dialogs for choosing a file to open or to save, opened
// over their owner like every dialog of the program. Texts are UTF-8.
#include <windows.h>

#include <string>

namespace fw {

struct FileDialogOptions {
  std::string title;
  // Pairs of name and pattern, each part ended by "|":
  // "Texte (*.txt)|*.txt|Alle Dateien (*.*)|*.*|".
  std::string filter;
  // Added to a typed name without one ("ics", no dot).
  std::string defaultExtension;
  // What the name field holds when the dialog opens (save: a proposal).
  std::string fileName;
};

// The filter in the platform's form: each "|" becomes a NUL, with the
// closing double NUL.
std::wstring FileDialogFilter(const std::string& filter);

// The open dialog: only an existing file is taken. True and its path after
// OK, false after Cancel.
bool ChooseFileToOpen(HWND owner, const FileDialogOptions& options, std::string& path);
// The save dialog: asks before a file that exists is replaced.
bool ChooseFileToSave(HWND owner, const FileDialogOptions& options, std::string& path);

}  // namespace fw
