#pragma once
// The queries the update services send to their data services, in one table
// with their time-outs. Every request is a GET of {address}?{query} with no
// extra headers through the blocking download; only status 200 succeeds.
// A query is built as in a buffer of 1024 characters: one that does not fit
// is not sent, and the request counts as a failed download.
#include <array>
#include <cstdint>

#include "driver/http/CSyncDnload.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Engine {

enum class ServiceQuery {
  XmlIndex,        // t=1 st=0: mf = XML index version held
  XmlMenuIndex,    // t=1 st=1: mid, mf = menu index version held (0 when none)
  XmlFile,         // t=1 st=2: mid, code, mf = local document version (-1 when none)
  ExIndex,         // t=5 st=0: mf = ex-file index version held (0 when none)
  ExKindIndex,     // t=5 st=1: fnid = kind
  ExFile,          // t=5 st=2: fnid = kind, fid = id, s = local length to append to, else 0
  KLineIndex,      // t=8 st=0: mf = K-line index version held (0 when none)
  KLineFile,       // t=8 st=1: code = security, v = local version, s = local length (0 when none)
  IntradayIndex,   // t=4 st=0: code = security
  IntradayDeal,    // t=4 st=2: code, date (yyyymmdd)
  IntradayHr5,     // t=4 st=1: code, date
  IntradayMik,     // t=4 st=4: code, date
  PFIndex,         // t=0 st=0: mf = PF index version held (0 when none)
  TabUpdateIndex,  // t=0 st=1: mf = table-update index version held (0 when none)
  TableIndex,      // t=0 st=2: tid, mf = local table index version (0 when none)
  PieceFile,       // t=0 st=3: tid, fid, v = int32 at offset 0 of the local file (0 when none), s = its length
  ConfigTime,      // the address alone
};

struct QueryForm {
  const WCHAR* format;     // the address first, then the service type unless it is kNoServiceType
  int32_t serviceType;
  int parameters;          // after the address and the type
  int32_t timeoutMs;
  bool emptyMeansCurrent;  // an empty answer says the copy held is current
};

constexpr int32_t kNoServiceType = -1;
// Its answers pass the table-update packet check instead of the common one.
constexpr int32_t kTableUpdateService = 0;
constexpr int kQueryBuffer = 1024;  // characters, terminator included

inline constexpr std::array<QueryForm, 17> kQueryForms = {{
    {u"%s?t=%d&st=0&mf=%ld", 1, 1, 5000, true},
    {u"%s?t=%d&st=1&mid=%ld&mf=%ld", 1, 2, 5000, false},
    {u"%s?t=%d&st=2&mid=%ld&code=%ld&mf=%d&zip=1", 1, 3, 6000, false},
    {u"%s?t=%d&st=0&mf=%ld", 5, 1, 6000, true},
    {u"%s?t=%d&st=1&fnid=%ld&zip=1", 5, 1, 6000, false},
    {u"%s?t=%d&st=2&fnid=%ld&fid=%ld&s=%ld&zip=1", 5, 3, 10000, false},
    {u"%s?t=%ld&st=0&mf=%ld", 8, 1, 8000, true},
    {u"%s?t=%ld&st=1&code=%ld&v=%ld&s=%u", 8, 3, 10000, false},
    {u"%s?t=%d&st=0&code=%ld", 4, 1, 6000, false},
    {u"%s?t=%d&st=2&code=%ld&date=%ld", 4, 2, 8000, false},
    {u"%s?t=%d&st=1&code=%ld&date=%ld", 4, 2, 8000, false},
    {u"%s?t=%d&st=4&code=%ld&date=%ld", 4, 2, 8000, false},
    {u"%s?t=%ld&st=0&mf=%ld&zip=1", kTableUpdateService, 1, 6000, true},
    {u"%s?t=%ld&st=1&mf=%ld&zip=1", kTableUpdateService, 1, 6000, true},
    {u"%s?t=%ld&st=2&tid=%ld&mf=%ld&zip=1", kTableUpdateService, 2, 10000, true},
    {u"%s?t=%ld&st=3&tid=%ld&fid=%ld&v=%ld&s=%u&zip=1", kTableUpdateService, 4, 10000, false},
    {u"%s", kNoServiceType, 0, 10000, false},
}};

constexpr const QueryForm& FormOf(ServiceQuery query) { return kQueryForms[static_cast<size_t>(query)]; }

// Whether a text of that length fits the query buffer.
constexpr bool FitsQueryBuffer(int length) { return length < kQueryBuffer; }

// The URL of the query with its parameters in the table's order; false, with
// url empty, when it does not fit the buffer.
template <ServiceQuery query, class... Args>
bool FormatQuery(CString& url, const WCHAR* address, const Args&... args) {
  constexpr QueryForm form = FormOf(query);
  static_assert(sizeof...(Args) == static_cast<size_t>(form.parameters), "the query takes other parameters");
  if constexpr (form.serviceType == kNoServiceType)
    url = FormatString(form.format, address);
  else
    url = FormatString(form.format, address, form.serviceType, args...);
  if (FitsQueryBuffer(url.GetLength()))
    return true;
  url.Empty();
  return false;
}

// Sends a URL made by FormatQuery with the query's time-out; false without
// sending for an empty URL, and for a failed request.
bool SendQuery(Http::CSyncDnload& download, ServiceQuery query, const CString& url);

}  // namespace Qn::Drive::Engine
