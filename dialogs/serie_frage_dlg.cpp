/*
 * Runs the question modally and turns the pressed button into a SerienUmfang. Each answer button
 * closes the dialog with its own control id as the result, and Ask hands that id to UmfangFor, so
 * a close by any other id comes out as false. Before the dialog shows, OnInitDialog hides the
 * answers that SerienAntworten does not list for the action and closes the gap they leave.
 */
#include "dialogs/serie_frage_dlg.h"

#include <algorithm>
#include <vector>

#include "framework/resources.h"
#include "res/resource.h"
#include "toolkit/html_ctrl.h"

namespace {

// Walked from top to bottom in OnInitDialog, where a gap is measured against the row before, so
// the order must follow the layout.
constexpr int kAntworten[] = {IDC_SERIE_NUR_DIESER, IDC_SERIE_ALLE, IDC_SERIE_FOLGENDE};

RECT ItemRect(HWND dialog, HWND item) {
  RECT r{};
  GetWindowRect(item, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

CSerieFrageDlg::CSerieFrageDlg(SerienAktion aktion, HWND parent) : CBgDlg(IDD_SERIE_FRAGE, parent), aktion_(aktion) {
  // One handler serves the whole id range, so the ids of the answers must lie between these two.
  MapCommandRange(IDC_SERIE_NUR_DIESER, IDC_SERIE_FOLGENDE, &CSerieFrageDlg::OnAntwort);
}

int CSerieFrageDlg::ButtonFor(SerienUmfang umfang) {
  switch (umfang) {
    case SerienUmfang::kNurDieser: return IDC_SERIE_NUR_DIESER;
    case SerienUmfang::kAlle: return IDC_SERIE_ALLE;
    case SerienUmfang::kDieserUndFolgende: return IDC_SERIE_FOLGENDE;
  }
  return 0;
}

// The inverse of ButtonFor, found by trying each answer; `umfang` stays untouched when no answer
// matches.
bool CSerieFrageDlg::UmfangFor(int button, SerienUmfang& umfang) {
  for (SerienUmfang u : {SerienUmfang::kNurDieser, SerienUmfang::kAlle, SerienUmfang::kDieserUndFolgende}) {
    if (ButtonFor(u) == button) {
      umfang = u;
      return true;
    }
  }
  return false;
}

bool CSerieFrageDlg::Ask(SerienAktion aktion, SerienUmfang& umfang, HWND parent) {
  CSerieFrageDlg dialog(aktion, parent);
  return UmfangFor(static_cast<int>(dialog.DoModal()), umfang);
}

BOOL CSerieFrageDlg::OnInitDialog() {
  CBgDlg::OnInitDialog();
  if (auto* text = dynamic_cast<CHtmlCtrl*>(fw::CWnd::FromHandle(GetItem(IDC_SERIE_FRAGE_TEXT)))) {
    // The question texts must stand in the string table in the order of SerienAktion.
    text->SetText(fw::LoadResString(IDS_SERIE_FRAGE + static_cast<UINT>(aktion_)));
  }
  // An answer not offered gives its place to the ones below it: the
  // buttons close up and the dialog becomes shorter by the gap.
  const std::vector<SerienUmfang> antworten = SerienAntworten(aktion_);
  int shift = 0;
  int previousTop = -1;
  for (int id : kAntworten) {
    HWND button = GetItem(id);
    if (!button) continue;
    const RECT r = ItemRect(Handle(), button);
    SerienUmfang umfang = SerienUmfang::kNurDieser;
    UmfangFor(id, umfang);
    const bool offered = std::find(antworten.begin(), antworten.end(), umfang) != antworten.end();
    if (!offered) {
      // With buttons at 40, 70 and 100, hiding the one at 70 gives a shift of 30, and the one at
      // 100 moves up to 70.
      if (previousTop >= 0) shift += r.top - previousTop;
      ::ShowWindow(button, SW_HIDE);
      continue;
    }
    previousTop = r.top;
    if (shift > 0) SetWindowPos(button, nullptr, r.left, r.top - shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  if (shift > 0) {
    if (HWND cancel = GetItem(IDCANCEL)) {
      const RECT r = ItemRect(Handle(), cancel);
      SetWindowPos(cancel, nullptr, r.left, r.top - shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    RECT window{};
    GetWindowRect(Handle(), &window);
    SetWindowPos(Handle(), nullptr, 0, 0, window.right - window.left, window.bottom - window.top - shift,
                 SWP_NOMOVE | SWP_NOZORDER);
  }
  // "Abbrechen" is the default: Enter changes nothing.
  GotoDlgCtrl(GetItem(IDCANCEL));
  // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the focus
  // to its own choice.
  return FALSE;
}

void CSerieFrageDlg::OnAntwort(UINT id) { EndDialog(static_cast<INT_PTR>(id)); }
