#include "bench/series_data.h"

#include "calendar/serie.h"

void MakeSeries(CTermin& t, int i, const CDatum& heute) {
  if (i % 20 != 0) return;
  CSerienRegel regel;
  switch ((i / 20) % 4) {
    case 0:  // every week for a year
      regel.Frequenz = SerienFrequenz::kWoechentlich;
      regel.Bis = t.Beginn;
      regel.Bis.AddPeriod(0, 0, 1);
      break;
    case 1:  // a monthly payment, twelve times
      regel.Frequenz = SerienFrequenz::kMonatlich;
      regel.Anzahl = 12;
      break;
    case 2:  // a yearly check-up without end
      regel.Frequenz = SerienFrequenz::kJaehrlich;
      break;
    default:  // every third day, thirty times
      regel.Frequenz = SerienFrequenz::kTaeglich;
      regel.Intervall = 3;
      regel.Anzahl = 30;
      break;
  }
  // Done is kept per occurrence, never on the series record.
  t.Erledigt = 0;
  SetzeSerie(t, regel, heute);
}
