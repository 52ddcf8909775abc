/*
 * Provides no transport: each call returns null and a message that says why.
 */
#include "tools/caldav_netz.h"

std::unique_ptr<ICaldavTransport> NeuerCaldavTransport(const std::string&, const std::string&, std::string& fehler) {
  fehler = "Dieses Begleitprogramm kann keinen Kalender-Server erreichen; der Abgleich läuft im Kalender selbst.";
  return nullptr;
}
