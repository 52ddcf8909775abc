#pragma once
// Deleting done appointments whose last day lies a set number of days in the
// past, and compacting "termin.dat" once it has collected many free slots.

#include <string>

#include "storage/ini_profile.h"

// Done appointments older than "AufraeumenTage" days are deleted; not 0 in
// "AufraeumenAuto" cleans up at every start.
inline constexpr char kAufraeumenTageKey[] = "AufraeumenTage";
inline constexpr int kAufraeumenTageDefault = 90;
inline constexpr int kAufraeumenTageMinimum = 1;
inline constexpr char kAufraeumenAutoKey[] = "AufraeumenAuto";
inline constexpr int kAufraeumenAutoDefault = 1;

// As stored: a non-number reads as 0 days (the cleanup then does nothing).
int ReadAufraeumenTage(const CIniProfile& ini);
// Stored as at least 1.
void WriteAufraeumenTage(CIniProfile& ini, int days);
bool ReadAufraeumenAuto(const CIniProfile& ini);
void WriteAufraeumenAuto(CIniProfile& ini, bool automatic);

// The bar the settings page shows while it cleans up.
class IAufraeumenProgress {
 public:
  virtual ~IAufraeumenProgress() = default;
  virtual void Show() = 0;
  virtual void SetRange(int lower, int upper) = 0;
  virtual void SetPosition(int position) = 0;
};

// More free slots than this make the cleanup compact the file.
constexpr int kAufraeumenFreiMaximum = 30;

// Deletes every done appointment whose last day is not after today minus
// `days`, and every recurring appointment (with its exceptions) whose last
// occurrence ended by then and whose occurrences are all done or deleted;
// nothing for days <= 0. The progress runs from 0 to the slot count,
// one step per slot. Returns the number deleted. Right before the first
// deletion a copy of the data folder is taken (when backups are on); when
// that fails nothing is deleted, 0 is returned and `sicherungsFehler` gets
// the reason.
int Aufraeumen(int days, IAufraeumenProgress* progress = nullptr, std::string* sicherungsFehler = nullptr);

// At start: cleans up with the stored day count when the settings ask for
// it, then finds the pending reminder in either case. Returns the number
// deleted; `sicherungsFehler` as for Aufraeumen.
int AufraeumenBeimStart(std::string* sicherungsFehler = nullptr);
