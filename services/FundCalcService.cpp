#include "services/FundCalcService.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "services/DataFormats.h"
#include "services/DemoFundNavs.h"
#include "services/DemoFundRecords.h"
#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

// Reads little-endian int32 words from the front of a body.
class Words {
 public:
  explicit Words(const std::string& bytes) : m_bytes(bytes) {}
  std::optional<int32_t> Next() {
    if (m_bytes.size() - m_at < 4)
      return std::nullopt;
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
      word = word << 8 | static_cast<uint8_t>(m_bytes[m_at + i]);
    m_at += 4;
    return static_cast<int32_t>(word);
  }
  // A count that the remaining bytes can hold.
  std::optional<size_t> Count() {
    const auto count = Next();
    if (!count || *count < 0 || static_cast<size_t>(*count) > (m_bytes.size() - m_at) / 4)
      return std::nullopt;
    return static_cast<size_t>(*count);
  }
  bool AtEnd() const { return m_at == m_bytes.size(); }

 private:
  const std::string& m_bytes;
  size_t m_at = 0;
};

}  // namespace

std::string EncodeNavGrowthReply(const std::vector<float>& values) {
  std::string payload;
  for (const float value : values) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    AppendLittleEndian(payload, bits);
  }
  std::string reply;
  AppendLittleEndian(reply, static_cast<int32_t>(payload.size()));
  return reply + ZlibStream(payload);
}

std::optional<NavGrowthQuestion> ReadNavGrowthRequest(const std::string& body) {
  Words words(body);
  if (words.Next() != kNavGrowthRequest)
    return std::nullopt;
  NavGrowthQuestion question;
  const auto funds = words.Count();
  if (!funds)
    return std::nullopt;
  for (size_t i = 0; i < *funds; ++i)
    question.funds.push_back(*words.Next());
  const auto starts = words.Count();
  if (!starts)
    return std::nullopt;
  std::vector<int32_t> from;
  for (size_t i = 0; i < *starts; ++i)
    from.push_back(*words.Next());
  const auto ends = words.Count();
  if (!ends || *ends != *starts)
    return std::nullopt;
  for (size_t i = 0; i < *ends; ++i)
    question.periods.emplace_back(from[i], *words.Next());
  if (!words.AtEnd())
    return std::nullopt;
  return question;
}

std::optional<MoneyFundQuestion> ReadMoneyFundRequest(const std::string& body) {
  Words words(body);
  MoneyFundQuestion question;
  const auto type = words.Next();
  if (type != kMoneyIncomeRequest && type != kMoneyYieldRequest)
    return std::nullopt;
  question.type = *type;
  const auto funds = words.Count();
  if (!funds)
    return std::nullopt;
  for (size_t i = 0; i < *funds; ++i)
    question.funds.push_back(*words.Next());
  const auto dates = words.Count();
  if (!dates)
    return std::nullopt;
  for (size_t i = 0; i < *dates; ++i)
    question.dates.push_back(*words.Next());
  if (question.type == kMoneyYieldRequest)
    for (size_t i = 0; i < kMoneyYieldPadding / 4; ++i)
      if (words.Next() != 0)
        return std::nullopt;
  if (!words.AtEnd())
    return std::nullopt;
  return question;
}

std::optional<ScriptedAnswer> FundCalcService::Answer(const std::string& path, const std::string& body) {
  if (path != kFundCalcPath && path != kMoneyFundPath)
    return std::nullopt;
  Words words(body);
  const auto type = words.Next();
  if (type == kNavGrowthRequest) {
    const auto question = ReadNavGrowthRequest(body);
    if (!question)
      return StatusOnly(400);
    ScriptedAnswer answer = Faulty(m_faults.Take(*type), EncodeNavGrowthReply(Growth(*question)));
    answer.delayMs = std::max(answer.delayMs, m_latencyMs.load());
    return answer;
  }
  if (type == kMoneyIncomeRequest || type == kMoneyYieldRequest) {
    const auto question = ReadMoneyFundRequest(body);
    if (!question)
      return StatusOnly(400);
    return Faulty(m_faults.Take(*type), EncodeNavGrowthReply(MoneyFigures(*question)));
  }
  return StatusOnly(404);
}

const DemoUniverse& FundCalcService::Universe() {
  if (!m_universe)
    m_universe = MakeDemoUniverse();
  return *m_universe;
}

std::vector<float> FundCalcService::Growth(const NavGrowthQuestion& question) {
  const std::lock_guard guard(m_lock);
  std::vector<float> values;
  values.reserve(question.funds.size() * question.periods.size());
  for (const int32_t fund : question.funds)
    for (const auto& [start, end] : question.periods) {
      if (const auto set = m_rates.find({fund, start, end}); set != m_rates.end()) {
        values.push_back(set->second);
        continue;
      }
      const auto growth = DemoNavGrowth(Universe(), fund, start, end);
      values.push_back(growth ? static_cast<float>(*growth) : std::numeric_limits<float>::lowest());
    }
  return values;
}

std::vector<float> FundCalcService::MoneyFigures(const MoneyFundQuestion& question) {
  const std::lock_guard guard(m_lock);
  std::vector<float> values;
  values.reserve(question.funds.size() * question.dates.size());
  for (const int32_t fund : question.funds) {
    const std::vector<std::pair<int32_t, double>> gains = DemoFundGains(Universe(), fund);
    for (const int32_t date : question.dates) {
      if (const auto set = m_moneyFigures.find({question.type, fund, date}); set != m_moneyFigures.end()) {
        values.push_back(set->second);
        continue;
      }
      std::optional<double> figure;
      const auto day = std::lower_bound(gains.begin(), gains.end(), std::pair{date, 0.0},
                                        [](const auto& a, const auto& b) { return a.first < b.first; });
      if (day != gains.end() && day->first == date)
        figure = question.type == kMoneyIncomeRequest
                     ? std::optional{day->second}
                     : DemoSevenDayYield(gains, static_cast<size_t>(day - gains.begin()));
      values.push_back(figure ? static_cast<float>(*figure) : std::numeric_limits<float>::lowest());
    }
  }
  return values;
}

ScriptedAnswer FundCalcService::Faulty(FundCalcFault fault, std::string reply) const {
  const auto withU = [&reply](int32_t delta) {
    std::string changed;
    int32_t u = 0;
    std::memcpy(&u, reply.data(), 4);  // the stand-in runs little-endian, as the format
    AppendLittleEndian(changed, u + delta);
    return OctetStreamAnswer(changed + reply.substr(4));
  };
  switch (fault) {
    case FundCalcFault::kNone:
      return OctetStreamAnswer(std::move(reply));
    case FundCalcFault::kStatus:
      return StatusOnly(500);
    case FundCalcFault::kEmpty:
      return OctetStreamAnswer({});
    case FundCalcFault::kShort:
      return OctetStreamAnswer(reply.substr(0, 3));
    case FundCalcFault::kLongU:
      return withU(4);
    case FundCalcFault::kShortU:
      return withU(-4);
    case FundCalcFault::kCorrupt:
      return OctetStreamAnswer(reply.substr(0, 4) + std::string(reply.size() - 4, '\x5A'));
    case FundCalcFault::kDelay: {
      ScriptedAnswer late = OctetStreamAnswer(std::move(reply));
      late.delayMs = kFundCalcDelayMs;
      return late;
    }
    case FundCalcFault::kDrop:
      return NoAnswer();
  }
  return OctetStreamAnswer(std::move(reply));
}

void FundCalcService::SetGrowth(int32_t fund, int32_t start, int32_t end, float rate) {
  const std::lock_guard guard(m_lock);
  m_rates[{fund, start, end}] = rate;
}

void FundCalcService::SetMoneyFigure(int32_t type, int32_t fund, int32_t date, float value) {
  const std::lock_guard guard(m_lock);
  m_moneyFigures[{type, fund, date}] = value;
}

void FundCalcService::SetFault(FundCalcFault fault, int times, int32_t type) { m_faults.Set(type, fault, times); }

void FundCalcService::Clear() {
  {
    const std::lock_guard guard(m_lock);
    m_rates.clear();
    m_moneyFigures.clear();
  }
  m_faults.Clear();
  m_latencyMs = 0;
}

bool ControlFundCalc(const Query& query, FundCalcService& service, std::string& error) {
  static const std::pair<const char*, FundCalcFault> kNames[] = {
      {"none", FundCalcFault::kNone},     {"status", FundCalcFault::kStatus},   {"empty", FundCalcFault::kEmpty},
      {"short", FundCalcFault::kShort},   {"long_u", FundCalcFault::kLongU},    {"short_u", FundCalcFault::kShortU},
      {"corrupt", FundCalcFault::kCorrupt}, {"delay", FundCalcFault::kDelay}, {"drop", FundCalcFault::kDrop}};
  return ControlFaults<FundCalcFault>(
      query, kNames, kMoneyYieldRequest, service.m_faults, [&service] { service.Clear(); },
      [](const std::string&, const std::string&, Changes&) { return false; }, error);
}

}  // namespace Qn::Services
