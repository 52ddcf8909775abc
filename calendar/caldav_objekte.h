#pragma once
// The calendar's entries as the items of a CalDAV calendar: one item per
// UID (a series with its changed occurrences is one item), a fingerprint
// that tells a local change, and the merge that sends a changed entry as the
// server's last text with only our own properties replaced, so what the
// calendar does not keep (LOCATION, ATTENDEE, ATTACH, a long DESCRIPTION)
// survives.
#include <cstdint>
#include <map>
#include <string>

struct CIcalKomponente;

struct CLokalesObjekt {
  std::string Komponenten;    // the VEVENTs or the VTODO, as iCalendar lines
  std::string Fingerabdruck;  // 16 hex digits over Komponenten without DTSTAMP
  int Art = -1;               // CIcsUid::Art of the entry; -1 unknown
  int32_t Nummer = 0;         // its stable number
  std::string Text;           // SUMMARY, for the report
};

struct CLokaleObjekte {
  std::map<std::string, CLokalesObjekt> NachUid;
  std::string Zonen;  // the VTIMEZONEs the export wrote
};

// Every appointment, task and special day, through the iCalendar export.
// False when a data file could not be read completely. UIDs of occurrences
// stored on their own ("uid#YYYYMMDD") are left out: they belong to a rule
// the calendar could not keep and stay the server's.
bool LeseLokaleObjekte(CLokaleObjekte& objekte);

// One item's text: a VCALENDAR with the zones and the components.
std::string ObjektText(const CLokaleObjekte& objekte, const CLokalesObjekt& objekt);

// The component as content lines (CRLF, folded); DTSTAMP left out when
// `ohneStempel`.
std::string KomponentenText(const CIcalKomponente& k, bool ohneStempel = false);

// The item to send for a changed entry: the server's last text `server` with
// the properties the calendar maps replaced by those of `lokal` (both whole
// VCALENDAR texts of one UID). When `server` cannot be read, `lokal`.
std::string MischeObjekt(const std::string& server, const std::string& lokal);

// The local version of an entry that was changed here and on the server, as
// a new item of its own: UID `neueUid`, texts starting "Konflikt: ".
std::string KonfliktObjekt(const CLokaleObjekte& objekte, const CLokalesObjekt& objekt, const std::string& neueUid);

// FNV-1a, 16 hex digits.
std::string Fingerabdruck(const std::string& text);
