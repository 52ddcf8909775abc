#pragma once
// Busy-day counters of one year: how many appointments and special days
// fall on each day. The small month calendar marks the days above 0.
#include "calendar/datum.h"

class CAusnahmen;
class CSpezialDay;
class CTermin;

class CTagesBelegung {
 public:
  CTagesBelegung() { Clear(0); }

  // All counters 0, the year set.
  void Clear(int year);
  int GetYear() const { return year_; }

  // +1 for every day of the inclusive range that lies in the table's year.
  void AddRange(const CDatum& first, const CDatum& last);
  // -1 for every such day whose counter is above 0.
  void RemoveRange(const CDatum& first, const CDatum& last);
  // 0 for a day or month out of range.
  int GetCount(int day, int month) const;

  // One appointment's dates (nothing for one without both dates; every
  // occurrence of a series, without its exceptions) and one special day's
  // day in the table's year (nothing before the year of its date), counted
  // as Fill counts them. After a series changed, Fill again: only Fill
  // leaves out deleted and replaced occurrences.
  void AddTermin(const CTermin& termin);
  void RemoveTermin(const CTermin& termin);
  void AddSpezialDay(const CSpezialDay& tag);
  void RemoveSpezialDay(const CSpezialDay& tag);

  // Clear, then one pass over the appointments (every range that touches
  // the year) and one over the special days (their day in the year, from the
  // year of their date on). Birthdays and holidays are not counted.
  void Fill(int year);

 private:
  void CountTermin(const CTermin& termin, const CAusnahmen* ausnahmen, bool add);
  template <typename F>
  void ForEachDay(const CDatum& first, const CDatum& last, F visit);

  int year_ = 0;
  int counts_[12][31] = {};
};
