#pragma once
// Start-up of the toolkit: its theme and the message box library.
#include <windows.h>

#include <string>

#include "toolkit/theme.h"

// Every group takes the colour; all but the property pages take the picture
// path. Loads the message box library when it is not loaded yet. Called once
// at start-up, before any toolkit window exists.
void InitToolkit(COLORREF themeColour, const std::string& picturePath);
