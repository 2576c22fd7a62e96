#pragma once
// The demo universe's per-security market, corporate-action, bond and index
// records and "data_exfile.ini", which names the ex-file folders and files
// the terminal looks these up by.
// Stocks have ex-dividend events (a hint on the second), funds those of their
// NAV (DemoFundChartFiles, each with its hint); stocks a distribution,
// share capital, an earnings estimate, repurchase prices, information items
// and money flow; the first stock a rights issue; bonds interest periods
// (two overlapping, one not in force), amounts and general data; indices
// constituents, sample changes and share totals.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/SecurityRecords.h"

namespace Qn::Services {

inline constexpr char kExFileIniFile[] = "data_exfile.ini";

// The ex-file folders and files "data_exfile.ini" names in the demo.
inline constexpr int32_t kBigFileFolder = 30007;       // "dir_30007"
inline constexpr int32_t kExdividendFileId = 30092;    // "event_excluding_dividend"
inline constexpr int32_t kRightsIssueFileId = 30094;   // "stock_right_issue"
inline constexpr int32_t kLatestDateFileId = 30095;    // "security_latest_date"
inline constexpr int32_t kMoneyFlowFolder = 30150;     // "amount_flow"
inline constexpr int32_t kDayMoneyFlowFolder = 30151;  // "amount_flow_for_date"
inline constexpr int32_t kCookieFolder = 30152;        // "security_cookies"
inline constexpr int32_t kBondPeriodFolder = 30153;    // "bond_cash_flow_data"
inline constexpr int32_t kDayQuoteFolder = 30154;      // "day_trade_data_hu_shen"
// Folders and files the terminal fixes.
inline constexpr int32_t kBonusFileId = 30091;
inline constexpr int32_t kShareCapitalFileId = 30093;
inline constexpr int32_t kEarningsFileId = 30205;
inline constexpr int32_t kRepurchaseFolder = 30045;
inline constexpr int32_t kExdividendHintFolder = 30060;
inline constexpr int32_t kBondAmountFolder = 30033;
inline constexpr int32_t kBondGeneralFolder = 30039;
inline constexpr int32_t kConstituentFolder = 30004;
inline constexpr int32_t kSampleChangeFolder = 30005;
inline constexpr int32_t kIndexSharesFolder = 30036;

// The trading date numerator/denominator of the way through the calendar,
// `back` dates earlier (not before the first).
int32_t DemoDateAt(const DemoUniverse& universe, size_t numerator, size_t denominator, size_t back = 0);

// Per security, in file order; empty where the security has none. A stock's
// three events fall a quarter, a half and three quarters through the
// calendar; the price before each is the close of its last daily bar before
// the date (DemoSecurityBars) and the reference price that less a dividend of
// 3 % in whole fen, which the hint of the second event states per ten shares.
std::vector<ExdividendEvent> DemoExdividendEvents(const DemoUniverse& universe, int32_t securityId);
std::vector<ExdividendHint> DemoExdividendHints(const DemoUniverse& universe, int32_t securityId);
std::vector<ShareTotals> DemoShareCapital(const DemoUniverse& universe, int32_t securityId);
std::vector<MoneyFlowRecord> DemoMoneyFlow(const DemoUniverse& universe, int32_t securityId);
std::vector<CookieRecord> DemoCookies(const DemoUniverse& universe, int32_t securityId);
std::vector<BondPeriod> DemoBondPeriods(int32_t securityId);
std::vector<int32_t> DemoConstituents(const DemoUniverse& universe, int32_t indexId);
// The dates of the per-date money-flow files (the last five trading dates).
std::vector<int32_t> DemoMoneyFlowDates(const DemoUniverse& universe);

// Writes the files and the ini into the data folder. False, with the
// reason, when a file cannot be written.
bool WriteDemoSecurityRecords(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
