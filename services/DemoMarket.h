#pragma once
// The market files of the demo universe: daily bars of every security that
// trades on an exchange, along a price path drawn from a fixed seed over the
// calendar; intraday files of a few securities on the last trading days; and
// a small set of XML documents in two menus, among them one without a
// comment and one whose comment line is not closed.
#include <cstdint>
#include <string>
#include <vector>

#include "services/DataFormats.h"
#include "services/DemoUniverse.h"

namespace Qn::Services {

// The securities with intraday history, and how many of the last trading days.
inline constexpr int32_t kIntradaySecurities[] = {1000001, kCompositeIndexId};
inline constexpr size_t kIntradayDays = 3;
inline constexpr size_t kDealsPerDay = 20;
inline constexpr size_t kMinutesPerDay = 240;

// The XML menus and their documents.
inline constexpr int32_t kXmlMenu = 101;
inline constexpr int32_t kOtherXmlMenu = 102;
inline constexpr int32_t kXmlWithoutComment = 3;  // in kXmlMenu
inline constexpr int32_t kXmlUnclosedComment = 4;  // in kXmlMenu

// Whether a security has daily bars: it trades on an exchange.
bool HasDailyBars(const DemoSecurity& security);

// Bars of the security on each date, from a walk of its own seed: each day
// opens within 2 % of the last close and closes within 2 % of its open, so a
// day's move stays well inside the markets' 10 % limits. A bond's steps are a
// tenth of that and its close is drawn towards its face value of 100, so it
// trades within a few yuan of par.
std::vector<KLineBar> DemoBars(int32_t securityId, const std::vector<int32_t>& dates);
// The daily bars of a security that has them (none for another): on its own
// trade dates over the calendar, then, for a `through` past the calendar, on
// every trade day of the market clock after it (ClockTradeDays.h: a weekday
// other than 1 January) up to `through`, the same walk going on. An exchange
// fund (LOF, ETF, closed-end) closes within 1 % of its NAV current on the
// date (the last NAV after the calendar) and opens within 0.5 % of its last
// close. The K-line files, the day quotes and the live quotes (PricePath)
// all come from these bars.
std::vector<KLineBar> DemoSecurityBars(const DemoUniverse& universe, const DemoSecurity& security,
                                       int32_t through = 0);

// Writes the K-line, intraday and XML files into the data folder. False,
// with the reason, when a file cannot be written.
bool WriteDemoMarket(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
