/*
 * Builds calendar records from plain field structs, appends them through the records' own
 * AddRecord and hands back the slot number, which the read helpers take. A failed write is
 * reported as a test failure but does not stop the test, so the returned slot means something only
 * when the write succeeded.
 */
#include "tests/support/record_fixtures.h"

#include <cstdio>

#include "calendar/feiertage.h"
#include "calendar/serie.h"
#include "storage/ini_profile.h"

namespace {

// Init runs first, then every field is copied, so one left out gets the default of TerminFields,
// such as symbol -1.
CTermin TerminAus(const TerminFields& fields) {
  CTermin termin;
  termin.Init();
  termin.Beginn = fields.beginn;
  termin.Ende = fields.ende;
  termin.BeginnZeit = fields.von;
  termin.EndeZeit = fields.bis;
  termin.SetText(fields.text);
  termin.Ganztags = fields.ganztags;
  termin.Erledigt = fields.erledigt;
  termin.Gruppe = fields.gruppe;
  termin.Symbol = fields.symbol;
  termin.Erinnerung = fields.erinnerung;
  termin.ErinnerungZeit = fields.erinnerungZeit;
  return termin;
}

}  // namespace

int AddTermin(const TerminFields& fields) {
  CTermin termin = TerminAus(fields);
  EXPECT_TRUE(termin.AddRecord()) << fields.text;
  return termin.Dnr;
}

int AddSerie(const TerminFields& fields, const CSerienRegel& regel) {
  CTermin termin = TerminAus(fields);
  CDatum heute;
  heute.SetToday();
  // Must come before AddRecord, so that the stored record already carries the rule and the moved
  // start.
  EXPECT_TRUE(SetzeSerie(termin, regel, heute)) << fields.text;
  EXPECT_TRUE(termin.AddRecord()) << fields.text;
  return termin.Dnr;
}

int AddAufgabe(const AufgabeFields& fields) {
  CAufgabe aufgabe;
  aufgabe.Init();
  aufgabe.SetName(fields.name);
  aufgabe.SetNotiz(fields.notiz);
  // Only a given date replaces the one Init has set.
  if (fields.ab) aufgabe.AnzeigenAb = *fields.ab;
  aufgabe.ErledigenBis = fields.bis;
  aufgabe.Wichtig = fields.wichtig;
  aufgabe.Erledigt = fields.erledigt;
  EXPECT_TRUE(aufgabe.AddRecord()) << fields.name;
  return aufgabe.Dnr;
}

int AddSpezialDay(const SpezialDayFields& fields) {
  CSpezialDay day;
  day.Init();
  day.SetName(fields.name);
  day.Datum = fields.datum;
  day.Typ = fields.typ;
  day.Erinnerung = fields.erinnerung;
  EXPECT_TRUE(day.AddRecord()) << fields.name;
  return day.Dnr;
}

void ShowHolidays(std::initializer_list<int> shown) {
  // All start at 0, so holidays not listed are written as hidden. Indexes must lie below kCount.
  int flags[CFeiertage::kCount] = {};
  for (int i : shown) flags[i] = 1;
  CIniProfile ini;
  ASSERT_TRUE(CFeiertage::WriteFlags(ini, flags));
}

std::string Hm(const CZeit& time) {
  if (time.IsNone()) return "--";
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", time.GetHour(), time.GetMinute());
  return buf;
}

StoredRecords StoredByNumber(CRecordFile& file) {
  StoredRecords out;
  CRecordPass pass(file);
  const uint8_t* slot = nullptr;
  int count = 0;
  const size_t size = static_cast<size_t>(file.GetRecordSize());
  // Each pass yields a block of count slots lying one record size apart. A first byte of 0 marks a
  // free slot, which is skipped.
  while ((count = pass.NextRaw(&slot)) > 0) {
    for (int i = 0; i < count; ++i, slot += size) {
      if (slot[0] != 0) out[CRecordFile::NummerOfSlot(slot)] = std::vector<uint8_t>(slot, slot + size);
    }
  }
  // A read error ends the loop just as the end of the file does; only this check tells them apart.
  EXPECT_FALSE(pass.Failed()) << file.GetFileName();
  return out;
}
