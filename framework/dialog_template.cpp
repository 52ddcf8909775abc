/*
 * Turns a dialog description into the classic in-memory template layout: header, caption, optional
 * font, then one record for each control. The constructor and Add collect the values, and Bytes
 * writes them in the exact order the system reads them, so no write can be moved or left out.
 */
#include "framework/dialog_template.h"

#include "framework/text.h"

namespace fw {
namespace {

class Writer {
 public:
  // Low byte first: 0x1234 is stored as 34 12.
  void Word(WORD w) {
    bytes.push_back(static_cast<BYTE>(w & 0xFF));
    bytes.push_back(static_cast<BYTE>(w >> 8));
  }
  void Dword(DWORD d) {
    Word(static_cast<WORD>(d & 0xFFFF));
    Word(static_cast<WORD>(d >> 16));
  }
  void Short(short s) { Word(static_cast<WORD>(s)); }
  void String(const std::wstring& s) {
    for (wchar_t c : s) Word(static_cast<WORD>(c));
    Word(0);
  }
  void AlignDword() {
    while (bytes.size() % 4) bytes.push_back(0);
  }
  std::vector<BYTE> bytes;
};

}  // namespace

CDialogTemplate::CDialogTemplate(DWORD style, short x, short y, short cx, short cy, const std::string& caption,
                                 const std::string& font, WORD pointSize, DWORD exStyle)
    : style_(style | (font.empty() ? 0 : DS_SETFONT)),
      exStyle_(exStyle),
      x_(x),
      y_(y),
      cx_(cx),
      cy_(cy),
      caption_(Widen(caption)),
      font_(Widen(font)),
      pointSize_(pointSize) {}

CDialogTemplate& CDialogTemplate::Add(const std::string& className, const std::string& text, WORD id, short x,
                                      short y, short cx, short cy, DWORD style, DWORD exStyle) {
  items_.push_back(Item{Widen(className), Widen(text), id, x, y, cx, cy, style | WS_CHILD | WS_VISIBLE, exStyle});
  return *this;
}

std::vector<BYTE> CDialogTemplate::Bytes() const {
  Writer w;
  w.Dword(style_);
  w.Dword(exStyle_);
  // The system reads as many control records as this count says.
  w.Word(static_cast<WORD>(items_.size()));
  w.Short(x_);
  w.Short(y_);
  w.Short(cx_);
  w.Short(cy_);
  w.Word(0);  // no menu
  w.Word(0);  // the dialog class
  w.String(caption_);
  // The flag announces the size and font name to the reader, so the flag, not font_, decides
  // whether they are written.
  if (style_ & DS_SETFONT) {
    w.Word(pointSize_);
    w.String(font_);
  }
  for (const Item& item : items_) {
    // A control record has to start on a multiple of four bytes from the start of the template; at
    // 46 bytes, two zeros are added.
    w.AlignDword();
    w.Dword(item.style);
    w.Dword(item.exStyle);
    w.Short(item.x);
    w.Short(item.y);
    w.Short(item.cx);
    w.Short(item.cy);
    w.Word(item.id);
    w.String(item.className);
    w.String(item.text);
    w.Word(0);  // no creation data
  }
  return w.bytes;
}

}  // namespace fw
