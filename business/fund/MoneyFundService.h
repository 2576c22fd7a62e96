#pragma once
// The money-market fund service: the daily income per 10,000 units (request
// type 3) and the seven-day annualised yield (type 4) of money-market funds,
// which the local files do not carry. One HTTP POST per question to the host
// of "config.ini" [MMFService] "Host" (default http://127.0.0.1) with the
// path kMoneyFundServicePath.
//
// Request (little-endian int32): type, N, N fund ids, M, M dates (yyyymmdd),
// and for type 4 twelve zero bytes: 12 + 4(N + M) or 24 + 4(N + M) bytes.
// Reply: the framing of the NAV growth service (NavGrowthService.h), N x M
// float32 figures, fund-major, -FLT_MAX (within 1e-5) for none.
//
// The post waits at most "config.ini" [MMFService] "Timeout" seconds (30 when
// missing or not above 0).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/CString.h"

namespace Qn::Business {

inline constexpr int32_t kMoneyIncomeRequestType = 3;
inline constexpr int32_t kMoneyYieldRequestType = 4;
inline constexpr char16_t kMoneyFundServicePath[] = u"/MMFService/ServerHandler.ashx";
inline constexpr int kMoneyFundDefaultTimeoutSeconds = 30;

std::vector<uint8_t> EncodeMoneyFundRequest(int32_t type, const std::vector<int>& funds,
                                            const std::vector<int>& dates);

// The N x M figures of a reply as doubles, no value (-DBL_MAX) for a float
// within 1e-5 of -FLT_MAX. False, with `values` empty, for a reply the NAV
// growth decoder refuses (its length word must be 4 x N x M and the stream
// must unpack to exactly that).
bool DecodeMoneyFundReply(const uint8_t* body, size_t size, size_t funds, size_t dates, std::vector<double>& values);

// The service's address: the host setting and the fixed path.
CString MoneyFundServiceUrl();
// The time-out of the post in milliseconds.
int MoneyFundTimeoutMs();

// Posts the question and decodes the reply. False when the post fails or
// times out or the reply is refused.
bool AskMoneyFund(int32_t type, const std::vector<int>& funds, const std::vector<int>& dates,
                  std::vector<double>& values);

}  // namespace Qn::Business
