/*
 * Answers calculation requests: the body is read into columns, a fault is taken, the values are
 * calculated under the lock, and the reply is encoded and framed outside it. ControlCalc sets or
 * clears the faults that Answer takes.
 */
#include "services/CalcService.h"

#include "services/CalcConfigFiles.h"
#include "services/CalcRequest.h"

namespace Qn::Services {

std::optional<ScriptedAnswer> CalcService::Answer(const std::string& path, const std::string& body) {
  if (path != kCalcServicePath)
    return std::nullopt;
  const auto columns = ReadCalcRequest(body);
  if (!columns)
    return StatusOnly(400);
  // Taken only after path and body have passed, so a foreign path or a 400 does not use up one of
  // the faulty requests.
  const CalcFault fault = m_faults.Take(0);
  if (fault == CalcFault::kStatus)
    return StatusOnly(500);
  if (fault == CalcFault::kDrop)
    return NoAnswer();
  std::vector<int32_t> funds;
  std::vector<CalcReplyColumn> reply;
  {
    // Held for building the universe and calculating; funds and values are copied or moved into
    // locals, so the slow packing runs without it.
    const std::lock_guard guard(m_lock);
    if (!m_universe) {
      m_universe = MakeDemoUniverse(m_size);
      m_calculator.emplace(*m_universe);
    }
    funds = m_calculator->Funds();
    std::vector<std::vector<std::string>> values = m_calculator->Values(*columns);
    // Pairs results with requests by index, which relies on Values giving one entry per requested
    // column, in order.
    for (size_t c = 0; c < columns->size(); ++c)
      reply.push_back({(*columns)[c].indicator, (*columns)[c].returnType, std::move(values[c])});
  }
  ScriptedAnswer answer = OctetStreamAnswer(FrameCalcReply(EncodeCalcReplyXml(funds, reply, fault), fault));
  if (fault == CalcFault::kSlow) {
    answer.pieceSize = kCalcSlowPiece;
    answer.pieceDelayMs = kCalcSlowPauseMs;
  }
  return answer;
}

void CalcService::SetUniverse(DemoUniverseSize universe) {
  const std::lock_guard guard(m_lock);
  m_size = universe;
  // The calculator was built from the universe, so it goes first; the next Answer makes both again
  // with the new size.
  m_calculator.reset();
  m_universe.reset();
}

bool ControlCalc(const Query& query, CalcService& service, std::string& error) {
  static const std::pair<const char*, CalcFault> kNames[] = {
      {"none", CalcFault::kNone},           {"status", CalcFault::kStatus},
      {"empty", CalcFault::kEmpty},         {"short", CalcFault::kShort},
      {"big_head", CalcFault::kBigHead},    {"small_head", CalcFault::kSmallHead},
      {"corrupt", CalcFault::kCorrupt},     {"odd", CalcFault::kOdd},
      {"not_xml", CalcFault::kNotXml},      {"no_root", CalcFault::kNoRoot},
      {"k_children", CalcFault::kKChildren}, {"no_values", CalcFault::kNoValues},
      {"slow", CalcFault::kSlow},           {"drop", CalcFault::kDrop}};
  // The calculation service has no control parameters beyond the common ones, so the handler for
  // extra names refuses each.
  return ControlFaults<CalcFault>(
      WithDefaultSt(query), kNames, 0, service.m_faults, [&service] { service.Clear(); },
      [](const std::string&, const std::string&, Changes&) { return false; }, error);
}

}  // namespace Qn::Services
