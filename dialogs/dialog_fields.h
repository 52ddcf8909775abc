#pragma once
// Field exchanges of dates, times and numbers with a unit for the dialogs'
// edit fields, on top of the framework's data exchange (each does nothing
// once the pass has failed), the arrows beside a field, the check of a
// text against what the data files can hold, and filling the places of a
// string-table text.
#include <windows.h>

#include <string>
#include <vector>

#include "calendar/datum.h"
#include "framework/data_exchange.h"

// Shows "Bitte geben Sie ein gültiges Datum ein." in the markup message box
// (OK only); the report of a date field that cannot be read.
void ShowInvalidDateMessage(int controlId);

// Saving: an empty field gives the empty date; text that is no date fails
// the field (the report shows the message; the dialog then puts the focus
// back into the field). Loading: "dd.mm.yyyy", empty for the empty date.
void DDX_Datum(fw::CDataExchange& dx, int id, CDatum& value,
               const fw::FieldErrorReport& report = ShowInvalidDateMessage);

// Saving: empty or unreadable text gives the unset time, without a message.
// Loading: "hh:mm Uhr", empty for the unset time.
void DDX_Zeit(fw::CDataExchange& dx, int id, CZeit& value);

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
