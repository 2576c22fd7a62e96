#pragma once
// The one place where the Access dialect the system writes becomes SQLite's.
#include "platform/base/CString.h"

// Translates one statement: #date# literals and CDate('...') become the
// database's date-time text, [name] and `name` quoted identifiers, "text"
// string literals, 0x... binary literals X'...', * and ? wildcards of LIKE
// patterns, SELECT TOP n (also "TOP n,") a LIMIT,
// DELETE * FROM a DELETE FROM; in CREATE and ALTER TABLE an AUTOINCREMENT or
// COUNTER column type becomes INTEGER and text columns compare without case
// as in Access. Two minus signs or "/*" stay operators, never comments. A
// construct it cannot translate (an unknown function, TOP in a subquery,
// & concatenation, DISTINCTROW, TRANSFORM, PIVOT, PARAMETERS, a second
// statement) throws
// _com_error with a description that names it.
// A statement for which RunsUnchanged holds is given back as it is.
CString TranslateAccessSql(const CString& sql);

// True when the statement holds none of the constructs above, so that its
// translation is the statement itself. A quick look that may say false for
// a statement that needs no change, never true for one that does.
bool RunsUnchanged(const CString& sql);
