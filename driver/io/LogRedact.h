#pragma once
// What a log line may show of a request: never a secret. A URL keeps only
// its scheme, host, port and path; header lines keep only their names.
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Log {

// "scheme://host:port/path" (the port as written): no user, password, query
// or fragment. A text without "://" keeps its path and loses a user part and
// its query.
CString RedactUrl(const WCHAR* url);
// The names of CR LF separated header lines, joined by ", ".
CString RedactHeaders(const WCHAR* headers);

}  // namespace Qn::Log
