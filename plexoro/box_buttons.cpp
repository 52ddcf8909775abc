/*
 * Decodes a message box flag word into the BoxButtons that CHtmlBoxDlg builds its window from.
 * Button set, default button and icon sit in separate bit fields; the default is read after the
 * buttons because it is checked against their number.
 */
#include "plexoro/box_buttons.h"

BoxButtons ButtonsForFlags(UINT flags) {
  BoxButtons b;
  const BoxButton ok{IDOK, "OK"};
  const BoxButton cancel{IDCANCEL, "Abbrechen"};
  const BoxButton yes{IDYES, "&Ja"};
  const BoxButton no{IDNO, "&Nein"};
  const BoxButton retry{IDRETRY, "&Wiederholen"};
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
      b.buttons = {ok, cancel};
      b.escapeResult = IDCANCEL;
      break;
    case MB_ABORTRETRYIGNORE:
      // No Cancel here, so escapeResult stays 0 and Escape does nothing; the same holds for
      // MB_YESNO.
      b.buttons = {{IDABORT, "&Abbrechen"}, retry, {IDIGNORE, "&Ignorieren"}};
      break;
    case MB_YESNOCANCEL:
      b.buttons = {yes, no, cancel};
      b.escapeResult = IDCANCEL;
      break;
    case MB_YESNO:
      b.buttons = {yes, no};
      break;
    case MB_RETRYCANCEL:
      b.buttons = {retry, cancel};
      b.escapeResult = IDCANCEL;
      break;
    case MB_CANCELTRYCONTINUE:
      b.buttons = {cancel, {IDTRYAGAIN, "&Wiederholen"}, {IDCONTINUE, "W&eiter"}};
      b.escapeResult = IDCANCEL;
      break;
    default:
      // MB_OK and unknown button sets: a notice that Escape closes too.
      b.buttons = {ok};
      b.escapeResult = IDOK;
      break;
  }
  // MB_DEFBUTTON3 is 0x200, which gives index 2; with the two buttons of MB_YESNO that is out of
  // range and becomes 0.
  const int wanted = static_cast<int>((flags & MB_DEFMASK) >> 8);
  b.defaultIndex = wanted < static_cast<int>(b.buttons.size()) ? wanted : 0;
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
      b.icon = IDI_HAND;
      break;
    case MB_ICONQUESTION:
      b.icon = IDI_QUESTION;
      break;
    case MB_ICONEXCLAMATION:
      b.icon = IDI_EXCLAMATION;
      break;
    case MB_ICONASTERISK:
      b.icon = IDI_ASTERISK;
      break;
    default:
      break;
  }
  // MessageBeep takes the same MB_ICON* values, so the icon bits pass through unchanged.
  if (b.icon) b.sound = flags & MB_ICONMASK;
  return b;
}
