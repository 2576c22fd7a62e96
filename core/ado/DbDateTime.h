#pragma once
// The text form of date-times inside the database: "yyyy-mm-dd hh:mm:ss",
// four-digit years, so that text order is time order and SQL compares and
// sorts date-times correctly.
#include <string_view>

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

// Empty when the date-time is not valid.
CString FormatDbDateTime(const COleDateTime& value);
// The same text in ASCII, terminated; false when the date-time is not valid.
bool FormatDbDateTime(const COleDateTime& value, char (&text)[20]);

// Reads the text FormatDbDateTime writes, exactly 19 characters; false for
// any other text or a date that does not exist. Gives what ParseDbDateTime
// gives for such text, without its general forms.
bool ParseStoredDbDateTime(std::string_view text, COleDateTime& value);

// Whether the text has the shape FormatDbDateTime writes, 19 characters
// with digits and separators in place; the numbers are not checked.
bool IsDbDateTimeShape(std::u16string_view text);

// Reads "yyyy-mm-dd", "yyyy/mm/dd" or "m/d/yyyy", each optionally followed
// (after a blank or 'T') by "hh:mm" or "hh:mm:ss"; or a time alone, which
// falls on 30 December 1899 as in Access. False for anything else or a date
// that does not exist.
bool ParseDbDateTime(std::u16string_view text, COleDateTime& value);
