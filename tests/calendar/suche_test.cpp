/*
 * Checks the calendar search by comparing it with a second, plainly written version of its rules
 * that runs over the same record files. The model folds and spells out query words, reads
 * appointments, tasks, special days and birthdays itself, and builds a sorted list of tuples. The
 * search's own hits are turned into the same tuples and sorted too, so one equality test covers
 * missing, extra and doubled hits, but not the order in which the search delivers them. A fixed
 * table of word pairs tests the matcher and the model alike, which gives the generated comparison
 * its footing. The last test looks at one series and at the fields the tuples leave out.
 */
#include "calendar/suche.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/adressbuch.h"
#include "calendar/agenda.h"
#include "calendar/aufgabe.h"
#include "calendar/data_files.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/codepage.h"
#include "tests/support/adressbuch_fixture.h"
#include "tests/support/record_fixtures.h"

namespace {

// ---- The model: the rules written out plainly over decoded UTF-8 texts ----

// Lower case without accents, for the characters the generated data uses.
std::string ModelFold(const std::string& utf8) {
  // The umlauts and accented letters take several bytes in UTF-8, so the lookup compares whole
  // byte sequences and then moves on by the length of the one it found.
  static const std::vector<std::pair<std::string, std::string>> kTable = {
      {"ä", "a"}, {"Ä", "a"}, {"ö", "o"}, {"Ö", "o"}, {"ü", "u"}, {"Ü", "u"},
      {"ß", "ss"}, {"é", "e"}, {"É", "e"}, {"è", "e"}};
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    bool replaced = false;
    for (const auto& [from, to] : kTable) {
      if (utf8.compare(i, from.size(), from) == 0) {
        out += to;
        i += from.size();
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    const char c = utf8[i++];
    // Only A to Z are lowered. Other bytes pass unchanged, so a multi-byte character that is not
    // in the table stays intact.
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

// Drops each "e" that follows a, o or u, so that "mueller" and "muller" become the same text. The
// test looks at the input and not at the output: in "aee" the first "e" goes and the second stays,
// because its neighbour is an "e". "steuer" becomes "steur".
std::string ModelJoin(const std::string& folded) {
  std::string out;
  for (size_t i = 0; i < folded.size(); ++i)
    if (!(folded[i] == 'e' && i > 0 && std::string("aou").find(folded[i - 1]) != std::string::npos)) out += folded[i];
  return out;
}

// Every spelling of a word: each umlaut as vowel or vowel + "e", each
// written "ae", "oe", "ue" with or without its "e".
void Spellings(const std::string& rest, const std::string& sofar, std::vector<std::string>& out) {
  // Folding waits until the word is complete, because the last step below copies single bytes and
  // a character such as "é" is whole again only here.
  if (rest.empty()) {
    out.push_back(ModelFold(sofar));
    return;
  }
  static const std::vector<std::pair<std::string, std::string>> kUmlaute = {
      {"ä", "a"}, {"Ä", "a"}, {"ö", "o"}, {"Ö", "o"}, {"ü", "u"}, {"Ü", "u"}};
  for (const auto& [umlaut, vowel] : kUmlaute) {
    if (rest.compare(0, umlaut.size(), umlaut) == 0) {
      // Each umlaut doubles the number of results: "müller" gives "muller" and "mueller".
      Spellings(rest.substr(umlaut.size()), sofar + vowel, out);
      Spellings(rest.substr(umlaut.size()), sofar + vowel + "e", out);
      return;
    }
  }
  // Folding the two bytes first lets "UE" and "Ue" count like "ue". The size test rejects a rest
  // of one letter and an "é", which folds to a single letter.
  const std::string lower = ModelFold(rest.substr(0, 2));
  if (lower.size() == 2 && std::string("aou").find(lower[0]) != std::string::npos && lower[1] == 'e') {
    Spellings(rest.substr(2), sofar + lower, out);
    Spellings(rest.substr(2), sofar + lower[0], out);
    return;
  }
  Spellings(rest.substr(1), sofar + rest[0], out);
}

// Every word of the query must occur somewhere in the text, in any order and also inside a longer
// word. A query without words matches nothing.
bool ModelMatches(const std::string& query, const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // The added space ends the last word, which would otherwise never reach the list.
  for (char c : query + " ") {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (words.empty()) return false;
  const std::string folded = ModelFold(text);
  for (const std::string& w : words) {
    std::vector<std::string> spellings;
    Spellings(w, "", spellings);
    // Neither way of matching is enough alone. "steur" finds "Steuer" only after both lose the "e"
    // behind the "u", while "er" is found only in the unjoined "steuer", since "steur" no longer
    // contains it.
    bool found = ModelJoin(folded).find(ModelJoin(ModelFold(w))) != std::string::npos;
    for (const std::string& s : spellings) found = found || folded.find(s) != std::string::npos;
    if (!found) return false;
  }
  return true;
}

// True when the days from first to last overlap the range, both ends included; an empty bound
// leaves that side open. An appointment from 9 to 11 February is therefore inside a range from 10
// to 20 February.
bool ModelInRange(const CDatum& first, const CDatum& last, const CSuchAnfrage& a) {
  return (a.Bis.IsEmpty() || first <= a.Bis) && (a.Von.IsEmpty() || last >= a.Von);
}

// A yearly date matches when its day falls into the range in some year from its own up to 2100,
// never in an earlier one. Without bounds even an empty date matches; with a bound an empty date
// does not. Years for which DatumImJahr gives an empty date are skipped.
bool ModelYearly(const CDatum& date, const CSuchAnfrage& a) {
  if (a.Von.IsEmpty() && a.Bis.IsEmpty()) return true;
  for (int y = date.GetYear(); !date.IsEmpty() && y <= 2100; ++y) {
    const CDatum d = DatumImJahr(date, y);
    if (!d.IsEmpty() && ModelInRange(d, d, a)) return true;
  }
  return false;
}

// kind, number, date, done, text, series
using Hit = std::tuple<int, int32_t, std::string, bool, std::string, bool, uint32_t>;

// The rule text is reduced to whether there is one. Time, group, Dnr and Stand are not carried
// over, so a difference in them does not show in the comparison with the model.
Hit HitOf(const CSuchTreffer& t) {
  return Hit{t.Art, t.Nummer, t.Datum.Format(), t.Erledigt, t.Text, !t.Regel.empty(), t.Farbe};
}

// Computes the expected hits from the stored files. Groups and exceptions are loaded anew on each
// call, so changes a test made in between are seen.
std::vector<Hit> Model(const CSuchAnfrage& a) {
  std::vector<Hit> hits;
  CGruppenTabelle gruppen;
  gruppen.Load();
  CAusnahmen ausnahmen;
  ausnahmen.Load();
  if (a.Arten & kSucheTermine) {
    CTermin t;
    CRecordPass pass(TerminFile());
    while (pass.Next(t)) {
      if (t.Beginn.IsEmpty() || t.Ende.IsEmpty() || !ModelMatches(a.Text, t.GetText())) continue;
      CSerienDaten daten;
      bool done = t.Erledigt != 0;
      bool shown = false;
      if (LeseSerie(t, daten)) {
        // A series counts as done only if each visible occurrence inside the range is done, so the
        // value starts true and one open occurrence turns it false. If no occurrence qualifies it
        // stays true, but then shown is false and there is no hit.
        done = true;
        const int dauer = t.Ende.DaysSince(t.Beginn);
        // Both dates are passed empty so that ModelInRange alone decides about the range, using
        // the occurrence's full length in days.
        ForEachVorkommen(daten.Regel, t.Beginn, CDatum(), CDatum(), [&](const CDatum& o) {
          const CSerienAusnahme* x = ausnahmen.Find(t.Nummer, o);
          // A hidden occurrence neither makes the series appear nor affects whether it counts as
          // done.
          if (x && x->Verbirgt()) return true;
          CDatum ende = o;
          ende.AddDays(dauer);
          if (!ModelInRange(o, ende, a)) return true;
          shown = true;
          done = done && VorkommenErledigt(daten, x, o);
          return true;
        });
      } else {
        shown = ModelInRange(t.Beginn, t.Ende, a);
      }
      // A series yields one hit however many occurrences qualify, and it carries the date of the
      // record's own start even when only a later occurrence lies in the range.
      if (shown && (a.Erledigte || !done))
        hits.emplace_back(CSuchTreffer::kTermin, t.Nummer, t.Beginn.Format(), done, t.GetText(), IstSerie(t),
                          gruppen.GetFarbe(t.Gruppe));
    }
  }
  if (a.Arten & kSucheAufgaben) {
    CAufgabe t;
    CRecordPass pass(AufgabenFile());
    while (pass.Next(t)) {
      std::string text = t.GetName();
      if (!t.GetNotiz().empty()) text += " – " + t.GetNotiz();
      // Name and note are searched apart from each other.
      std::vector<std::string> words;
      bool all = true;
      // Stepping to j + 1 passes over the space; two spaces in a row give an empty word, which is
      // ignored below.
      for (size_t i = 0, j; i < a.Text.size(); i = j + 1) {
        j = a.Text.find(' ', i);
        if (j == std::string::npos) j = a.Text.size();
        const std::string w = a.Text.substr(i, j - i);
        // Each word may be found in either field, so one word can come from the name and the next
        // from the note.
        if (!w.empty()) all = all && (ModelMatches(w, t.GetName()) || ModelMatches(w, t.GetNotiz()));
      }
      // A blank query has no word that could fail, so the loop leaves the flag true and it must be
      // cleared here.
      if (a.Text.find_first_not_of(' ') == std::string::npos) all = false;
      if (!all || (t.Erledigt && !a.Erledigte)) continue;
      // A task without this date belongs to every range; with one it counts as a single day.
      if (!t.AnzeigenAb.IsEmpty() && !ModelInRange(t.AnzeigenAb, t.AnzeigenAb, a)) continue;
      hits.emplace_back(CSuchTreffer::kAufgabe, t.Nummer, t.AnzeigenAb.Format(), t.Erledigt != 0, text, false, 0u);
    }
  }
  const uint32_t geburtstagFarbe = gruppen.GetFarbe(CGruppenTabelle::kGeburtstage);
  if (a.Arten & kSucheBesondere) {
    CSpezialDay d;
    CRecordPass pass(DaysFile());
    while (pass.Next(d))
      if (ModelMatches(a.Text, d.GetName()) && ModelYearly(d.Datum, a))
        hits.emplace_back(CSuchTreffer::kSpezialDay, d.Nummer, d.Datum.Format(), false, d.GetName(), false,
                          geburtstagFarbe);
  }
  if (a.Arten & kSucheGeburtstage) {
    ForEachAdressGeburtstag([&](const CAdressGeburtstag& g) {
      if (ModelMatches(a.Text, g.GetName()) && ModelYearly(g.Datum, a))
        hits.emplace_back(CSuchTreffer::kGeburtstag, g.Nummer, g.Datum.Format(), false, g.GetName(), false,
                          geburtstagFarbe);
    });
  }
  // Tuples sort by their fields in order, starting with the kind. Equal hits stay side by side, so
  // a hit reported twice still makes the lists differ.
  std::sort(hits.begin(), hits.end());
  return hits;
}

std::vector<Hit> Engine(const CSuchAnfrage& a) {
  std::vector<CSuchTreffer> treffer;
  // EXPECT and not ASSERT, because the ASSERT macros of GoogleTest can be used only in functions
  // that return void.
  EXPECT_TRUE(Suche(a, treffer));
  std::vector<Hit> hits;
  for (const CSuchTreffer& t : treffer) hits.push_back(HitOf(t));
  std::sort(hits.begin(), hits.end());
  return hits;
}

class SucheTest : public AdressbuchFolderTest {};

// ---- Folding ----------------------------------------------------------------

TEST(SucheMuster, FoldsCaseUmlautsAndSharpS) {
  struct Case {
    const char* stored;
    const char* query;
    bool found;
  };
  const Case kCases[] = {
      {"Müller", "muller", true},           {"Müller", "mueller", true},
      {"Müller", "MÜLLER", true},           {"Mueller", "müller", true},
      {"Mueller", "muller", true},          {"MUELLER", "Mueller", true},
      {"Straße", "strasse", true},          {"Strasse", "straße", true},
      {"STRASSE 5", "Straße", true},        {"Bäckerei Öhler", "baecker oehler", true},
      {"Baeckerei", "bäck", true},          {"Café Zentral", "cafe", true},
      {"Steuer", "er", true},               {"Steuer", "steur", true},
      {"Hans Müller", "müller hans", true}, {"Hans Müller", "hans meier", false},
      {"Müller", "maler", false},           {"Straße", "strase", false},
      {"Zahnarzt", "", false},              {"Zahnarzt", "   ", false},
      {"Öl wechseln", "oel", true},         {"Ol wechseln", "öl", true},
  };
  for (const Case& c : kCases) {
    // The query goes in as UTF-8, while the stored text is converted to the ANSI code page first.
    const CSuchMuster muster(c.query);
    EXPECT_EQ(muster.Passt(platform::Utf8ToAnsi(c.stored)), c.found) << c.stored << " / " << c.query;
    EXPECT_EQ(ModelMatches(c.query, c.stored), c.found) << "model: " << c.stored << " / " << c.query;
  }
  // A stored text ends at its NUL; a word never spans two fields.
  const std::string withNul = std::string("Arzt\0Zahn", 9);
  // The text was built with its length of 9 given; from the bare literal it would have ended at
  // the NUL and "Zahn" would not be in it at all.
  EXPECT_FALSE(CSuchMuster("zahn").Passt(withNul));
  EXPECT_TRUE(CSuchMuster("zahn notiz").Passt("Zahn", "Notiz"));
  EXPECT_FALSE(CSuchMuster("zahnnotiz").Passt("Zahn", "Notiz"));
  EXPECT_EQ(SucheFalten(platform::Utf8ToAnsi("ÄÖÜßÉé Ab")), "aoussee ab");
}

// ---- The engine against the model over generated data --------------------

const char* const kWords[] = {"Müller", "Mueller", "MÜLLER", "Straße", "Strasse", "Bäcker", "Baecker",
                              "Öl",     "Oel",     "Steuer", "Café",   "Ärger",   "groß",    "Gross",
                              "Hans",   "Zahnarzt", "Team",  "Chor",   "Übung",   "uebung"};

std::string RandomText(std::mt19937& rng) {
  // The distribution includes both ends, hence the size minus one as the highest index.
  std::uniform_int_distribution<int> count(1, 3), word(0, static_cast<int>(std::size(kWords)) - 1);
  std::string text;
  for (int n = count(rng); n > 0; --n) text += std::string(text.empty() ? "" : " ") + kWords[word(rng)];
  return text;
}

// The offset runs from 0 to 1095 days, which gives dates from 1 January 2025 to 1 January 2028,
// both included.
CDatum RandomDate(std::mt19937& rng) {
  std::uniform_int_distribution<int> day(0, 3 * 365);
  CDatum d(1, 1, 2025);
  d.AddDays(day(rng));
  return d;
}

TEST_F(SucheTest, EngineFindsWhatTheModelFinds) {
  // The fixed seed makes a failing run repeatable with the same standard library. An added or
  // removed draw changes all data generated after it.
  std::mt19937 rng(20261218);
  std::uniform_int_distribution<int> coin(0, 3), len(0, 4), group(0, 9);
  for (int i = 0; i < 300; ++i) {
    const CDatum b = RandomDate(rng);
    CDatum e = b;
    // One appointment in four draws a length of 0 to 4 extra days; a 0 leaves it on one day.
    if (coin(rng) == 0) e.AddDays(len(rng));
    AddTermin({b, e, RandomText(rng), CZeit(9 + i % 8, 0), CZeit(18, 0), e != b ? 1 : 0, coin(rng) == 0 ? 1 : 0,
               group(rng)});
  }
  static const char* const kRegeln[] = {"FREQ=WEEKLY;COUNT=10", "FREQ=DAILY;COUNT=20", "FREQ=MONTHLY;UNTIL=20271231",
                                        "FREQ=WEEKLY;BYDAY=MO,TH", "FREQ=YEARLY"};
  std::vector<std::pair<int32_t, CDatum>> serien;
  for (int i = 0; i < 15; ++i) {
    CSerienRegel regel;
    const CDatum b = RandomDate(rng);
    ASSERT_EQ(RegelAusRRule(kRegeln[i % 5], b, regel), SerienFehler::kKeiner);
    // The record is read back because the exceptions below must name the number and start that
    // were really stored.
    const CTermin t = ReadTermin(AddSerie({b, b, RandomText(rng), CZeit(19, 0), CZeit(20, 0)}, regel));
    serien.emplace_back(t.Nummer, t.Beginn);
  }
  // Occurrences done, opened and deleted: the first of some series, a later one of others.
  for (size_t i = 0; i < serien.size(); i += 2) ASSERT_TRUE(MarkiereVorkommen(serien[i].first, serien[i].second, true));
  // Deletes the first date of series 1, 4, 7, 10 and 13. Series 4 and 10 were also marked done
  // above, so both states meet on one occurrence there.
  for (size_t i = 1; i < serien.size(); i += 3) {
    CSerienAusnahme x;
    x.Init();
    x.Serie = serien[i].first;
    x.Datum = serien[i].second;
    x.Geloescht = 1;
    ASSERT_TRUE(x.AddRecord());
  }
  for (int i = 0; i < 60; ++i) {
    // The optional holds a value in both cases; for one task in four that value is an empty date.
    AufgabeFields f{RandomText(rng), coin(rng) == 0 ? std::optional<CDatum>(CDatum()) : std::optional(RandomDate(rng))};
    f.erledigt = coin(rng) == 0 ? 1 : 0;
    if (coin(rng) != 0) f.notiz = RandomText(rng);
    AddAufgabe(f);
  }
  for (int i = 0; i < 40; ++i) AddSpezialDay({RandomText(rng), RandomDate(rng), i % 3});
  // A leap day, which the one-day range of 28 February 2027 below tests in a year without 29
  // February.
  AddSpezialDay({"Müller Schaltjahr", CDatum(29, 2, 2024)});
  for (int i = 0; i < 10; ++i) AddPerson(RandomText(rng), RandomDate(rng));
  // Has to come after the people are added, so that their birthdays are there for both the search
  // and the model.
  ASSERT_TRUE(RebuildAdressGeburtstage());

  // A damaged appointment that matches and one that does not: the search
  // repairs the first as any decoding pass does and leaves the second for
  // the next full pass.
  const int heil = AddTermin({CDatum(3, 3, 2026), CDatum(3, 3, 2026), "Müller defekt", CZeit(8, 0), CZeit(9, 0)});
  const int fremd = AddTermin({CDatum(3, 3, 2026), CDatum(3, 3, 2026), "Xylophon", CZeit(8, 0), CZeit(9, 0)});
  std::vector<unsigned char> bytes = ReadBytes("termin.dat");
  // The value from AddTermin serves as the slot index, so the record starts at index times kSize.
  // Its first byte becomes 7, and the checks below expect 1 there once the record is repaired.
  bytes[static_cast<size_t>(heil) * CTermin::kSize] = 7;
  bytes[static_cast<size_t>(fremd) * CTermin::kSize] = 7;
  WriteBytes("termin.dat", bytes);

  CSuchAnfrage first;
  first.Text = "muller";
  // This search has to run before the model does, since the model decodes every appointment and
  // not only those that match.
  const std::vector<Hit> found = Engine(first);
  bytes = ReadBytes("termin.dat");
  EXPECT_EQ(bytes[static_cast<size_t>(heil) * CTermin::kSize], 1);
  EXPECT_EQ(bytes[static_cast<size_t>(fremd) * CTermin::kSize], 7);
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const Hit& h) { return std::get<4>(h) == "Müller defekt"; }));

  // With five ranges, four selections of kinds and two settings for done entries, these 14 queries
  // make 560 comparisons.
  const char* const kQueries[] = {"muller",  "mueller", "MÜLLER hans", "strasse", "straße", "bäcker",
                                  "oel",     "öl",      "er",          "übung",   "gross",  "cafe chor",
                                  "xylophon", "zahnarzt team"};
  struct Range {
    CDatum von, bis;
  };
  const Range kRanges[] = {{CDatum(), CDatum()},
                           {CDatum(1, 6, 2026), CDatum()},
                           {CDatum(), CDatum(31, 3, 2025)},
                           {CDatum(10, 2, 2026), CDatum(20, 2, 2026)},
                           {CDatum(28, 2, 2027), CDatum(28, 2, 2027)}};
  const unsigned kArten[] = {kSucheAlles, kSucheTermine, kSucheAufgaben | kSucheBesondere, kSucheGeburtstage};
  int nonEmpty = 0;
  for (const char* q : kQueries)
    for (const Range& r : kRanges)
      for (const unsigned arten : kArten)
        for (const bool erledigte : {true, false}) {
          CSuchAnfrage a;
          a.Text = q;
          a.Von = r.von;
          a.Bis = r.bis;
          a.Arten = arten;
          a.Erledigte = erledigte;
          const std::vector<Hit> model = Model(a);
          // Two empty lists are equal as well, so the test counts the comparisons that have hits
          // and asks for more than 100 at the end.
          nonEmpty += model.empty() ? 0 : 1;
          ASSERT_EQ(Engine(a), model) << q << " " << r.von.Format() << "-" << r.bis.Format() << " arten " << arten
                                      << " erledigte " << erledigte;
        }
  // The data gives the comparisons something to find.
  EXPECT_GT(nonEmpty, 100);
}

TEST_F(SucheTest, SeriesShowsOnceWithItsRuleAndHitsCarryTheirRecord) {
  CSerienRegel regel;
  // Four weekly occurrences: 4, 11, 18 and 25 January 2027.
  ASSERT_EQ(RegelAusRRule("FREQ=WEEKLY;COUNT=4", CDatum(4, 1, 2027), regel), SerienFehler::kKeiner);
  const CTermin serie =
      ReadTermin(AddSerie({CDatum(4, 1, 2027), CDatum(4, 1, 2027), "Chorprobe", CZeit(19, 30), CZeit(21, 0), 0, 0, 3},
                          regel));
  CSuchAnfrage a;
  a.Text = "chor";
  std::vector<CSuchTreffer> hits;
  ASSERT_TRUE(Suche(a, hits));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].Art, CSuchTreffer::kTermin);
  EXPECT_EQ(hits[0].Datum, CDatum(4, 1, 2027));
  EXPECT_EQ(hits[0].Zeit, CZeit(19, 30));
  EXPECT_EQ(hits[0].Regel, RegelZusammenfassung(regel, CDatum(4, 1, 2027)));
  EXPECT_FALSE(hits[0].Regel.empty());
  EXPECT_EQ(hits[0].Gruppe, 3);
  EXPECT_EQ(hits[0].Nummer, serie.Nummer);
  EXPECT_EQ(hits[0].Dnr, serie.Dnr);
  EXPECT_EQ(hits[0].Stand, ReadTermin(serie.Dnr).Stand);

  // Every occurrence in the range done: done; left out without done ones.
  a.Von = CDatum(10, 1, 2027);
  // Only the occurrence of 11 January lies between these bounds, so marking that one makes the hit
  // count as done although the other three are still open.
  a.Bis = CDatum(12, 1, 2027);
  ASSERT_TRUE(MarkiereVorkommen(serie.Nummer, CDatum(11, 1, 2027), true));
  ASSERT_TRUE(Suche(a, hits));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(hits[0].Erledigt);
  a.Erledigte = false;
  // The vector still holds the hit from the search before, so finding it empty also shows that
  // Suche replaces old results.
  ASSERT_TRUE(Suche(a, hits));
  EXPECT_TRUE(hits.empty());
  // Past its last occurrence it is not in the range.
  a.Erledigte = true;
  // The last occurrence is on 25 January, a week before this bound. Done entries are allowed
  // again, so only the range can be what keeps the series out.
  a.Von = CDatum(1, 2, 2027);
  a.Bis = CDatum();
  ASSERT_TRUE(Suche(a, hits));
  EXPECT_TRUE(hits.empty());
}

}  // namespace
