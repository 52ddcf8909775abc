/*
 * Sets all themes to one colour and picture, then loads the message box library.
 */
#include "markup/win/toolkit.h"

#include "markup/win/html_message_box.h"

void InitToolkit(COLORREF themeColour, const std::string& picturePath) {
  SetAllThemes(themeColour, picturePath);
  LoadMessageBoxLibrary();
}
