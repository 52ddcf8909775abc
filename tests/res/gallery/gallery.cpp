// Opens every dialog template of the program on the display and saves a
// picture of each as dialog_<number>.bmp, so the templates can be looked at
// without the program around them.
//
// Usage: res_gallery OUTDIR
//
// Owner-drawn controls belong to the toolkit; here they are drawn as framed
// boxes showing their template text, which is enough to judge placement and
// umlauts. Page templates are shown inside a plain host window.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "res/resource.h"
#include "toolkit/dialog_items.h"

namespace {

// Each entry of the table is opened by Open, drawn while Pump handles its messages, and copied
// from the screen into a BMP by SaveWindowPicture. GalleryProc serves pages and dialogs alike: it
// fills the controls when the window starts and sends owner-drawn items on to DrawOwnerItem. One
// template stands on the screen at a time, since a picture is taken from the screen rectangle.
// Failures are counted in main, which goes on with the next entry and reports the count through
// fertig.txt and the exit code.
struct Template {
  int id;
  bool child;  // page or settings page: a child window without caption
  // Title of the host window, so Open reads it for pages only; a dialog keeps the caption of its
  // template.
  const wchar_t* name;
};

const Template kTemplates[] = {
    {IDD_TAG, true, L"Tagesseite"},
    {IDD_TERMIN, false, L"Termin"},
    {IDD_DATUM, false, L"Datum"},
    {IDD_STAMM_GRUPPEN, true, L"Einstellungen Gruppen"},
    {IDD_GRUPPE, false, L"Gruppe"},
    {IDD_AUFGABEN, true, L"Aufgabenseite"},
    {IDD_AUFGABE, false, L"Aufgabe"},
    {IDD_MONAT, true, L"Monatsseite"},
    {IDD_STAMM_OPTIONEN, true, L"Einstellungen Optionen"},
    {IDD_JAHR, true, L"Jahresseite"},
    {IDD_WOCHE, true, L"Wochenseite"},
    {IDD_TAGESLISTE, false, L"Tagesliste"},
    {IDD_STAMM_AUFRAEUMEN, true, L"Einstellungen Aufräumen"},
    {IDD_BESONDERER_TAG, false, L"Besonderer Tag"},
    {IDD_BEENDEN, false, L"Beenden"},
    {IDD_GEBURTSTAGE, true, L"Geburtstagsseite"},
    {IDD_ERINNERUNG, false, L"Erinnerung"},
    {IDD_STAMM_FEIERTAGE, true, L"Einstellungen Feiertage"},
    {IDD_SERIE, false, L"Wiederholung"},
    {IDD_SERIE_FRAGE, false, L"Serientermin"},
    {IDD_ICS_EXPORT, false, L"Exportieren"},
    {IDD_ICS_BERICHT, false, L"Importieren"},
    {IDD_STAMM_SICHERUNG, true, L"Einstellungen Sicherung"},
    {IDD_WIEDERHERSTELLEN, false, L"Wiederherstellen"},
    {IDD_SUCHE, false, L"Suchen"},
};

void DrawOwnerItem(const DRAWITEMSTRUCT* di) {
  HDC dc = di->hDC;
  RECT r = di->rcItem;
  std::wstring text;
  if (di->CtlType == ODT_BUTTON) {
    int len = GetWindowTextLengthW(di->hwndItem);
    // One place more for the closing zero that GetWindowTextW writes; the second resize takes it
    // off again. A text of 4 characters needs a buffer of 5 and ends as 4.
    text.resize(len + 1);
    GetWindowTextW(di->hwndItem, &text[0], len + 1);
    text.resize(len);
    HBRUSH fill = CreateSolidBrush(RGB(236, 240, 248));
    FillRect(dc, &r, fill);
    DeleteObject(fill);
    HBRUSH edge = CreateSolidBrush(RGB(120, 140, 190));
    FrameRect(dc, &r, edge);
    DeleteObject(edge);
    InflateRect(&r, -2, -1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, text.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
    return;
  }
  // Windows sends item -1 for an empty list or combo box that has the focus; there is no text to
  // fetch.
  if (di->itemID == static_cast<UINT>(-1)) return;
  UINT get_len = di->CtlType == ODT_COMBOBOX ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
  UINT get_text = di->CtlType == ODT_COMBOBOX ? CB_GETLBTEXT : LB_GETTEXT;
  LRESULT len = SendMessageW(di->hwndItem, get_len, di->itemID, 0);
  if (len > 0) {
    text.resize(len + 1);
    SendMessageW(di->hwndItem, get_text, di->itemID, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(len);
  }
  bool selected = (di->itemState & ODS_SELECTED) != 0;
  FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  r.left += 2;
  DrawTextW(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

INT_PTR CALLBACK GalleryProc(HWND dlg, UINT msg, WPARAM, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      FillDialogItems(dlg, GetModuleHandleW(nullptr), static_cast<int>(lp), RT_LUMIDAR_DLGITEMS);
      return TRUE;
    case WM_MEASUREITEM:
      // A fixed-height owner-drawn list asks for this before WM_INITDIALOG arrives, so the answer
      // cannot depend on anything set up there.
      reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = 16;
      return TRUE;
    case WM_DRAWITEM:
      DrawOwnerItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
  }
  return FALSE;
}

void Pump() {
  // Thirty rounds of 10 ms keep messages flowing for about 0.3 s or more, so late paints and the
  // window manager can catch up. With two calls per template the 25 templates take about 15 s.
  for (int round = 0; round < 30; ++round) {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    Sleep(10);
  }
}

bool SaveWindowPicture(HWND wnd, const std::wstring& path) {
  RECT r;
  GetWindowRect(wnd, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;  // bottom-up, as a BMP file stores it
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  // Copied from the screen: the window is on top, and Wine's PrintWindow
  // leaves out the frame and the child controls.
  BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  // GDI may still hold the copy back in its batch; the pixels behind bits are complete only after
  // the flush.
  GdiFlush();
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);

  // Rows of a BMP are padded to whole 4-byte units. For w = 101: 2424 bits + 31 = 2455, / 32 = 76,
  // * 4 = 304 bytes, of which 303 are pixels.
  DWORD stride = ((w * 24 + 31) / 32) * 4;
  DWORD size = stride * h;
  BITMAPFILEHEADER fh = {};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof(fh) + sizeof(bi.bmiHeader);
  fh.bfSize = fh.bfOffBits + size;
  bool ok = false;
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f != INVALID_HANDLE_VALUE) {
    DWORD done = 0;
    ok = WriteFile(f, &fh, sizeof(fh), &done, nullptr) &&
         WriteFile(f, &bi.bmiHeader, sizeof(bi.bmiHeader), &done, nullptr) &&
         WriteFile(f, bits, size, &done, nullptr) && done == size;
    CloseHandle(f);
  }
  // bits points into the bitmap's own memory, so the bitmap has to live until the file is written.
  DeleteObject(bmp);
  return ok;
}

LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcW(wnd, msg, wp, lp);
}

// Returns the dialog or page, or null on failure; *host is set for pages only. The caller destroys
// both windows, and after a failure there is nothing left to destroy.
HWND Open(const Template& t, HWND owner, HWND* host) {
  HINSTANCE inst = GetModuleHandleW(nullptr);
  *host = nullptr;
  if (!t.child) {
    HWND dlg = CreateDialogParamW(inst, MAKEINTRESOURCEW(t.id), owner, GalleryProc, t.id);
    if (dlg) {
      SetWindowPos(dlg, HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE);
      ShowWindow(dlg, SW_SHOW);
    }
    return dlg;
  }
  *host = CreateWindowExW(0, L"LumidarGalleryHost", t.name, WS_POPUP | WS_VISIBLE, 20, 20, 100, 100,
                          owner, nullptr, inst, nullptr);
  HWND page = CreateDialogParamW(inst, MAKEINTRESOURCEW(t.id), *host, GalleryProc, t.id);
  if (!page) {
    DestroyWindow(*host);
    *host = nullptr;
    return nullptr;
  }
  // The host begins at 100 x 100 because the page's pixel size is known only once Windows has
  // converted its dialog units. The host has no frame, so the page's size fits it exactly.
  RECT r;
  GetWindowRect(page, &r);
  SetWindowPos(*host, HWND_TOPMOST, 20, 20, r.right - r.left, r.bottom - r.top, 0);
  SetWindowPos(page, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(page, SW_SHOW);
  return page;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc != 2) {
    std::fprintf(stderr, "usage: res_gallery OUTDIR\n");
    return 2;
  }
  std::wstring out = argv[1];
  // The result is not needed: a directory that exists is fine, and one that cannot be created
  // shows up as failed pictures.
  CreateDirectoryW(out.c_str(), nullptr);

  // Dialogs with common controls fail to open when the classes of these controls are not
  // registered yet.
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSW wc = {};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = L"LumidarGalleryHost";
  RegisterClassW(&wc);
  HWND owner = CreateWindowExW(0, L"LumidarGalleryHost", L"Galerie", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                               nullptr, nullptr, wc.hInstance, nullptr);

  int failures = 0;
  for (const Template& t : kTemplates) {
    HWND host = nullptr;
    HWND dlg = Open(t, owner, &host);
    if (!dlg) {
      std::fprintf(stderr, "dialog %d does not open (error %lu)\n", t.id, GetLastError());
      ++failures;
      continue;
    }
    HWND shown = host ? host : dlg;
    Pump();
    // Repaints the window with all its children before the call returns; the second Pump then
    // gives the result time to reach the screen, where the picture is taken.
    RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    std::wstring path = out + L"\\dialog_" + std::to_wstring(t.id) + L".bmp";
    if (SaveWindowPicture(shown, path)) {
      std::printf("dialog %d: %ls\n", t.id, path.c_str());
    } else {
      std::fprintf(stderr, "dialog %d: cannot write %ls\n", t.id, path.c_str());
      ++failures;
    }
    // The page goes first: destroying the host would take its child with it and leave dlg an
    // invalid handle.
    DestroyWindow(dlg);
    if (host) DestroyWindow(host);
  }
  DestroyWindow(owner);
  // The last file written: scripts wait for it, since a program started on a
  // Wine desktop may outlive the command that started it.
  std::wstring done = out + L"\\fertig.txt";
  HANDLE f = CreateFileW(done.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f != INVALID_HANDLE_VALUE) {
    char text[32];
    int n = std::snprintf(text, sizeof(text), "%d\n", failures);
    DWORD written = 0;
    WriteFile(f, text, n, &written, nullptr);
    CloseHandle(f);
  }
  LocalFree(argv);
  return failures == 0 ? 0 : 1;
}
