/*
 * Answers a query in three steps: it reads the parameters and picks the path, takes the fault set
 * for that query type, then sends the file's content or a status. The folder is constant after
 * construction, so the fault switches are the only state that requests and control calls share.
 */
#include "services/IntradayService.h"

#include "services/DataFormats.h"
#include "services/FileStore.h"
#include "services/IntradayFiles.h"

namespace Qn::Services {

IntradayService::IntradayService(const std::string& dataFolder) : m_folder(dataFolder) {}

ScriptedAnswer IntradayService::Answer(const Query& query) {
  int st = 0;
  int32_t code = 0, date = 0;
  // The index query needs no date. It leaves date at 0, which passes the test for negative dates
  // further down.
  if (!ReadParam<int>(query, "st", st, std::nullopt) || !ReadParam<int32_t>(query, "code", code, std::nullopt) ||
      (st != 0 && !ReadParam<int32_t>(query, "date", date, std::nullopt)))
    return StatusOnly(400);
  std::filesystem::path path;
  // The enumeration's underlying type is int, so a number without an enumerator, such as 3, can be
  // cast and ends in the default case.
  switch (static_cast<IntradayQuery>(st)) {
    case IntradayQuery::kIndex:
      path = IntradayIndexPath(m_folder, code);
      break;
    case IntradayQuery::kDaySnapshot:
      path = IntradayFilePath(m_folder, code, date, IntradayKind::kDaySnapshot);
      break;
    case IntradayQuery::kDeals:
      path = IntradayFilePath(m_folder, code, date, IntradayKind::kDeals);
      break;
    case IntradayQuery::kMinutes:
      path = IntradayFilePath(m_folder, code, date, IntradayKind::kMinutes);
      break;
    default:
      return StatusOnly(404);
  }
  // Taken only after st is known to be valid, so an unknown type uses up no fault. A query for a
  // missing file or with a negative date does count as one.
  const IntradayFault fault = m_faults.Take(st);
  if (fault == IntradayFault::kNotFound)
    return StatusOnly(404);
  if (fault == IntradayFault::kNoAnswer)
    return NoAnswer();
  // A negative date is answered like a missing file, without touching the disk.
  const auto content = date < 0 ? std::nullopt : ReadWholeFile(path);
  if (!content)
    return StatusOnly(404);
  return WholeAnswer(*content, fault == IntradayFault::kZipped, path.filename().string());
}

void IntradayService::SetFault(IntradayQuery query, IntradayFault fault, int times) {
  // The key is the enumerator's number, which must equal the st value that Answer passes to Take.
  m_faults.Set(static_cast<int>(query), fault, times);
}

void IntradayService::Clear() { m_faults.Clear(); }

bool ControlIntraday(const Query& query, IntradayService& service, std::string& error) {
  static const std::pair<const char*, IntradayFault> kNames[] = {
      {"none", IntradayFault::kNone},
      {"zip", IntradayFault::kZipped},
      {"404", IntradayFault::kNotFound},
      {"drop", IntradayFault::kNoAnswer},
  };
  // Works on the service's own switches, which it reaches as a friend. kMinutes is the highest
  // query type; a new type with a larger number would have to replace it here.
  return ControlFaults<IntradayFault>(query, kNames, static_cast<int>(IntradayQuery::kMinutes), service.m_faults,
                                      [&service] { service.Clear(); }, nullptr, error);
}

}  // namespace Qn::Services
