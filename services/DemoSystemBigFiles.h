#pragma once
// The two big files the terminal reads from its System folder when it caches
// its security tables: "T_EVENT_EXCLUDING_DIVIDEND.dat" (every stock's
// ex-dividend events) and "T_info.dat" (the dates on which a stock has
// information items). Each is a 20-byte head, then blocks {security id, n,
// n records}; the stand-in writes them beside "data_exfile.ini".
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr char kSystemExdividendFile[] = "T_EVENT_EXCLUDING_DIVIDEND.dat";
inline constexpr char kSystemInfoDatesFile[] = "T_info.dat";

// The dates of a stock's dated information items, in file order.
std::vector<int32_t> DemoInfoDates(const DemoUniverse& universe, int32_t securityId);

// Writes both files into the data folder. False, with the reason, when a
// file cannot be written.
bool WriteDemoSystemBigFiles(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
