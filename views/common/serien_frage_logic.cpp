/*
 * Decides which scopes the question on a series offers and builds what the dialog edits for the
 * chosen one.
 */
#include "views/common/serien_frage_logic.h"

std::vector<SerienUmfang> SerienAntworten(SerienAktion aktion) {
  if (aktion == SerienAktion::kErledigen) return {SerienUmfang::kNurDieser, SerienUmfang::kAlle};
  return {SerienUmfang::kNurDieser, SerienUmfang::kAlle, SerienUmfang::kDieserUndFolgende};
}

SerienBearbeitung SerienBearbeitungFuer(SerienUmfang umfang, const CTermin& serie, const CSerienDaten& daten,
                                        const CDatum& vorkommen, const CSerienAusnahme* ausnahme) {
  SerienBearbeitung b;
  if (umfang == SerienUmfang::kAlle) {
    b.termin = SerieZumBearbeiten(serie);
    return b;
  }
  // Only this path uses daten, vorkommen and ausnahme; the whole series needs none of them.
  b.termin = TerminAmVorkommen(serie, daten, vorkommen, ausnahme);
  b.regelAenderbar = umfang != SerienUmfang::kNurDieser;
  return b;
}
