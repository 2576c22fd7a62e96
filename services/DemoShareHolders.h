#pragma once
// The top-ten holders of the demo's stocks, by (company, report date, rank),
// for the shareholder statistics:
// - table 26, all holders: announcement date 30600018 (int), rank code
//   30600019 (1 byte), holder name 30600020 and kind 30600021 (texts),
//   shares 30600023 (double), share nature 30600024 (text) and the part of
//   the capital 30600025 (double, a fraction);
// - table 27, tradable holders: announcement date 30600026, rank code
//   30600027 (int), name 30600028, shares 30600030, part of the tradable
//   shares 30600033 and of all shares 30600035 (doubles, fractions).
// Each stock's company at place k has three holders at the report dates
// 20231231 (announced 20240320) and 20240630 (announced 20240825):
//   shares = (k + 1) × 1,000,000 × rank + 0.5, part = 0.0125 × rank.
// Holder 2 of every company has double blanks in its name; the last stock's
// company has no records.
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoTable.h"

namespace Qn::Services {

inline constexpr int32_t kTopTenHolderTable = 26;
inline constexpr int32_t kTopTenTradableTable = 27;
inline constexpr int32_t kHolderReportDates[] = {20231231, 20240630};
inline constexpr int32_t kHolderAnnouncements[] = {20240320, 20240825};
inline constexpr int32_t kHoldersPerReport = 3;

// The holder names by rank (1 to 3), UTF-8.
std::vector<std::string> DemoHolderNames();

DemoTable DemoTopTenHolderTable(const DemoUniverse& universe);
DemoTable DemoTopTenTradableTable(const DemoUniverse& universe);

}  // namespace Qn::Services
