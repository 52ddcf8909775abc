/*
 * Sets the shared theme first, then loads the message box library.
 */
#include "toolkit/toolkit.h"

#include "toolkit/html_message_box.h"

void InitToolkit(COLORREF themeColour, const std::string& picturePath) {
  SetAllThemes(themeColour, picturePath);
  LoadMessageBoxLibrary();
}
