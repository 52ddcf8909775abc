#pragma once
// Field exchanges of dates, times and numbers with a unit for the dialogs'
// edit fields, on top of the framework's data exchange (each does nothing
// once the pass has failed), the arrows beside a field, the check of a
// text against what the data files can hold, and filling the places of a
// string-table text.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "calendar/datum.h"
#include "framework/data_exchange.h"

// Shows string 129, "Bitte geben Sie ein gültiges Datum ein.", in the markup
// message box (OK only): the report of a date field that cannot be read,
// in the same words as the check of a missing date.
void ShowInvalidDateMessage(int controlId);

// Saving: an empty field gives the empty date; text that is no date fails
// the field (the report shows the message; the dialog then puts the focus
// back into the field). Loading: "dd.mm.yyyy", empty for the empty date.
void DDX_Datum(fw::CDataExchange& dx, int id, CDatum& value,
               const fw::FieldErrorReport& report = ShowInvalidDateMessage);

// Saving: empty text gives the unset time; text that is no time (9:30,
// 9.30, 930 and 9 are) fails the field, whose report names it. Without a
// report (a field out of use) such text leaves the value as it was.
// Loading: "hh:mm Uhr", empty for the unset time.
void DDX_Zeit(fw::CDataExchange& dx, int id, CZeit& value, const fw::FieldErrorReport& report);

// The message for a time field holding `typed`, which is no time; the
// field is named by the string `fieldNameId`.
std::string InvalidTimeMessage(UINT fieldNameId, const std::string& typed);
// The report of a time field: the message above, through `show` (markup,
// MB_* flags), with the text the field holds.
fw::FieldErrorReport TimeFieldReport(HWND dialog, UINT fieldNameId,
                                     std::function<int(const std::string&, UINT)> show);

// Saving: the leading whole number of the text (0 without one). Loading:
// the number and the unit, "15 Tage".
void DDX_Zahl(fw::CDataExchange& dx, int id, int& value, const std::string& unit);

// An up-down control whose arrows step the value of the field beside it
// (the control's own position plays no part). An ascending range wide enough
// that an arrow never reaches its end: the upper arrow and the Up key then
// report a positive change, later or more. The platform's default range runs
// from 100 down to 0, which turns both round.
void PrepareStepSpin(HWND spin);

// The message naming the characters of a text that the data files cannot
// hold (Windows-1252), "" when the text is stored exactly. Every dialog
// checks its texts with it before it closes with OK, so nothing turns into
// "?" unseen.
std::string UnstorableTextMessage(const std::string& text);

// Fills the "%s" and "%02d" places of a string-table text in order with the
// texts given. The texts come from our own resources, but a missing or
// changed one must not be able to read arguments that are not there.
std::string FillText(const std::string& format, const std::vector<std::string>& args);
