#include "calendar/suche.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "calendar/adress_geburtstag.h"
#include "calendar/adressbuch.h"
#include "calendar/agenda.h"
#include "calendar/aufgabe.h"
#include "calendar/data_files.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/serie.h"
#include "calendar/slot_filter.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/codepage.h"

namespace {

// Up to two folded letters per Windows-1252 byte; the second 0 for one.
struct Faltung {
  char a = 0;
  char b = 0;
};

constexpr std::array<Faltung, 256> MakeFaltung() {
  std::array<Faltung, 256> t{};
  for (int i = 0; i < 256; ++i) t[i].a = static_cast<char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) t[c].a = static_cast<char>(c + 32);
  const auto set = [&t](int from, int to, char a, char b = 0) {
    for (int i = from; i <= to; ++i) t[i] = Faltung{a, b};
  };
  set(0xC0, 0xC5, 'a');
  set(0xE0, 0xE5, 'a');
  set(0xC6, 0xC6, 'a', 'e');
  set(0xE6, 0xE6, 'a', 'e');
  set(0xC7, 0xC7, 'c');
  set(0xE7, 0xE7, 'c');
  set(0xC8, 0xCB, 'e');
  set(0xE8, 0xEB, 'e');
  set(0xCC, 0xCF, 'i');
  set(0xEC, 0xEF, 'i');
  set(0xD0, 0xD0, 'd');
  set(0xF0, 0xF0, 'd');
  set(0xD1, 0xD1, 'n');
  set(0xF1, 0xF1, 'n');
  set(0xD2, 0xD6, 'o');
  set(0xF2, 0xF6, 'o');
  set(0xD8, 0xD8, 'o');
  set(0xF8, 0xF8, 'o');
  set(0xD9, 0xDC, 'u');
  set(0xF9, 0xFC, 'u');
  set(0xDD, 0xDD, 'y');
  set(0xFD, 0xFD, 'y');
  set(0xFF, 0xFF, 'y');
  set(0x9F, 0x9F, 'y');
  set(0xDF, 0xDF, 's', 's');
  set(0x8A, 0x8A, 's');
  set(0x9A, 0x9A, 's');
  set(0x8E, 0x8E, 'z');
  set(0x9E, 0x9E, 'z');
  set(0x8C, 0x8C, 'o', 'e');
  set(0x9C, 0x9C, 'o', 'e');
  return t;
}

constexpr std::array<Faltung, 256> kFaltung = MakeFaltung();

bool IsUmlaut(unsigned char c) {
  return c == 0xC4 || c == 0xD6 || c == 0xDC || c == 0xE4 || c == 0xF6 || c == 0xFC;
}
bool IsAou(char c) { return c == 'a' || c == 'o' || c == 'u'; }

// Folds the bytes up to the first NUL onto the end of `out`; true when the
// text has an "e" after "a", "o" or "u" (its joined form differs).
bool FaltenAn(std::string_view ansi, std::string& out) {
  bool zusammen = false;
  for (char ch : ansi) {
    if (ch == 0) break;
    const Faltung& f = kFaltung[static_cast<unsigned char>(ch)];
    if (f.a == 'e' && !out.empty() && IsAou(out.back())) zusammen = true;
    out.push_back(f.a);
    if (f.b) {
      if (f.b == 'e' && IsAou(f.a)) zusammen = true;
      out.push_back(f.b);
    }
  }
  return zusammen;
}

// "ae", "oe" and "ue" as one letter.
void Zusammenziehen(std::string_view folded, std::string& out) {
  out.clear();
  for (size_t i = 0; i < folded.size(); ++i) {
    if (folded[i] == 'e' && i > 0 && IsAou(folded[i - 1])) continue;
    out.push_back(folded[i]);
  }
}

// The quick test looks for one or two bytes before anything is folded:
// letters of the word that every spelling and the joined form keep, each
// folded from only one byte value (after | 0x20, which makes upper and
// lower case one). Two such letters side by side in the joined form stand
// side by side in the stored bytes too (only an "e" after "a", "o", "u"
// drops out, and none of those is such a letter). Rare letters first.
int Rang(char c) {
  static constexpr char kSeltenZuerst[] = "0123456789qxjyvpwkfbgmhlctdrn";
  const char* at = c ? std::strchr(kSeltenZuerst, c) : nullptr;
  return at ? static_cast<int>(at - kSeltenZuerst) : 20;
}

// The one byte value (| 0x20) the letter is folded from; -1 for more.
int EinzigerWert(char c) {
  int value = -1;
  for (int b = 0; b < 256; ++b) {
    if (kFaltung[b].a != c && kFaltung[b].b != c) continue;
    const int v = b | 0x20;
    if (value >= 0 && v != value) return -1;
    value = v;
  }
  return value;
}

std::array<int, 2> Kennzeichen(const std::string& zusammen) {
  std::array<int, 2> best{-1, -1};
  int bestRang = 1000;
  for (size_t k = 0; k < zusammen.size(); ++k) {
    const int a = EinzigerWert(zusammen[k]);
    if (a < 0) continue;
    const int b = k + 1 < zusammen.size() ? EinzigerWert(zusammen[k + 1]) : -1;
    // A pair always beats a single letter.
    const int rang = b >= 0 ? Rang(zusammen[k]) + Rang(zusammen[k + 1]) : 100 + Rang(zusammen[k]);
    if (rang < bestRang) {
      best = {a, b};
      bestRang = rang;
    }
  }
  return best;
}

// Sixteen bytes at a time; the compiler makes vector compares of these
// where the processor has them.
using V16 = uint8_t __attribute__((vector_size(16)));
using M16 = int8_t __attribute__((vector_size(16)));

// Vectors go by reference: a 32-bit build without vector registers passes
// them differently by value.
inline void Load16(V16& v, const char* p) { std::memcpy(&v, p, 16); }

inline bool Irgendein(const M16& m) {
  uint64_t h[2];
  std::memcpy(h, &m, 16);
  return (h[0] | h[1]) != 0;
}

// Whether the bytes (| 0x20) stand in the field before its NUL, the second
// (when not -1) right after the first.
bool HatZeichen(std::string_view field, const std::array<int, 2>& z) {
  const bool paar = z[1] >= 0;
  const V16 klein = V16{} + 0x20;
  const V16 c1 = V16{} + static_cast<uint8_t>(z[0]);
  const V16 c2 = V16{} + static_cast<uint8_t>(z[1]);
  size_t i = 0;
  for (; i + 17 <= field.size(); i += 16) {
    V16 x;
    Load16(x, field.data() + i);
    M16 treffer = reinterpret_cast<M16>((x | klein) == c1);
    if (paar) {
      V16 y;
      Load16(y, field.data() + i + 1);
      treffer &= reinterpret_cast<M16>((y | klein) == c2);
    }
    if (Irgendein(treffer)) return true;
    const M16 ende = reinterpret_cast<M16>(x == V16{});
    if (Irgendein(ende)) return false;  // the text ended in these sixteen
  }
  for (; i < field.size() && field[i] != 0; ++i) {
    if ((static_cast<uint8_t>(field[i]) | 0x20) != z[0]) continue;
    if (!paar || (i + 1 < field.size() && (static_cast<uint8_t>(field[i + 1]) | 0x20) == z[1])) return true;
  }
  return false;
}

// A word's spellings beyond the first few "e"s are not worth their count.
constexpr int kMaxFreieE = 6;

bool IsTrenner(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0'; }

// A task's name and note are one text; no word spans the joint.
constexpr char kFeldFuge = '\x1F';

// The range of keys an appointment's stored days must touch.
TerminSpanFilter SpanFilter(const CSuchAnfrage& a) {
  TerminSpanFilter f;
  if (!a.Von.IsEmpty()) f.first = DatumKey(a.Von);
  if (!a.Bis.IsEmpty()) f.last = DatumKey(a.Bis);
  return f;
}

bool HatBereich(const CSuchAnfrage& a) { return !a.Von.IsEmpty() || !a.Bis.IsEmpty(); }

// Whether a yearly date recurs in the range, from its own year on.
bool JaehrlichImBereich(const CDatum& date, const CSuchAnfrage& a) {
  if (!HatBereich(a)) return true;
  if (date.IsEmpty()) return false;
  const CDatum von = a.Von.IsEmpty() || a.Von < date ? date : a.Von;
  const CDatum bis = a.Bis.IsEmpty() ? CDatum(31, 12, 2100) : a.Bis;
  if (bis < von) return false;
  // A whole year in between holds every day.
  if (bis.GetYear() - von.GetYear() >= 2) return true;
  for (int y = von.GetYear(); y <= bis.GetYear(); ++y) {
    const CDatum d = DatumImJahr(date, y);
    if (!d.IsEmpty() && d >= von && d <= bis) return true;
  }
  return false;
}

bool ImBereich(const CDatum& first, const CDatum& last, const CSuchAnfrage& a) {
  return (a.Bis.IsEmpty() || first <= a.Bis) && (a.Von.IsEmpty() || last >= a.Von);
}

int DauerTage(const CTermin& t) {
  const int d = t.Ende.DaysSince(t.Beginn);
  return d > 0 ? d : 0;
}

class CSuchLauf {
 public:
  CSuchLauf(const CSuchAnfrage& a, const CSuchMuster& m, std::vector<CSuchTreffer>& out)
      : a_(a), muster_(m), out_(out) {
    gruppen_.Load();
  }

  bool Termine();
  bool Aufgaben();
  bool Besondere();
  void Geburtstage();

 private:
  // A series shows when one of its occurrences is in the range; done only
  // when none there is open.
  bool SerieImBereich(const CTermin& t, const CSerienDaten& daten, bool& erledigt);
  const CAusnahmen& Ausnahmen() {
    if (!ausnahmenGeladen_) ausnahmen_.Load();
    ausnahmenGeladen_ = true;
    return ausnahmen_;
  }
  CSuchTreffer& Neu(int art, int gruppe) {
    CSuchTreffer& h = out_.emplace_back();
    h.Art = art;
    h.Gruppe = gruppe;
    h.Farbe = gruppe >= 0 ? gruppen_.GetFarbe(gruppe) : 0;
    return h;
  }

  const CSuchAnfrage& a_;
  const CSuchMuster& muster_;
  std::vector<CSuchTreffer>& out_;
  CGruppenTabelle gruppen_;
  CAusnahmen ausnahmen_;
  bool ausnahmenGeladen_ = false;
};

bool CSuchLauf::SerieImBereich(const CTermin& t, const CSerienDaten& daten, bool& erledigt) {
  const CAusnahmen& ausnahmen = Ausnahmen();
  CDatum von;
  if (!a_.Von.IsEmpty()) {
    von = a_.Von;
    von.SubtractDays(DauerTage(t));
    if (von < t.Beginn) von = t.Beginn;
  }
  bool gefunden = false;
  erledigt = true;
  ForEachVorkommen(daten.Regel, t.Beginn, von, a_.Bis, [&](const CDatum& o) {
    const CSerienAusnahme* ausnahme = ausnahmen.Find(t.Nummer, o);
    if (ausnahme && ausnahme->Verbirgt()) return true;
    gefunden = true;
    if (!VorkommenErledigt(daten, ausnahme, o)) erledigt = false;
    return erledigt;  // the first open one decides
  });
  return gefunden && (a_.Erledigte || !erledigt);
}

bool CSuchLauf::Termine() {
  // The stored span of a series reaches to its last occurrence's end.
  const TerminSpanFilter span = SpanFilter(a_);
  const bool bereich = HatBereich(a_);
  const bool offenNur = !a_.Erledigte;
  const CSuchMuster& muster = muster_;
  const auto filter = [&](const uint8_t* slot) {
    const bool serie = slot[CTermin::kReservedOffset] != 0;
    if (offenNur && !serie && (slot[CTermin::kFlagsOffset] & 1u)) return false;
    if (bereich && !span(slot)) return false;
    return muster.Passt(std::string_view(reinterpret_cast<const char*>(slot) + CTermin::kTextOffset,
                                         CTermin::kTextSize));
  };
  CTermin t;
  CSerienDaten daten;
  CRecordPass pass(TerminFile());
  while (pass.NextIf(t, filter)) {
    if (t.Beginn.IsEmpty() || t.Ende.IsEmpty()) continue;
    if (!muster_.Passt(std::string_view(t.Text, sizeof t.Text))) continue;
    bool erledigt = t.Erledigt != 0;
    const bool serie = LeseSerie(t, daten);
    if (serie) {
      if (!SerieImBereich(t, daten, erledigt)) continue;
    } else {
      if (!ImBereich(t.Beginn, t.Ende, a_) || (erledigt && !a_.Erledigte)) continue;
    }
    CSuchTreffer& h = Neu(CSuchTreffer::kTermin, t.Gruppe);
    h.Datum = t.Beginn;
    h.Zeit = t.GetBeginnZeit();
    h.EndeZeit = t.GetEndeZeit();
    h.Text = t.GetText();
    if (serie) h.Regel = RegelZusammenfassung(daten.Regel, t.Beginn);
    h.Erledigt = erledigt;
    h.Nummer = t.Nummer;
    h.Dnr = t.Dnr;
    h.Stand = pass.StandOf(t);
  }
  return !pass.Failed();
}

bool CSuchLauf::Aufgaben() {
  const uint32_t first = a_.Von.IsEmpty() ? 0 : DatumKey(a_.Von);
  const uint32_t last = a_.Bis.IsEmpty() ? kDatumKeyDefekt - 1 : DatumKey(a_.Bis);
  const bool offenNur = !a_.Erledigte;
  const CSuchMuster& muster = muster_;
  const auto filter = [&](const uint8_t* slot) {
    if (offenNur && (slot[CAufgabe::kFlagsOffset] & 2u)) return false;
    const uint32_t k = StoredDatumKey(slot + CAufgabe::kAnzeigenAbOffset);
    // A task without a date shows from the start; a damaged date is decoded.
    if (k != 0 && k != kDatumKeyDefekt && (k < first || k > last)) return false;
    const char* bytes = reinterpret_cast<const char*>(slot);
    return muster.Passt(std::string_view(bytes + CAufgabe::kNameOffset, CAufgabe::kNameSize),
                        std::string_view(bytes + CAufgabe::kNotizOffset, CAufgabe::kNotizSize));
  };
  CAufgabe t;
  CRecordPass pass(AufgabenFile());
  while (pass.NextIf(t, filter)) {
    if (!muster_.Passt(std::string_view(t.Name, sizeof t.Name), std::string_view(t.Notiz, sizeof t.Notiz))) continue;
    if (t.Erledigt && !a_.Erledigte) continue;
    if (!t.AnzeigenAb.IsEmpty() && !ImBereich(t.AnzeigenAb, t.AnzeigenAb, a_)) continue;
    CSuchTreffer& h = Neu(CSuchTreffer::kAufgabe, -1);
    h.Datum = t.AnzeigenAb;
    h.Text = t.GetName();
    const std::string notiz = t.GetNotiz();
    if (!notiz.empty()) h.Text += kNotizZeilenTrenner + notiz;
    h.Erledigt = t.Erledigt != 0;
    h.Nummer = t.Nummer;
    h.Dnr = t.Dnr;
    h.Stand = pass.StandOf(t);
  }
  return !pass.Failed();
}

bool CSuchLauf::Besondere() {
  const uint32_t maxKey = a_.Bis.IsEmpty() ? kDatumKeyDefekt - 1 : DatumKey(a_.Bis);
  const CSuchMuster& muster = muster_;
  const auto filter = [&](const uint8_t* slot) {
    // A yearly date shows from its own year on; a damaged one is decoded.
    const uint32_t k = StoredDatumKey(slot + CSpezialDay::kDatumOffset);
    if (k > maxKey && k != kDatumKeyDefekt) return false;
    return muster.Passt(
        std::string_view(reinterpret_cast<const char*>(slot) + CSpezialDay::kNameOffset, CSpezialDay::kNameSize));
  };
  CSpezialDay d;
  CRecordPass pass(DaysFile());
  while (pass.NextIf(d, filter)) {
    if (!muster_.Passt(std::string_view(d.Name, sizeof d.Name)) || !JaehrlichImBereich(d.Datum, a_)) continue;
    CSuchTreffer& h = Neu(CSuchTreffer::kSpezialDay, CGruppenTabelle::kGeburtstage);
    h.Datum = d.Datum;
    h.Text = d.GetName();
    h.Nummer = d.Nummer;
    h.Dnr = d.Dnr;
    h.Stand = pass.StandOf(d);
  }
  return !pass.Failed();
}

void CSuchLauf::Geburtstage() {
  ForEachAdressGeburtstag([&](const CAdressGeburtstag& g) {
    if (!muster_.Passt(std::string_view(g.Name, sizeof g.Name)) || !JaehrlichImBereich(g.Datum, a_)) return;
    CSuchTreffer& h = Neu(CSuchTreffer::kGeburtstag, CGruppenTabelle::kGeburtstage);
    h.Datum = g.Datum;
    h.Text = g.GetName();
    h.Nummer = g.Nummer;
    h.Dnr = g.Dnr;
  });
}

}  // namespace

std::string SucheFalten(std::string_view ansi) {
  std::string out;
  FaltenAn(ansi, out);
  return out;
}

CSuchMuster::CSuchMuster(const std::string& utf8) {
  const std::string ansi = platform::Utf8ToAnsi(utf8);
  size_t i = 0;
  while (i < ansi.size()) {
    while (i < ansi.size() && IsTrenner(ansi[i])) ++i;
    size_t end = i;
    while (end < ansi.size() && !IsTrenner(ansi[end]) && ansi[end] != 0) ++end;
    if (end == i) break;
    // Folded letters, each "e" that may be left out marked (and whether an
    // umlaut brought it).
    std::string folded;
    std::vector<size_t> frei;
    std::vector<bool> vonUmlaut;
    for (size_t k = i; k < end; ++k) {
      const unsigned char c = static_cast<unsigned char>(ansi[k]);
      const Faltung& f = kFaltung[c];
      if (f.a == 'e' && !folded.empty() && IsAou(folded.back())) {
        frei.push_back(folded.size());
        vonUmlaut.push_back(false);
      }
      folded.push_back(f.a);
      if (IsUmlaut(c)) {
        frei.push_back(folded.size());
        vonUmlaut.push_back(true);
        folded.push_back('e');
      } else if (f.b) {
        folded.push_back(f.b);
      }
    }
    i = end;
    Wort w;
    // Past the limit an umlaut stands for its usual stored form, the vowel
    // alone, and a written "e" stays.
    const size_t n = std::min<size_t>(frei.size(), kMaxFreieE);
    for (uint32_t mask = 0; mask < (1u << n); ++mask) {
      std::string form;
      size_t f = 0;
      for (size_t k = 0; k < folded.size(); ++k) {
        if (f < frei.size() && frei[f] == k) {
          const bool weg = f < n ? ((mask >> f) & 1u) != 0 : vonUmlaut[f];
          ++f;
          if (weg) continue;
        }
        form.push_back(folded[k]);
      }
      if (std::find(w.formen.begin(), w.formen.end(), form) == w.formen.end()) w.formen.push_back(form);
    }
    Zusammenziehen(folded, w.zusammen);
    w.zeichen = Kennzeichen(w.zusammen);
    woerter_.push_back(std::move(w));
  }
}

bool CSuchMuster::Passt(std::string_view ansi) const { return Passt(ansi, std::string_view()); }

bool CSuchMuster::Vorpruefung(std::string_view first, std::string_view second) const {
  for (const Wort& w : woerter_)
    if (w.zeichen[0] >= 0 && !HatZeichen(first, w.zeichen) && (second.empty() || !HatZeichen(second, w.zeichen)))
      return false;
  return true;
}

bool CSuchMuster::Passt(std::string_view first, std::string_view second) const {
  if (woerter_.empty() || !Vorpruefung(first, second)) return false;
  // One buffer per thread: the pass calls this for every slot.
  thread_local std::string text;
  thread_local std::string zusammen;
  text.clear();
  bool hatZusammen = FaltenAn(first, text);
  if (!second.empty()) {
    text.push_back(kFeldFuge);
    hatZusammen = FaltenAn(second, text) || hatZusammen;
  }
  bool zusammenFertig = false;
  for (const Wort& w : woerter_) {
    bool gefunden = false;
    for (const std::string& form : w.formen) {
      if (text.find(form) != std::string::npos) {
        gefunden = true;
        break;
      }
    }
    if (!gefunden && hatZusammen) {
      if (!zusammenFertig) Zusammenziehen(text, zusammen);
      zusammenFertig = true;
      gefunden = zusammen.find(w.zusammen) != std::string::npos;
    }
    if (!gefunden) return false;
  }
  return true;
}

bool Suche(const CSuchAnfrage& anfrage, std::vector<CSuchTreffer>& out) {
  out.clear();
  const CSuchMuster muster(anfrage.Text);
  if (muster.Empty()) return true;
  CSuchLauf lauf(anfrage, muster, out);
  bool ok = true;
  if (anfrage.Arten & kSucheTermine) ok = lauf.Termine() && ok;
  if (anfrage.Arten & kSucheAufgaben) ok = lauf.Aufgaben() && ok;
  if (anfrage.Arten & kSucheBesondere) ok = lauf.Besondere() && ok;
  if (anfrage.Arten & kSucheGeburtstage) lauf.Geburtstage();
  std::stable_sort(out.begin(), out.end(), [](const CSuchTreffer& x, const CSuchTreffer& y) {
    if (x.Datum != y.Datum) return x.Datum < y.Datum;
    if (x.Zeit != y.Zeit) return x.Zeit < y.Zeit;
    if (x.Art != y.Art) return x.Art < y.Art;
    return x.Nummer < y.Nummer;
  });
  return ok;
}
