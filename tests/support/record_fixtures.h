#pragma once
// Entries written into the data folder the way the program stores them, and
// read back, for the tests that start from stored entries. A field left out
// keeps the record's default from Init (a task then shows from today).
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calendar/aufgabe.h"
#include "calendar/datum.h"
#include "calendar/serien_regel.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "storage/record_file.h"

struct TerminFields {
  CDatum beginn = CDatum();
  CDatum ende = CDatum();
  std::string text = std::string();
  CZeit von = CZeit();
  CZeit bis = CZeit();
  int ganztags = 0;
  int erledigt = 0;
  int gruppe = 0;
  int symbol = -1;
  CDatum erinnerung = CDatum();
  CZeit erinnerungZeit = CZeit();
};

struct AufgabeFields {
  std::string name = std::string();
  std::optional<CDatum> ab = std::nullopt;  // none: from today, as Init sets it
  CDatum bis = CDatum();
  int wichtig = 0;
  int erledigt = 0;
  std::string notiz = std::string();
};

struct SpezialDayFields {
  std::string name = std::string();
  CDatum datum = CDatum();
  int typ = CSpezialDay::kGeburtstag;
  CDatum erinnerung = CDatum();
};

// Each appends one record; the slot it went to.
int AddTermin(const TerminFields& fields);
// An appointment with a repeat rule, set as the appointment dialog sets it
// (the start moves to the first occurrence).
int AddSerie(const TerminFields& fields, const CSerienRegel& regel);
int AddAufgabe(const AufgabeFields& fields);
int AddSpezialDay(const SpezialDayFields& fields);

// The record in a slot (a failed read is reported).
template <class Record>
Record ReadStored(int slot) {
  Record record;
  EXPECT_TRUE(record.ReadAt(slot)) << "slot " << slot;
  return record;
}
inline CTermin ReadTermin(int slot) { return ReadStored<CTermin>(slot); }
inline CAufgabe ReadAufgabe(int slot) { return ReadStored<CAufgabe>(slot); }
inline CSpezialDay ReadSpezialDay(int slot) { return ReadStored<CSpezialDay>(slot); }

// Frees a slot as another program would.
template <class Record>
void FreeSlot(int slot) {
  Record record;
  ASSERT_TRUE(record.ReadAt(slot));
  record.Belegt = 0;
  ASSERT_TRUE(record.WriteRecord());
}

// The used records of a file by stable number, as raw bytes: two of them
// are equal when the file holds the same entries, wherever they lie.
using StoredRecords = std::map<int32_t, std::vector<uint8_t>>;
StoredRecords StoredByNumber(CRecordFile& file);

// Shows these holidays (CFeiertage indexes) and no other.
void ShowHolidays(std::initializer_list<int> shown);

// "hh:mm" of a time, "--" for none.
std::string Hm(const CZeit& time);
