// One stored slot of the CTermin file, decoded and repaired.
#include <string>

#include "calendar/serie.h"
#include "calendar/serien_regel.h"
#include "calendar/termin.h"
#include "fuzz/fuzz_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckRecord<CTermin>(data, size, false,
      [](CTermin& r) {
        for (const CDatum* d : {&r.Erstellt, &r.Beginn, &r.Ende, &r.Erinnerung}) fuzz::CheckDatum(*d);
        for (const CZeit* t : {&r.BeginnZeit, &r.EndeZeit, &r.ErinnerungZeit}) fuzz::CheckZeit(*t);
        fuzz::CheckZeit(r.GetBeginnZeit());
        fuzz::CheckZeit(r.GetEndeZeit());
        fuzz::CheckTextRoundTrip([&] { return r.GetText(); }, [&](const std::string& s) { r.SetText(s); });
        FUZZ_CHECK(r.IsValid());
        CSerienDaten d;
        if (LeseSerie(r, d)) {
          // What reads as a rule is a valid one, says so in words and text,
          // and its occurrences run forward from the start and end by 2100.
          FUZZ_CHECK(PruefeRegel(d.Regel) == SerienFehler::kKeiner);
          FUZZ_CHECK(!RegelZusammenfassung(d.Regel, r.Beginn).empty());
          CSerienRegel back;
          const SerienFehler text = RegelAusRRule(RegelAlsRRule(d.Regel), r.Beginn, back);
          // Without a start the reader cannot ask for an occurrence.
          if (!r.Beginn.IsEmpty() && NaechstesVorkommen(d.Regel, r.Beginn).IsEmpty()) {
            FUZZ_CHECK(text == SerienFehler::kKeinVorkommen);
          } else {
            FUZZ_CHECK(text == SerienFehler::kKeiner);
            FUZZ_CHECK(back == d.Regel);
          }
          CDatum last;
          int n = 0;
          ForEachVorkommen(d.Regel, r.Beginn, CDatum(), CDatum(), [&](const CDatum& o) {
            FUZZ_CHECK(!o.IsEmpty() && o.IsStorable() && !(o < r.Beginn));
            FUZZ_CHECK(last.IsEmpty() || last < o);
            last = o;
            return ++n < 200;
          });
          CTermin shown = r;
          if (!last.IsEmpty()) shown = TerminAmVorkommen(r, d, last, nullptr);
          FUZZ_CHECK(shown.Beginn == (last.IsEmpty() ? r.Beginn : last));
        }
      });
  return 0;
}
