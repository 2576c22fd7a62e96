/*
 * Gets money-market fund figures from a remote service in one round trip: AskMoneyFund encodes the
 * question, posts it to the configured address and decodes the answer. Unpacking is left to
 * DecodeNavGrowthReply, with the dates in the place of its periods. Nothing is kept between calls,
 * and both settings are read again for each post.
 */
#include "business/fund/MoneyFundService.h"

#include <cfloat>
#include <cmath>

#include "business/fund/NavGrowthService.h"
#include "business/fund/RequestBytes.h"
#include "core/table/NoValue.h"
#include "driver/http/CSyncUpload.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/ProgramFolder.h"

namespace Qn::Business {

namespace {

constexpr size_t kYieldPadding = 12;

CString ServiceSetting(const char16_t* key, const char16_t* fallback) {
  char16_t value[512] = {};
  const CString file = GetProgramFolder() + u"config.ini";
  GetPrivateProfileString(u"MMFService", key, fallback, value, 512, file.GetString());
  return CString(value).Trim();
}

}  // namespace

// Ids and dates go out in the caller's order, duplicates included, and the reply follows it: date
// j of fund k is values[k * M + j]. Two funds and three dates make 12 + 4 * 5 = 32 bytes, or 44
// for the yield type.
std::vector<uint8_t> EncodeMoneyFundRequest(int32_t type, const std::vector<int>& funds,
                                            const std::vector<int>& dates) {
  std::vector<uint8_t> bytes;
  bytes.reserve(12 + 4 * (funds.size() + dates.size()) + kYieldPadding);
  PutInt(bytes, type);
  PutInt(bytes, static_cast<int32_t>(funds.size()));
  for (const int fund : funds)
    PutInt(bytes, fund);
  PutInt(bytes, static_cast<int32_t>(dates.size()));
  for (const int date : dates)
    PutInt(bytes, date);
  if (type == kMoneyYieldRequestType)
    bytes.resize(bytes.size() + kYieldPadding, 0);
  return bytes;
}

bool DecodeMoneyFundReply(const uint8_t* body, size_t size, size_t funds, size_t dates, std::vector<double>& values) {
  values.clear();
  std::vector<float> figures;
  if (DecodeNavGrowthReply(body, size, funds, dates, figures) != NavGrowthReply::kDone)
    return false;
  values.reserve(figures.size());
  // Widening before the addition keeps the sum exact, so -FLT_MAX gives 0. Its neighbouring float
  // is about 2e31 away, so no real figure is taken for a missing one.
  for (const float figure : figures)
    values.push_back(std::fabs(double{figure} + FLT_MAX) < 0.00001 ? Core::NOVALUE_DOUBLE : double{figure});
  return true;
}

CString MoneyFundServiceUrl() {
  CString host = ServiceSetting(u"Host", u"http://127.0.0.1");
  // The path starts with a slash, so one left on the host would double it.
  host.TrimRight(u'/');
  return host + kMoneyFundServicePath;
}

int MoneyFundTimeoutMs() {
  const CString ini = GetProgramFolder() + u"config.ini";
  const int seconds = static_cast<int>(
      GetPrivateProfileInt(u"MMFService", u"Timeout", kMoneyFundDefaultTimeoutSeconds, ini.GetString()));
  return (seconds > 0 ? seconds : kMoneyFundDefaultTimeoutSeconds) * 1000;
}

bool AskMoneyFund(int32_t type, const std::vector<int>& funds, const std::vector<int>& dates,
                  std::vector<double>& values) {
  values.clear();
  const std::vector<uint8_t> request = EncodeMoneyFundRequest(type, funds, dates);
  Drive::Http::CSyncUpload upload;
  if (!upload.Post(MoneyFundServiceUrl().GetString(), request.data(), static_cast<unsigned>(request.size()), nullptr,
                   MoneyFundTimeoutMs()))
    return false;
  const auto& body = upload.Rsp().Body();
  return DecodeMoneyFundReply(body.IsEmpty() ? nullptr : body.DataPtr(), body.IsEmpty() ? 0 : body.Size(),
                              funds.size(), dates.size(), values);
}

}  // namespace Qn::Business
