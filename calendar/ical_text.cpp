/*
 * Reads iCalendar text into a tree of components and properties, and writes single content lines.
 * LeseIcal runs a Leser over the text: it joins folded lines, splits each into name, parameters
 * and value, and keeps the open components on a stack with the calendar at the bottom and an entry
 * above it. A fault inside an entry marks that entry and drops its content instead of ending the
 * read. Values stay escaped in the tree; IcalTextWert and IcalTextListe decode them, while
 * IcalTextEscape prepares text for CIcalSchreiber.
 */
#include "calendar/ical_text.h"

#include <cstring>

// Returns the first match or null. Names are stored in upper case, so the name asked for must be
// upper case too; the pointer lasts only while the parameter list is unchanged.
const std::string* CIcalEigenschaft::Param(const char* name) const {
  for (const CIcalParameter& p : Parameter)
    if (p.Name == name) return &p.Wert;
  return nullptr;
}

const CIcalEigenschaft* CIcalKomponente::Finde(const char* name) const {
  for (const CIcalEigenschaft& e : Eigenschaften)
    if (e.Name == name) return &e;
  return nullptr;
}

namespace {

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool NameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

std::string ZeileText(int zeile) { return "Zeile " + std::to_string(zeile) + ": "; }

// Splits one unfolded content line; false when it is none.
bool Zerlege(const std::string& line, CIcalEigenschaft& out) {
  size_t i = 0;
  while (i < line.size() && NameChar(line[i])) ++i;
  if (i == 0 || i >= line.size() || (line[i] != ';' && line[i] != ':')) return false;
  out.Name = Upper(line.substr(0, i));
  while (line[i] == ';') {
    ++i;
    const size_t start = i;
    while (i < line.size() && NameChar(line[i])) ++i;
    if (i == start || i >= line.size() || line[i] != '=') return false;
    CIcalParameter p;
    p.Name = Upper(line.substr(start, i - start));
    ++i;
    // Values separated by commas, each quoted or not.
    for (;;) {
      if (i < line.size() && line[i] == '"') {
        const size_t close = line.find('"', i + 1);
        if (close == std::string::npos) return false;
        // The quotes go and their content stays, so a colon or semicolon inside does not end the
        // parameter: "b:c",d becomes b:c,d. Afterwards a quoted comma looks like a separating one.
        p.Wert.append(line, i + 1, close - i - 1);
        i = close + 1;
      } else {
        const size_t start2 = i;
        while (i < line.size() && line[i] != ';' && line[i] != ':' && line[i] != ',' && line[i] != '"') ++i;
        p.Wert.append(line, start2, i - start2);
      }
      if (i < line.size() && line[i] == ',') {
        p.Wert += ',';
        ++i;
        continue;
      }
      break;
    }
    if (i >= line.size() || (line[i] != ';' && line[i] != ':')) return false;
    out.Parameter.push_back(std::move(p));
  }
  out.Wert = line.substr(i + 1);
  return true;
}

class Leser {
 public:
  Leser(const std::string& text, CIcalDatei& datei) : text_(text), datei_(datei) {}

  bool Lies() {
    // A UTF-8 byte order mark before BEGIN:VCALENDAR would keep the calendar from being
    // recognised.
    if (text_.size() >= 3 && std::memcmp(text_.data(), "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
    std::string line;
    int zeile = 0;
    bool zuLang = false;
    while (NaechsteZeile(line, zeile, zuLang)) {
      if (!Zeile(line, zeile, zuLang)) return false;
    }
    // What is still open at the end: the calendar is kept, the entry in it not.
    if (stack_.size() > 1) {
      Kaputt(ZeileText(datei_.Zeilen) + "Die Datei endet, bevor die Komponente " + stack_[1].Name + " aus Zeile " +
             std::to_string(stack_[1].Zeile) + " endet.");
    }
    while (!stack_.empty()) Schliesse();
    if (datei_.Kalender.empty()) {
      datei_.Fehler = "Die Datei enthält keinen Kalender im iCalendar-Format (BEGIN:VCALENDAR fehlt).";
      return false;
    }
    return true;
  }

 private:
  // The next unfolded line; false at the end.
  bool NaechsteZeile(std::string& line, int& zeile, bool& zuLang) {
    if (pos_ >= text_.size()) return false;
    line.clear();
    zuLang = false;
    zeile = ++datei_.Zeilen;
    for (;;) {
      size_t end = text_.find('\n', pos_);
      const size_t next = end == std::string::npos ? text_.size() : end + 1;
      if (end == std::string::npos) end = text_.size();
      size_t stop = end;
      if (stop > pos_ && text_[stop - 1] == '\r') --stop;
      if (!zuLang) {
        // Checked before appending, so the buffer stays within the limit. The rest of an overlong
        // line is still read through, or its continuations would be taken for lines of their own.
        if (line.size() + (stop - pos_) > kIcalMaxZeile) {
          zuLang = true;
          line.clear();
        } else {
          line.append(text_, pos_, stop - pos_);
        }
      }
      pos_ = next;
      // Only one blank is removed after the break: "SUMMARY:Mee" followed by " ting" gives
      // "SUMMARY:Meeting". Zeilen counts on, while zeile keeps the number of the first line.
      if (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
        ++pos_;
        ++datei_.Zeilen;
        continue;
      }
      return true;
    }
  }

  // The entry the fault belongs to (the component right below the
  // calendar) is dropped; a fault in the calendar itself skips the line.
  void Kaputt(const std::string& meldung) {
    // No entry is open, so the message waits until Schliesse hangs it under the finished calendar
    // as an X-ZEILE component.
    if (stack_.size() < 2) {
      hinweise_.push_back(meldung);
      return;
    }
    CIcalKomponente& k = stack_[1];
    // The first message stays. A non-empty Fehler is also how Zeile knows that the entry is being
    // skipped.
    if (k.Fehler.empty()) k.Fehler = meldung;
    k.Eigenschaften.clear();
    k.Kinder.clear();
    // Skip up to the entry's END; what is open inside it closes first.
    offen_.clear();
    for (size_t i = 2; i < stack_.size(); ++i) offen_.push_back(stack_[i].Name);
    stack_.resize(2);
  }

  void Schliesse() {
    CIcalKomponente k = std::move(stack_.back());
    stack_.pop_back();
    if (stack_.empty()) {
      datei_.Kalender.push_back(std::move(k));
      for (const std::string& h : hinweise_) {
        CIcalKomponente fehler;
        fehler.Name = "X-ZEILE";
        fehler.Fehler = h;
        datei_.Kalender.back().Kinder.push_back(std::move(fehler));
      }
      hinweise_.clear();
    } else {
      stack_.back().Kinder.push_back(std::move(k));
    }
  }

  bool Zeile(const std::string& line, int zeile, bool zuLang) {
    if (stack_.empty()) {
      // Outside a calendar only its start counts.
      if (!zuLang && Upper(line) == "BEGIN:VCALENDAR") Oeffne("VCALENDAR", zeile);
      return true;
    }
    const bool skipping = stack_.size() >= 2 && !stack_[1].Fehler.empty();
    CIcalEigenschaft e;
    if (zuLang || !Zerlege(line, e)) {
      if (skipping) return true;
      if (line.empty() && !zuLang) return true;  // a blank line some writers leave
      Kaputt(ZeileText(zeile) + (zuLang ? "Die Zeile ist zu lang." : "Die Zeile ist keine gültige iCalendar-Zeile."));
      return true;
    }
    e.Zeile = zeile;
    if (e.Name == "BEGIN" || e.Name == "END") {
      const std::string name = Upper(e.Wert);
      if (skipping) {
        if (e.Name == "BEGIN") {
          if (offen_.size() >= kIcalMaxKomponenten) {
            datei_.Fehler = ZeileText(zeile) + "Die Komponenten sind zu tief verschachtelt.";
            return false;
          }
          offen_.push_back(name);
          return true;
        }
        // Searches from the innermost name, and the cut also closes what was left open inside:
        // with {A, B} open, END:A empties the list. The entry's own END counts only when no inner
        // component has that name.
        for (size_t i = offen_.size(); i-- > 0;) {
          if (offen_[i] == name) {
            offen_.resize(i);
            return true;
          }
        }
        if (name == stack_[1].Name) {
          Schliesse();
        } else if (name == "VCALENDAR") {
          Schliesse();
          Schliesse();
        }
        return true;
      }
      if (e.Name == "BEGIN") {
        if (++komponenten_ > kIcalMaxKomponenten) {
          datei_.Fehler = ZeileText(zeile) + "Die Datei enthält zu viele Komponenten.";
          return false;
        }
        if (static_cast<int>(stack_.size()) >= kIcalMaxTiefe) {
          Kaputt(ZeileText(zeile) + "Die Komponenten sind zu tief verschachtelt.");
          // Must follow Kaputt, which empties the list. The component never reached the stack, but
          // its END may still arrive and has to be matched.
          offen_.push_back(name);
          return true;
        }
        Oeffne(name, zeile);
        return true;
      }
      if (name == stack_.back().Name) {
        Schliesse();
        return true;
      }
      Kaputt(ZeileText(zeile) + "END:" + e.Wert + " passt nicht zu BEGIN:" + stack_.back().Name + " aus Zeile " +
             std::to_string(stack_.back().Zeile) + ".");
      // Without this the calendar would stay open to the end of the text and swallow one that
      // follows.
      if (name == "VCALENDAR") {
        while (!stack_.empty()) Schliesse();
      }
      return true;
    }
    if (skipping) return true;
    CIcalKomponente& k = stack_.back();
    if (k.Eigenschaften.size() >= kIcalMaxEigenschaften) {
      Kaputt(ZeileText(zeile) + "Die Komponente hat zu viele Eigenschaften.");
      return true;
    }
    k.Eigenschaften.push_back(std::move(e));
    return true;
  }

  void Oeffne(const std::string& name, int zeile) {
    CIcalKomponente k;
    k.Name = name;
    k.Zeile = zeile;
    stack_.push_back(std::move(k));
  }

  const std::string& text_;
  CIcalDatei& datei_;
  size_t pos_ = 0;
  std::vector<CIcalKomponente> stack_;
  std::vector<std::string> hinweise_;
  std::vector<std::string> offen_;  // inside a broken entry
  size_t komponenten_ = 0;
};

}  // namespace

// True means only that a calendar was found; single entries may still carry a Fehler. After false,
// datei can hold calendars closed before the abort, so check the result first.
bool LeseIcal(const std::string& text, CIcalDatei& datei) {
  datei = CIcalDatei();
  Leser leser(text, datei);
  return leser.Lies();
}

// Works left to right in one pass, so an escaped backslash followed by n stays a backslash and an
// n. An unknown escape and a lone backslash at the end are kept as they are.
std::string IcalTextWert(const std::string& wert) {
  std::string out;
  out.reserve(wert.size());
  for (size_t i = 0; i < wert.size(); ++i) {
    const char c = wert[i];
    if (c == '\\' && i + 1 < wert.size()) {
      const char n = wert[i + 1];
      if (n == 'n' || n == 'N') {
        out += '\n';
        ++i;
        continue;
      }
      if (n == ',' || n == ';' || n == '\\') {
        out += n;
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::vector<std::string> IcalTextListe(const std::string& wert) {
  std::vector<std::string> items;
  std::string current;
  for (size_t i = 0; i < wert.size(); ++i) {
    // An escape pair is taken whole, so its comma does not split: a\,b,c gives "a,b" and "c". An
    // empty value gives one empty item.
    if (wert[i] == '\\' && i + 1 < wert.size()) {
      current += wert[i];
      current += wert[++i];
    } else if (wert[i] == ',') {
      items.push_back(IcalTextWert(current));
      current.clear();
    } else {
      current += wert[i];
    }
  }
  items.push_back(IcalTextWert(current));
  return items;
}

std::string IcalTextEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case ';': out += "\\;"; break;
      case ',': out += "\\,"; break;
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "\\n";
        break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

// Name and value are written as they are. A raw line break in the value would end the line, so
// text must go through IcalTextEscape first.
void CIcalSchreiber::Zeile(const std::string& name, const std::string& wert) {
  const size_t first = text_.size();
  text_ += name;
  text_ += ':';
  text_ += wert;
  if (text_.size() - first <= 75) {
    text_ += "\r\n";
    return;
  }
  const std::string line = text_.substr(first);
  text_.resize(first);
  size_t done = 0;
  // A line holds at most 75 bytes without its CR LF; continuations take 74 because their leading
  // blank counts. A line of 200 ASCII bytes is cut into 75, 74 and 51.
  size_t limit = 75;
  while (line.size() - done > limit) {
    // If a two-byte character starts at byte 74, the cut moves from 75 back to 74. It never goes
    // below done + 1, so each round advances even in malformed text.
    size_t cut = done + limit;
    // Never inside a character: back to the byte that starts it.
    while (cut > done + 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    text_.append(line, done, cut - done);
    text_ += "\r\n ";
    done = cut;
    limit = 74;
  }
  text_.append(line, done, std::string::npos);
  text_ += "\r\n";
}

std::string CIcalSchreiber::ParamWert(const std::string& wert) {
  // In an unquoted value these characters would act as separators. Quotes inside a quoted value
  // would end it early and are dropped: Raum: "A" becomes "Raum: A".
  if (wert.find_first_of(":;,") == std::string::npos) return wert;
  std::string out = "\"";
  for (char c : wert)
    if (c != '"') out += c;
  return out + "\"";
}
