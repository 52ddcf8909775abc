/*
 * Checks the reading and writing of iCalendar text. LeseIcal unfolds the lines and builds a tree
 * of components, each with properties, children and an error message; damage inside an entry is
 * reported on that entry while its neighbours stay usable, and a text without a calendar makes the
 * call itself fail. CIcalSchreiber goes the other way and folds long lines, and its output is fed
 * back to the reader to show that values survive the round trip.
 */
#include <gtest/gtest.h>

#include <string>

#include "calendar/ical_text.h"

namespace {

// The one VEVENT of a one-calendar text.
const CIcalKomponente& Einziges(const CIcalDatei& d) {
  // Returned when there is no such component, so Finde yields nullptr and the test fails cleanly
  // instead of indexing an empty vector. It is static because a reference to it leaves the
  // function.
  static const CIcalKomponente leer;
  if (d.Kalender.size() != 1 || d.Kalender[0].Kinder.empty()) return leer;
  return d.Kalender[0].Kinder[0];
}

std::string Kal(const std::string& innen, const char* nl = "\r\n") {
  return std::string("BEGIN:VCALENDAR") + nl + "VERSION:2.0" + nl + "BEGIN:VEVENT" + nl + innen + "END:VEVENT" + nl +
         "END:VCALENDAR" + nl;
}

// A fold may fall between the two bytes of ü (C3 BC), so lines must be joined as bytes before
// anything treats them as characters. The break and one space or tab go; in the tab case the space
// before the break belongs to the value and stays.
TEST(IcalLesen, UnfoldsLinesAlsoInsideAUtf8Character) {
  struct Fall {
    const char* name;
    std::string text;
  };
  const Fall faelle[] = {
      {"CRLF", Kal("SUMMARY:Zahnarzt M\xC3\r\n \xBCller\r\n")},
      {"LF", Kal("SUMMARY:Zahnarzt M\xC3\n \xBCller\n", "\n")},
      {"Tab", Kal("SUMMARY:Zahnarzt \r\n\tM\xC3\xBCller\r\n")},
      {"BOM", "\xEF\xBB\xBF" + Kal("SUMMARY:Zahnarzt M\xC3\xBCller\r\n")},
  };
  for (const Fall& f : faelle) {
    CIcalDatei d;
    ASSERT_TRUE(LeseIcal(f.text, d)) << f.name << d.Fehler;
    const CIcalEigenschaft* s = Einziges(d).Finde("SUMMARY");
    ASSERT_NE(s, nullptr) << f.name;
    EXPECT_EQ(s->Wert, "Zahnarzt M\xC3\xBCller") << f.name;
  }
}

TEST(IcalLesen, ParametersQuotedAndNamesInAnyCase) {
  CIcalDatei d;
  // Inside quotes, semicolon and colon separate nothing, and the quotes themselves are dropped.
  // Several values of one parameter come back joined by commas.
  ASSERT_TRUE(LeseIcal(Kal("dtStart;tzid=\"Europe/Berlin; Sommer:Zeit\";X-A=a,\"b:c\":20270105T090000\r\n"), d));
  const CIcalEigenschaft* e = Einziges(d).Finde("DTSTART");
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->Param("TZID"), nullptr);
  EXPECT_EQ(*e->Param("TZID"), "Europe/Berlin; Sommer:Zeit");
  EXPECT_EQ(*e->Param("X-A"), "a,b:c");
  EXPECT_EQ(e->Wert, "20270105T090000");
  EXPECT_EQ(e->Zeile, 4);
}

TEST(IcalLesen, TextEscapesAndLists) {
  // \n and \N both mean a line break; an unknown escape such as \x keeps its backslash.
  EXPECT_EQ(IcalTextWert("a\\nb\\Nc\\,d\\;e\\\\f\\x"), "a\nb\nc,d;e\\f\\x");
  // Splits at bare commas before unescaping, so "Reise\, privat" stays one item, and the empty
  // item between two commas is kept.
  const std::vector<std::string> liste = IcalTextListe("Arbeit,Reise\\, privat,,x\\\\");
  EXPECT_EQ(liste, (std::vector<std::string>{"Arbeit", "Reise, privat", "", "x\\"}));
  // CRLF and a lone LF both become \n, so a text with CRLF would come back with LF.
  EXPECT_EQ(IcalTextEscape("a;b,c\\d\r\ne\nf"), "a\\;b\\,c\\\\d\\ne\\nf");
  EXPECT_EQ(IcalTextWert(IcalTextEscape("Ein; Text, mit \\ allem\n")), "Ein; Text, mit \\ allem\n");
}

TEST(IcalLesen, UnknownComponentsAndPropertiesAreKeptForTheCallerToSkip) {
  CIcalDatei d;
  ASSERT_TRUE(LeseIcal(Kal("X-FOO;BAR=1:baz\r\nBEGIN:X-THING\r\nA:b\r\nEND:X-THING\r\nSUMMARY:x\r\n"), d));
  const CIcalKomponente& e = Einziges(d);
  EXPECT_TRUE(e.Fehler.empty());
  ASSERT_EQ(e.Kinder.size(), 1u);
  EXPECT_EQ(e.Kinder[0].Name, "X-THING");
  // SUMMARY follows END:X-THING, so finding it shows that the reader returned to the enclosing
  // event.
  EXPECT_NE(e.Finde("SUMMARY"), nullptr);
}

// Each damaged text: the entry it breaks is kept with a message naming the
// line and nothing else of it; the entries around it are whole.
TEST(IcalLesen, ABrokenComponentLosesItsContentOnly) {
  struct Fall {
    const char* name;
    std::string kaputt;
    const char* meldung;
  };
  const std::string lang(kIcalMaxZeile + 10, 'x');
  const Fall faelle[] = {
      {"keine Zeile", "SUMMARY:b\r\nkein Doppelpunkt\r\n", "Zeile 8: Die Zeile ist keine gültige iCalendar-Zeile."},
      {"falsches END", "BEGIN:VALARM\r\nEND:VTODO\r\n", "Zeile 8: END:VTODO passt nicht zu BEGIN:VALARM aus Zeile 7."},
      {"zu lang", "SUMMARY:" + lang + "\r\n", "Zeile 7: Die Zeile ist zu lang."},
      {"Anführung offen", "DTSTART;TZID=\"Europe:20270101\r\n", "Zeile 7: Die Zeile ist keine gültige"},
      {"Binärdaten", std::string("\x01\x02\xFF\x00garbage\r\n", 13), "Zeile 7: Die Zeile ist keine gültige"},
  };
  for (const Fall& f : faelle) {
    const std::string text = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:a\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nSUMMARY:b\r\n" +
                             f.kaputt + "END:VEVENT\r\nBEGIN:VEVENT\r\nSUMMARY:c\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    CIcalDatei d;
    ASSERT_TRUE(LeseIcal(text, d)) << f.name;
    ASSERT_EQ(d.Kalender.size(), 1u) << f.name;
    const auto& k = d.Kalender[0].Kinder;
    ASSERT_EQ(k.size(), 3u) << f.name;
    EXPECT_TRUE(k[0].Fehler.empty()) << f.name;
    // rfind from position 0 tests for a prefix, so meldung may hold just the start of the message.
    EXPECT_EQ(k[1].Fehler.rfind(f.meldung, 0), 0u) << f.name << ": " << k[1].Fehler;
    EXPECT_TRUE(k[1].Eigenschaften.empty() && k[1].Kinder.empty()) << f.name;
    EXPECT_TRUE(k[2].Fehler.empty()) << f.name;
    ASSERT_NE(k[2].Finde("SUMMARY"), nullptr) << f.name;
    EXPECT_EQ(k[2].Finde("SUMMARY")->Wert, "c") << f.name;
  }
}

TEST(IcalLesen, HostileTextsEndWithAMessage) {
  // The same object is passed to each call, so LeseIcal has to discard the previous result; the
  // child counts below go from 2 back to 1.
  CIcalDatei d;
  EXPECT_FALSE(LeseIcal("", d));
  EXPECT_FALSE(LeseIcal(std::string(1000, '\0'), d));
  EXPECT_FALSE(d.Fehler.empty());
  EXPECT_FALSE(LeseIcal("SUMMARY:kein Kalender\r\n", d));

  // Endless folding: one line beyond the bound.
  std::string falten = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:";
  // Each physical line is short, but the joined value exceeds the bound: for a bound of 6400 it
  // would be 110 pieces of 70, or 7700 characters.
  for (size_t i = 0; i < kIcalMaxZeile / 64 + 10; ++i) falten += std::string(70, 'y') + "\r\n ";
  falten += "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  ASSERT_TRUE(LeseIcal(falten, d));
  ASSERT_EQ(d.Kalender[0].Kinder.size(), 1u);
  EXPECT_NE(d.Kalender[0].Kinder[0].Fehler.find("zu lang"), std::string::npos);

  // Deep nesting.
  std::string tief = "BEGIN:VCALENDAR\r\n";
  for (int i = 0; i < 1000; ++i) tief += "BEGIN:X\r\n";
  // The levels too deep to keep must still be matched with their END lines, or the event after
  // them would not land beside X in the calendar.
  for (int i = 0; i < 1000; ++i) tief += "END:X\r\n";
  tief += "BEGIN:VEVENT\r\nSUMMARY:danach\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  ASSERT_TRUE(LeseIcal(tief, d));
  ASSERT_EQ(d.Kalender[0].Kinder.size(), 2u);
  EXPECT_NE(d.Kalender[0].Kinder[0].Fehler.find("zu tief"), std::string::npos);
  EXPECT_TRUE(d.Kalender[0].Kinder[1].Fehler.empty());

  // Cut off in the middle of an entry.
  ASSERT_TRUE(LeseIcal("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:x\r\n", d));
  ASSERT_EQ(d.Kalender[0].Kinder.size(), 1u);
  EXPECT_EQ(d.Kalender[0].Kinder[0].Fehler,
            "Zeile 3: Die Datei endet, bevor die Komponente VEVENT aus Zeile 2 endet.");
}

TEST(IcalSchreiben, FoldsAt75OctetsWithoutSplittingACharacter) {
  struct Fall {
    std::string wert;
  };
  std::string umlaute;
  for (int i = 0; i < 100; ++i) umlaute += "\xC3\xA4";  // ä
  // The name and colon take 8 octets. 67 letters fill a line to exactly 75 and must not leave an
  // empty continuation. With umlauts 67 octets remain, an odd number, so the break has to come at
  // 74; a leading "x" makes them fit 75 exactly.
  const Fall faelle[] = {{std::string(66, 'a')}, {std::string(67, 'a')}, {std::string(300, 'b')}, {umlaute},
                         {"x" + umlaute}, {"\xE2\x82\xAC" + umlaute + "\xF0\x9F\x98\x80"}};
  for (const Fall& f : faelle) {
    CIcalSchreiber w;
    w.Zeile("SUMMARY", f.wert);
    const std::string& t = w.Text();
    size_t start = 0;
    std::string entfaltet;
    while (start < t.size()) {
      const size_t end = t.find("\r\n", start);
      ASSERT_NE(end, std::string::npos);
      const std::string zeile = t.substr(start, end - start);
      EXPECT_LE(zeile.size(), 75u);
      if (start > 0) {
        ASSERT_EQ(zeile[0], ' ');
        EXPECT_GT(zeile.size(), 1u) << "empty continuation";
        // In UTF-8 a byte of the form 10xxxxxx continues a character, so none may follow the
        // fold's space.
        EXPECT_NE(static_cast<unsigned char>(zeile[1]) & 0xC0, 0x80u) << "split character";
      }
      // Drops the space that marks a continuation, which is not part of the value.
      entfaltet += start > 0 ? zeile.substr(1) : zeile;
      start = end + 2;
    }
    EXPECT_EQ(entfaltet, "SUMMARY:" + f.wert);
    CIcalDatei d;
    ASSERT_TRUE(LeseIcal("BEGIN:VCALENDAR\r\n" + t + "END:VCALENDAR\r\n", d));
    ASSERT_EQ(d.Kalender[0].Eigenschaften.size(), 1u);
    EXPECT_EQ(d.Kalender[0].Eigenschaften[0].Wert, f.wert);
  }
}

TEST(IcalSchreiben, QuotesParameterValuesOnlyWhenNeeded) {
  EXPECT_EQ(CIcalSchreiber::ParamWert("Europe/Berlin"), "Europe/Berlin");
  // Colon and comma would end or divide the value on reading, hence the quotes; a slash needs
  // none.
  EXPECT_EQ(CIcalSchreiber::ParamWert("(UTC+01:00) Amsterdam, Berlin"), "\"(UTC+01:00) Amsterdam, Berlin\"");
}

}  // namespace
