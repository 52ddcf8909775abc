#pragma once
// What the iCalendar import and export share: names of our own properties
// and the UIDs the export makes up for entries that never had one.
#include <cstdint>
#include <string>

class CIcsUids;

// Done on an appointment (VEVENT has no STATUS for it).
constexpr const char* kIcsErledigt = "X-LUMIDAR-ERLEDIGT";
constexpr const char* kIcsProdId = "-//Lumidar//Lumidar Kalender//DE";

// The data folder's own mark in made-up UIDs, so an export imported into
// the same folder finds its entries again and one imported elsewhere does
// not take another folder's entries for its own. Made and stored in the
// UID file on first use when `anlegen`; empty when there is none.
std::string IcsOrdnerKennung(CIcsUids& uids, bool anlegen);

// "lumidar-<art>-<nummer>-<ordner>@lumidar".
std::string IcsEigeneUid(int art, int32_t nummer, const std::string& ordner);
// False when the UID is not one of ours for this folder.
bool LeseEigeneUid(const std::string& uid, const std::string& ordner, int& art, int32_t& nummer);
