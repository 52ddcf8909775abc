#pragma once
// What the last synchronisation with a CalDAV calendar left: the calendar,
// its sync token and per item href, ETag, UID, the entry it became, the
// fingerprint of that entry then and the server's text then. Kept in
// "caldav.dat" in the data folder (layout in docs/caldav.md), written whole
// and moved over the old file, so a failure leaves the last good state.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"

struct CSyncObjekt {
  std::string Href;
  std::string Etag;
  std::string Uid;
  int Art = -1;  // CIcsUid::Art; -1: no entry here (not taken over)
  int32_t Nummer = 0;
  std::string Fingerabdruck;  // of the entry after the last sync; empty: none
  std::string Text;           // the server's text then
};

struct CSyncStand {
  std::string Url;    // the calendar
  std::string Token;  // empty: none yet
  std::vector<CSyncObjekt> Objekte;
};

constexpr const char* kSyncStandDatei = "caldav.dat";

// The state as text, and back. False (with a German message) when the text
// is not a state file; a missing file is an empty state.
std::string SchreibeSyncStand(const CSyncStand& stand);
bool LeseSyncStand(const std::string& text, CSyncStand& stand, std::string& fehler);

bool LadeSyncStand(CSyncStand& stand, std::string& fehler);
bool SpeichereSyncStand(const CSyncStand& stand, std::string& fehler);

// One synchronisation of the data folder at a time, between programs too:
// a lock on "caldav.sperre" in the data folder, tried for `sekunden`.
class CSyncSperre {
 public:
  bool Nimm(int sekunden);
  ~CSyncSperre();

 private:
  platform::File datei_;
  bool gesperrt_ = false;
};
