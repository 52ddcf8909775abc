#pragma once
// What the resource tests share: the module the resources are linked into,
// UTF-8 for the messages of failed checks, a reader of the binary resource
// formats, and the expected toolbars.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

inline HMODULE Module() { return GetModuleHandleW(nullptr); }

inline std::string Utf8(const std::wstring& w) {
  if (w.empty()) return std::string();
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
  return s;
}

// Reads the words, strings and ordinals of a binary resource in order; ok()
// turns false when a read runs past the end.
class Reader {
 public:
  Reader(const BYTE* p, size_t n) : p_(p), n_(n) {}
  bool ok() const { return ok_; }
  WORD Word() {
    WORD w = 0;
    Take(&w, 2);
    return w;
  }
  DWORD Dword() {
    DWORD d = 0;
    Take(&d, 4);
    return d;
  }
  short Short() { return static_cast<short>(Word()); }
  std::wstring String() {
    std::wstring s;
    for (WORD w = Word(); ok_ && w != 0; w = Word()) s.push_back(static_cast<wchar_t>(w));
    return s;
  }
  // A string or an ordinal (0xFFFF, number).
  std::wstring StringOrOrdinal(int* ordinal) {
    *ordinal = -1;
    size_t start = pos_;
    WORD first = Word();
    if (first == 0xFFFF) {
      *ordinal = Word();
      return std::wstring();
    }
    pos_ = start;
    return String();
  }
  void Align4() { pos_ = (pos_ + 3) & ~size_t(3); }
  void Skip(size_t n) {
    if (pos_ + n > n_) ok_ = false;
    pos_ += n;
  }

 private:
  void Take(void* out, size_t n) {
    if (!ok_ || pos_ + n > n_) {
      ok_ = false;
      return;
    }
    std::memcpy(out, p_ + pos_, n);
    pos_ += n;
  }
  const BYTE* p_;
  size_t n_;
  size_t pos_ = 0;
  bool ok_ = true;
};

struct ToolbarRow {
  int id;
  std::vector<int> items;
  std::vector<std::wstring> labels;  // of the buttons, in order
};

inline const ToolbarRow kToolbars[] = {
    {131, {32855, 0, 32774, 32776, 32778, 0, 32816, 0, 32825, 0, 32780, 0, 57664},
     {L"Heute", L"Neuer Termin", L"Termin ändern", L"Termin löschen", L"Erledigt", L"Drucken", L"Einstellungen", L"Info"}},
    {143, {32784, 32786, 32789, 0, 32791, 0, 32823, 0, 32780, 0, 57664},
     {L"Neue Aufgabe", L"Bearbeiten", L"Löschen", L"Erledigt", L"Drucken", L"Einstellungen", L"Info"}},
    {144, {32855, 0, 32811, 0, 32825, 0, 32780, 0, 57664},
     {L"Heute", L"Tagesliste", L"Drucken", L"Einstellungen", L"Info"}},
    {160, {32836, 32839, 32841, 0, 32821, 0, 32780, 0, 57664},
     {L"Neu", L"Bearbeiten", L"Löschen", L"Drucken", L"Einstellungen", L"Info"}},
};
