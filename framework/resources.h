#pragma once
// Access to the program's resources (string table, menus, bitmaps) by number.
#include <windows.h>

#include <string>

namespace fw {

// The module the resources are loaded from; the executable unless set.
HINSTANCE ResourceInstance();
void SetResourceInstance(HINSTANCE instance);

// False when the string does not exist.
bool LoadResString(UINT id, std::string& text);
// Empty when missing.
std::string LoadResString(UINT id);

// A command string is "status-bar prompt\nshort text". Without a line break
// both parts are the whole text.
std::string CommandPrompt(const std::string& commandString);
std::string CommandShortText(const std::string& commandString);

}  // namespace fw
