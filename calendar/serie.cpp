/*
 * Stores the exceptions of recurring appointments, expands series into occurrences, and changes,
 * deletes or marks one occurrence, it and the following ones, or the whole series. A series is one
 * appointment record carrying its rule; exceptions are separate records found by series number and
 * date, which can hide an occurrence, name its replacement or override its done state. Reading
 * walks the appointment file and applies the exceptions to copies. Changes read the series first
 * and then write appointments and exceptions one after the other, so the order of the writes, and
 * what is taken back when one fails, matters. The series stores the reminder of a single
 * occurrence, which is moved on as occurrences pass or are hidden.
 */
#include "calendar/serie.h"

#include <cstring>
#include <vector>

#include "calendar/data_files.h"
#include "calendar/record_fields.h"
#include "calendar/slot_filter.h"
#include "platform/file.h"
#include "storage/record_buffer.h"
#include "storage/record_file.h"

// Exceptions.

void CSerienAusnahme::Init() {
  CKeyedRecord::Init();
  Serie = 0;
  Datum.Clear();
  Geloescht = 0;
  Erledigt = kWieSerie;
  Ersatz = 0;
  std::memset(Reserved, 0, sizeof Reserved);
}

// The order and width of these calls are the stored layout of an exception; reordering them would
// misread existing files.
void CSerienAusnahme::Exchange(CRecordBuffer& buffer) {
  CKeyedRecord::Exchange(buffer);
  buffer.Int32(Serie);
  ExchangeDatum(buffer, Datum);
  buffer.Int8(Geloescht);
  buffer.Int8(Erledigt);
  buffer.Int32(Ersatz);
  buffer.Bytes(Reserved, sizeof Reserved);
}

// A free slot needs neither series nor date, but its other fields must still be in range. The
// range test on Erledigt needs kWieSerie to stay the lowest value and kOffen the highest.
bool CSerienAusnahme::IsValid() const {
  return CKeyedRecord::IsValid() && (Belegt == 0 || (Serie > 0 && !Datum.IsEmpty())) && (Geloescht == 0 || Geloescht == 1) &&
         Erledigt >= kWieSerie && Erledigt <= kOffen && Ersatz >= 0;
}

bool CSerienAusnahme::Repair() {
  if (!CKeyedRecord::Repair()) return false;
  // Without its series or date an exception names nothing: the slot is freed.
  if (Belegt != 0 && (Serie <= 0 || Datum.IsEmpty())) Belegt = 0;
  // Unlike a missing series or date, a bad value here is replaced by a usable one and the
  // exception is kept.
  if (Geloescht != 0) Geloescht = 1;
  if (Erledigt < kWieSerie || Erledigt > kOffen) Erledigt = kWieSerie;
  if (Ersatz < 0) Ersatz = 0;
  return true;
}

CRecordFile* CSerienAusnahme::GetFile() const { return &AusnahmenFile(); }

bool CAusnahmen::Load() {
  map_.clear();
  // Most data folders have no exceptions; the file is made by the first.
  if (!platform::FileExists(AusnahmenFile().GetFilePath())) return true;
  CSerienAusnahme a;
  CRecordPass pass(AusnahmenFile());
  while (pass.Next(a)) {
    // The key sorts by series first and by packed date second, which HasSerie depends on.
    auto [it, added] = map_.emplace(std::make_pair(a.Serie, a.Datum.Pack()), a);
    if (added) continue;
    // Two programs may each have added one for the same occurrence: both
    // count.
    CSerienAusnahme& e = it->second;
    // A deletion in either record holds, the explicit done state read last wins, and the first
    // replacement found stays. One record deleting the occurrence and another marking it done thus
    // give an exception with both.
    e.Geloescht |= a.Geloescht;
    if (a.Erledigt != CSerienAusnahme::kWieSerie) e.Erledigt = a.Erledigt;
    if (e.Ersatz == 0) e.Ersatz = a.Ersatz;
  }
  // After a failed pass the map still holds what was read up to then, so callers that must not act
  // on a partial list have to check the result.
  return !pass.Failed();
}

const CSerienAusnahme* CAusnahmen::Find(int32_t serie, const CDatum& date) const {
  if (map_.empty()) return nullptr;
  const auto it = map_.find({serie, date.Pack()});
  return it == map_.end() ? nullptr : &it->second;
}

bool CAusnahmen::HasSerie(int32_t serie) const {
  // Zero is the lowest packed date, so the first key not below this one belongs to the series if
  // it has any exception at all.
  const auto it = map_.lower_bound({serie, 0u});
  return it != map_.end() && it->first.first == serie;
}

// Occurrences.

bool VorkommenErledigt(const CSerienDaten& daten, const CSerienAusnahme* ausnahme, const CDatum& vorkommen) {
  // An explicit answer for the single occurrence beats the series' ErledigtBis, which includes its
  // own day.
  if (ausnahme && ausnahme->Erledigt == CSerienAusnahme::kErledigt) return true;
  if (ausnahme && ausnahme->Erledigt == CSerienAusnahme::kOffen) return false;
  return !daten.ErledigtBis.IsEmpty() && vorkommen <= daten.ErledigtBis;
}

namespace {

// Stands for the end of a series without limit, and caps dates that adding days would push out of
// the storable range.
CDatum LastDay() { return CDatum(31, 12, 2100); }

// Days from the first to the last day of one occurrence.
int Dauer(const CTermin& t) {
  // From 3 to 5 March gives 2 and a one-day entry gives 0; an end before the start also counts as
  // 0.
  const int days = t.Ende.DaysSince(t.Beginn);
  return days > 0 ? days : 0;
}

CDatum Plus(CDatum d, int days) {
  d.AddDays(days);
  if (!d.IsStorable()) return LastDay();
  return d;
}

}  // namespace

CTermin TerminAmVorkommen(const CTermin& serie, const CSerienDaten& daten, const CDatum& vorkommen,
                          const CSerienAusnahme* ausnahme) {
  // The copy keeps the number and all other fields of the series; just the dates, the done state
  // and the reminder are fitted to the occurrence.
  CTermin t = serie;
  t.Beginn = vorkommen;
  t.Ende = Plus(vorkommen, Dauer(serie));
  t.Erledigt = VorkommenErledigt(daten, ausnahme, vorkommen) ? 1 : 0;
  // The stored reminder belongs to one occurrence; the others show theirs
  // by the same lead while the reminder runs and has not passed them.
  if (daten.ErinnerungVorkommen != vorkommen) {
    // With the reminder at the occurrence of 10 March and a lead of 2 days, the one on 17 March
    // shows 15 March, while the one on 3 March shows none.
    if (!daten.ErinnerungVorkommen.IsEmpty() && vorkommen > daten.ErinnerungVorkommen) {
      t.Erinnerung = vorkommen;
      t.Erinnerung.SubtractDays(daten.ErinnerungTage);
    } else {
      t.Erinnerung.Clear();
      t.ErinnerungZeit.SetNone();
    }
  }
  return t;
}

namespace {

// Ordinary appointments once, series by their occurrences; `ausnahmen` is
// asked only once a series shows up.
template <class GetAusnahmen>
void Expand(const CDatum& first, const CDatum& last, GetAusnahmen&& ausnahmen, const VorkommenFn& f) {
  // An empty bound reports nothing; it does not mean an open range.
  if (first.IsEmpty() || last.IsEmpty()) return;
  CTermin termin;
  CSerienDaten daten;
  CRecordPass pass(TerminFile());
  while (pass.NextIf(termin, TerminSpanFilter::Days(first, last))) {
    if (termin.Beginn.IsEmpty() || termin.Ende.IsEmpty()) continue;
    // Taken from the record as read, so all occurrences of a series are reported with the same
    // value.
    const uint64_t stand = pass.StandOf(termin);
    if (!LeseSerie(termin, daten)) {
      if (termin.Beginn <= last && termin.Ende >= first) f(termin, CVorkommen{}, stand);
      continue;
    }
    const CAusnahmen& a = ausnahmen();
    // An occurrence that starts before the range may still reach into it.
    CDatum von = first;
    // With three-day occurrences (Dauer 2) and a range from 10 March, the search starts on 8
    // March, since an occurrence starting then ends on the 10th.
    von.SubtractDays(Dauer(termin));
    if (von < termin.Beginn) von = termin.Beginn;
    ForEachVorkommen(daten.Regel, termin.Beginn, von, last, [&](const CDatum& date) {
      const CSerienAusnahme* ausnahme = a.Find(termin.Nummer, date);
      // Returning true continues the walk, so a hidden occurrence is passed over and later ones
      // are still reported.
      if (ausnahme && ausnahme->Verbirgt()) return true;
      f(TerminAmVorkommen(termin, daten, date, ausnahme), CVorkommen{date}, stand);
      return true;
    });
  }
}

}  // namespace

void ForEachTerminVorkommen(const CDatum& first, const CDatum& last, const CAusnahmen& ausnahmen,
                            const VorkommenFn& f) {
  Expand(first, last, [&]() -> const CAusnahmen& { return ausnahmen; }, f);
}

void ForEachTerminVorkommen(const CDatum& first, const CDatum& last, const VorkommenFn& f) {
  CAusnahmen ausnahmen;
  bool loaded = false;
  Expand(first, last, [&]() -> const CAusnahmen& {
    // The flag keeps further series in the same pass from reading the exception file again.
    if (!loaded) ausnahmen.Load();
    loaded = true;
    return ausnahmen;
  }, f);
}

// Setting a rule.

CDatum BerechneSerienEnde(const CTermin& termin, const CSerienRegel& regel) {
  // The result is the last day of the last occurrence, not its start: a three-day occurrence
  // starting on 20 March gives 22 March. A rule that yields no occurrence leaves the end of the
  // appointment itself.
  if (regel.Bis.IsEmpty() && regel.Anzahl == 0) return LastDay();
  const CDatum letztes = LetztesVorkommen(regel, termin.Beginn);
  if (letztes.IsEmpty()) return termin.Ende;
  return Plus(letztes, Dauer(termin));
}

namespace {

// The reminder runs from the first occurrence on or after `ab` whose
// occurrence is not hidden; none left ends it.
void StarteErinnerung(CTermin& t, CSerienDaten& daten, const CDatum& ab, const CAusnahmen* ausnahmen) {
  CDatum o;
  ForEachVorkommen(daten.Regel, t.Beginn, ab, CDatum(), [&](const CDatum& date) {
    const CSerienAusnahme* a = ausnahmen ? ausnahmen->Find(t.Nummer, date) : nullptr;
    if (a && a->Verbirgt()) return true;
    o = date;
    // Returning false stops the walk at the first occurrence that is shown.
    return false;
  });
  daten.ErinnerungVorkommen = o;
  if (o.IsEmpty()) {
    // The time goes together with the date, so an ended reminder leaves nothing behind in the
    // record.
    t.Erinnerung.Clear();
    t.ErinnerungZeit.SetNone();
    return;
  }
  t.Erinnerung = o;
  t.Erinnerung.SubtractDays(daten.ErinnerungTage);
  // A lead that would reach before the storable range puts the reminder on the occurrence itself.
  if (!t.Erinnerung.IsStorable()) t.Erinnerung = o;
}

}  // namespace

bool SetzeSerie(CTermin& termin, const CSerienRegel& regel, const CDatum& heute) {
  CSerienDaten daten;
  const bool war = LeseSerie(termin, daten);
  if (!regel.IsSet()) {
    // An unset rule turns a series back into an ordinary appointment. Its exceptions are not
    // touched here.
    if (war) SchreibeSerie(termin, CSerienDaten{});
    return true;
  }
  if (PruefeRegel(regel) != SerienFehler::kKeiner || termin.Beginn.IsEmpty()) return false;
  // The typed start need not fit the rule, so the series begins at the date found here. A rule
  // without one is refused, with `termin` unchanged.
  const CDatum first = NaechstesVorkommen(regel, termin.Beginn);
  if (first.IsEmpty()) return false;

  // The lead is what the user set against the start as typed.
  const bool erinnern = !termin.Erinnerung.IsEmpty();
  // Lead and length are measured before the start moves: typed for 5 March with a reminder on 3
  // March, the lead stays 2 even if the series starts on 9 March.
  const int vorlauf = erinnern ? termin.Beginn.DaysSince(termin.Erinnerung) : 0;
  const int dauer = Dauer(termin);
  CTermin t = termin;
  t.Beginn = first;
  t.Ende = Plus(first, dauer);
  // An appointment without an end gets occurrences of one day.
  if (t.Ende.IsEmpty() || termin.Ende.IsEmpty()) t.Ende = first;

  // Occurrences answered before stay answered when the series is edited.
  const CDatum beantwortetBis = war ? daten.ErinnerungVorkommen : CDatum();
  daten.Regel = regel;
  if (!war) daten.ErledigtBis.Clear();
  // Computed from `t`, whose start and end have already moved to the first occurrence.
  daten.SerienEnde = BerechneSerienEnde(t, regel);
  daten.ErinnerungTage = vorlauf;
  daten.ErinnerungVorkommen.Clear();
  if (erinnern) {
    CDatum ab = heute;
    if (ab.IsEmpty() || ab < first) ab = first;
    // The search begins at the latest of today, the first occurrence and the one the reminder had
    // reached: with 3 March, 10 March and 17 March it begins on the 17th.
    if (!beantwortetBis.IsEmpty() && beantwortetBis > ab) ab = beantwortetBis;
    CAusnahmen ausnahmen;
    // An appointment that was no series before, or has no number yet, has no exceptions to look
    // up.
    if (war && t.Nummer > 0) ausnahmen.Load();
    StarteErinnerung(t, daten, ab, &ausnahmen);
  }
  SchreibeSerie(t, daten);
  termin = t;
  return true;
}

CTermin SerieZumBearbeiten(const CTermin& serie) {
  CSerienDaten daten;
  if (!LeseSerie(serie, daten)) return serie;
  CTermin t = serie;
  if (!daten.ErinnerungVorkommen.IsEmpty()) {
    // Shows the reminder against the series' start, as SetzeSerie measures it. With a start on 3
    // March, a lead of 2 and the reminder running for 17 March, this gives 1 March, and saving
    // finds the lead 2 again. Passing the stored 15 March would give a lead of -12.
    t.Erinnerung = t.Beginn;
    t.Erinnerung.SubtractDays(daten.ErinnerungTage);
    if (!t.Erinnerung.IsStorable()) t.Erinnerung = t.Beginn;
  }
  return t;
}

// Changes.

namespace {

using Update = CRecordFile::Update;

// Adds or changes the exception of one occurrence.
bool SchreibeAusnahme(int32_t serie, const CDatum& date, const std::function<void(CSerienAusnahme&)>& change) {
  CAusnahmen all;
  // Without a full list an existing exception could be missed and a second one added for the same
  // occurrence.
  if (!all.Load()) return false;
  if (const CSerienAusnahme* found = all.Find(serie, date)) {
    CSerienAusnahme out;
    const auto update = [&](CRecord& r) {
      auto& a = static_cast<CSerienAusnahme&>(r);
      // The slot may have been freed or reused since Load, so the record is compared again before
      // it is changed.
      if (a.Belegt == 0 || a.Serie != serie || a.Datum != date) return false;
      change(a);
      return true;
    };
    const Update result = found->Nummer > 0 ? AusnahmenFile().UpdateNumber(found->Nummer, found->Dnr, out, update)
                                            : AusnahmenFile().UpdateAt(found->Dnr, out, update);
    if (result == Update::kWritten) return true;
    if (result == Update::kFailed) return false;
    // Gone meanwhile (another program's cleanup): added anew below.
  }
  CSerienAusnahme a;
  a.Init();
  a.Belegt = 1;
  a.Serie = serie;
  a.Datum = date;
  // The change starts from Init's neutral values, so fields it does not set have no effect on the
  // occurrence.
  change(a);
  return a.AddRecord();
}

// Every exception of the series from `ab` on (all for an empty date):
// `change` alters it and returns false to leave it. False when one could
// not be written.
bool AendereAusnahmen(int32_t serie, const CDatum& ab, const std::function<bool(CSerienAusnahme&)>& change) {
  if (!platform::FileExists(AusnahmenFile().GetFilePath())) return true;
  // The matches are collected before the first update, because `change` may free a record or give
  // it to another series while the selection still depends on both.
  std::vector<CSerienAusnahme> found;
  {
    CSerienAusnahme a;
    CRecordPass pass(AusnahmenFile());
    while (pass.Next(a))
      if (a.Serie == serie && (ab.IsEmpty() || a.Datum >= ab)) found.push_back(a);
    if (pass.Failed()) return false;
  }
  bool ok = true;
  for (const CSerienAusnahme& a : found) {
    CSerienAusnahme out;
    const Update result = AusnahmenFile().UpdateAt(a.Dnr, out, [&](CRecord& r) {
      auto& e = static_cast<CSerienAusnahme&>(r);
      // The update goes by slot, so number, series and date must still be those read in the pass.
      if (e.Belegt == 0 || e.Serie != serie || e.Nummer != a.Nummer || e.Datum != a.Datum) return false;
      return change(e);
    });
    // A declined update is no error: the record has changed or gone, or `change` chose to leave
    // it. After a failure the remaining exceptions are still tried.
    if (result == Update::kFailed) ok = false;
  }
  return ok;
}

void LoescheTermin(int32_t nummer) {
  if (nummer <= 0) return;
  CTermin out;
  TerminFile().UpdateNumber(nummer, -1, out, [](CRecord& r) {
    r.Belegt = 0;
    return true;
  });
}

}  // namespace

bool LoescheAusnahmen(int32_t serie, const CDatum& ab, bool mitErsatz) {
  std::vector<int32_t> ersatz;
  const bool ok = AendereAusnahmen(serie, ab, [&](CSerienAusnahme& a) {
    // Noted here and deleted after the loop, so the appointment file is not written from inside an
    // update of the exception file.
    if (a.Ersatz > 0) ersatz.push_back(a.Ersatz);
    a.Belegt = 0;
    return true;
  });
  if (mitErsatz)
    for (int32_t nummer : ersatz) LoescheTermin(nummer);
  return ok;
}

namespace {

CDatum TagDavor(CDatum d) {
  d.SubtractDays(1);
  return d;
}

// The series is cut to end the day before `vorkommen`; a reminder that had
// reached the cut ends.
bool KuerzeSerie(CTermin& t, const CDatum& vorkommen) {
  CSerienDaten d;
  if (!LeseSerie(t, d)) return false;
  d.Regel.Bis = TagDavor(vorkommen);
  // The end date replaces the count. A series of 10 cut before its fifth occurrence keeps four,
  // and a count left in place would be a second limit.
  d.Regel.Anzahl = 0;
  d.SerienEnde = BerechneSerienEnde(t, d.Regel);
  // The done mark may not reach past the new end.
  if (!d.ErledigtBis.IsEmpty() && d.ErledigtBis > d.SerienEnde) d.ErledigtBis = d.SerienEnde;
  if (!d.ErinnerungVorkommen.IsEmpty() && d.ErinnerungVorkommen >= vorkommen) {
    d.ErinnerungVorkommen.Clear();
    t.Erinnerung.Clear();
    t.ErinnerungZeit.SetNone();
  }
  SchreibeSerie(t, d);
  return true;
}

// When the running reminder belongs to `vorkommen`, it moves on to the next
// occurrence shown.
EintragStatus ErinnerungWeiter(const CEintragRef& ref, const CDatum& vorkommen) {
  CAusnahmen ausnahmen;
  // Has to follow the writing of the exception, so the occurrence just hidden is skipped in the
  // search for the next one.
  ausnahmen.Load();
  CTermin out;
  const EintragStatus status = AendereEintrag(TerminFile(), ref, out, [&](CRecord& r) {
    CTermin& t = static_cast<CTermin&>(r);
    CSerienDaten d;
    // Tested on the record being updated and not on an earlier copy, since the reminder may have
    // moved on in the meantime.
    if (!LeseSerie(t, d) || d.ErinnerungVorkommen != vorkommen) return false;
    CDatum ab = vorkommen;
    ab.AddDays(1);
    StarteErinnerung(t, d, ab, &ausnahmen);
    SchreibeSerie(t, d);
    return true;
  });
  // Declined means the reminder does not belong to this occurrence, so there was nothing to move.
  return status == EintragStatus::kAbgelehnt ? EintragStatus::kOk : status;
}

// A series as read at the start of a change. `daten` and `erstes` are meaningful only when the
// status is kOk.
struct GeleseneSerie {
  EintragStatus status = EintragStatus::kFehler;
  CTermin termin;
  CSerienDaten daten;
  CDatum erstes;
};

GeleseneSerie LeseSerieVon(const CEintragRef& ref) {
  GeleseneSerie s;
  s.status = LeseEintrag(TerminFile(), ref, s.termin);
  if (s.status != EintragStatus::kOk) return s;
  if (!LeseSerie(s.termin, s.daten)) {
    // The entry is still there but is no longer a series, so the caller's view of it is out of
    // date.
    s.status = EintragStatus::kGeaendert;
    return s;
  }
  s.erstes = NaechstesVorkommen(s.daten.Regel, s.termin.Beginn);
  return s;
}

EintragStatus LoescheSerie(const CEintragRef& ref, int32_t nummer) {
  CTermin out;
  const EintragStatus status = AendereEintrag(TerminFile(), ref, out, [](CRecord& r) {
    r.Belegt = 0;
    return true;
  });
  // The series goes first: if that is refused, its exceptions and their replacements are left as
  // they were.
  if (status == EintragStatus::kOk && !LoescheAusnahmen(nummer, CDatum(), true)) return EintragStatus::kFehler;
  return status;
}

}  // namespace

bool ErinnerungZumNaechsten(CTermin& serie, const CAusnahmen& ausnahmen, const CDatum& heute) {
  CSerienDaten d;
  if (!LeseSerie(serie, d) || d.ErinnerungVorkommen.IsEmpty()) return false;
  CDatum ab = d.ErinnerungVorkommen;
  ab.AddDays(1);
  // Occurrences already past are skipped: from 3 March in a weekly series, with today on 20 March,
  // the reminder moves to 24 March. The record is changed in memory; storing it is up to the
  // caller.
  if (!heute.IsEmpty() && heute > ab) ab = heute;
  StarteErinnerung(serie, d, ab, &ausnahmen);
  SchreibeSerie(serie, d);
  return true;
}

bool MarkiereVorkommen(int32_t serie, const CDatum& vorkommen, bool erledigt) {
  // Reopening writes kOffen and not kWieSerie, because ErledigtBis may cover the date and would
  // show it as done again.
  const int wert = erledigt ? CSerienAusnahme::kErledigt : CSerienAusnahme::kOffen;
  return SchreibeAusnahme(serie, vorkommen, [wert](CSerienAusnahme& a) { a.Erledigt = wert; });
}

EintragStatus AendereVorkommen(const CEintragRef& ref, const CDatum& vorkommen, SerienUmfang umfang,
                               const CTermin& neu, CTermin& out) {
  GeleseneSerie s = LeseSerieVon(ref);
  if (s.status != EintragStatus::kOk) return s.status;
  // From the first occurrence on, "this and following" is the whole series; cutting there would
  // leave a series without occurrences.
  if (umfang == SerienUmfang::kAlle || (umfang == SerienUmfang::kDieserUndFolgende && vorkommen <= s.erstes)) {
    return AendereEintrag(TerminFile(), ref, out, [&](CRecord& r) {
      CTermin& t = static_cast<CTermin&>(r);
      // `neu` overwrites the whole record, so slot and number are saved and put back. The
      // exceptions refer to the series by that number.
      const int slot = t.Dnr;
      const int32_t nummer = t.Nummer;
      t = neu;
      t.Dnr = slot;
      t.Nummer = nummer;
      t.Belegt = 1;
      return true;
    });
  }

  CTermin e = neu;
  e.Nummer = 0;
  e.Belegt = 1;
  if (umfang == SerienUmfang::kNurDieser) {
    // The replacement is an ordinary appointment, so it must not carry the rule along.
    SchreibeSerie(e, CSerienDaten{});
    if (!e.AddRecord()) return EintragStatus::kFehler;
    // The exception needs the replacement's number, so the replacement is added first. If the
    // exception cannot be written it is deleted again, or the occurrence would show twice.
    if (!SchreibeAusnahme(s.termin.Nummer, vorkommen, [&](CSerienAusnahme& a) {
          a.Geloescht = 0;
          a.Ersatz = e.Nummer;
        })) {
      LoescheTermin(e.Nummer);
      return EintragStatus::kFehler;
    }
    out = e;
    return ErinnerungWeiter(ref, vorkommen);
  }

  // This and the following: a COUNT left as the series had it counts on.
  CSerienDaten nd;
  if (LeseSerie(e, nd) && nd.Regel == s.daten.Regel && nd.Regel.Anzahl > 0) {
    int davor = 0;
    ForEachVorkommen(s.daten.Regel, s.termin.Beginn, CDatum(), TagDavor(vorkommen), [&](const CDatum&) {
      ++davor;
      return true;
    });
    CSerienRegel regel = nd.Regel;
    // With a count of 10 and a cut at the fifth occurrence, `davor` is 4 and the new series gets
    // 6. The floor is 1 because a count of 0 means no count.
    regel.Anzahl = nd.Regel.Anzahl > davor ? nd.Regel.Anzahl - davor : 1;
    CDatum heute;
    heute.SetToday();
    SetzeSerie(e, regel, heute);
  }
  // The new part is stored before the old series is cut, and removed if the cut fails, so the
  // later occurrences are not lost.
  if (!e.AddRecord()) return EintragStatus::kFehler;
  CTermin alt;
  const EintragStatus status = AendereEintrag(TerminFile(), ref, alt, [&](CRecord& r) {
    return KuerzeSerie(static_cast<CTermin&>(r), vorkommen);
  });
  if (status != EintragStatus::kOk) {
    LoescheTermin(e.Nummer);
    return status;
  }
  if (IstSerie(e)) {
    const int32_t neueNummer = e.Nummer;
    AendereAusnahmen(s.termin.Nummer, vorkommen, [neueNummer](CSerienAusnahme& a) {
      // Exceptions from the cut on follow their occurrences into the new series, so done marks,
      // deletions and replacements keep applying there.
      a.Serie = neueNummer;
      return true;
    });
  }
  out = e;
  return EintragStatus::kOk;
}

EintragStatus LoescheVorkommen(const CEintragRef& ref, const CDatum& vorkommen, SerienUmfang umfang) {
  GeleseneSerie s = LeseSerieVon(ref);
  if (s.status != EintragStatus::kOk) return s.status;
  if (umfang == SerienUmfang::kAlle || (umfang == SerienUmfang::kDieserUndFolgende && vorkommen <= s.erstes))
    return LoescheSerie(ref, s.termin.Nummer);
  if (umfang == SerienUmfang::kNurDieser) {
    // Just the deletion is set; an exception already there keeps its done state and replacement
    // number.
    if (!SchreibeAusnahme(s.termin.Nummer, vorkommen, [](CSerienAusnahme& a) { a.Geloescht = 1; }))
      return EintragStatus::kFehler;
    return ErinnerungWeiter(ref, vorkommen);
  }
  CTermin alt;
  const EintragStatus status = AendereEintrag(TerminFile(), ref, alt, [&](CRecord& r) {
    return KuerzeSerie(static_cast<CTermin&>(r), vorkommen);
  });
  // Unlike in AendereVorkommen no new series takes over, so exceptions from the cut on are deleted
  // together with their replacements.
  if (status == EintragStatus::kOk && !LoescheAusnahmen(s.termin.Nummer, vorkommen, true)) return EintragStatus::kFehler;
  return status;
}

EintragStatus ErledigeVorkommen(const CEintragRef& ref, const CDatum& vorkommen, SerienUmfang umfang,
                                bool erledigt) {
  GeleseneSerie s = LeseSerieVon(ref);
  if (s.status != EintragStatus::kOk) return s.status;
  // Any scope other than kAlle marks this one occurrence.
  if (umfang != SerienUmfang::kAlle)
    return MarkiereVorkommen(s.termin.Nummer, vorkommen, erledigt) ? EintragStatus::kOk : EintragStatus::kFehler;
  CTermin out;
  const EintragStatus status = AendereEintrag(TerminFile(), ref, out, [&](CRecord& r) {
    CTermin& t = static_cast<CTermin&>(r);
    CSerienDaten d;
    if (!LeseSerie(t, d)) return false;
    // SerienEnde lies on or after the start of the last occurrence, so it covers them all; the
    // empty date marks none as done.
    d.ErledigtBis = erledigt ? d.SerienEnde : CDatum();
    SchreibeSerie(t, d);
    return true;
  });
  if (status != EintragStatus::kOk) return status;
  // Single occurrences now follow the series again.
  const bool ok = AendereAusnahmen(s.termin.Nummer, CDatum(), [](CSerienAusnahme& a) {
    // Returning false leaves the record unwritten when it has nothing to reset.
    if (a.Erledigt == CSerienAusnahme::kWieSerie) return false;
    a.Erledigt = CSerienAusnahme::kWieSerie;
    return true;
  });
  return ok ? EintragStatus::kOk : EintragStatus::kFehler;
}
