#pragma once
// The analysts' ratings and profit forecasts of the demo universe: three
// research institutions (the third without a name in code table 50) rate
// and forecast every stock about once a quarter. The files: one per stock of
// each kind (records by institution, then date) and one per quarter end
// (records by security, institution, date) for every quarter of the set's
// years, empty quarters included. The last stock has no files at all. One
// rating carries a text longer than its field, which is cut to the 30 units
// without a terminating zero; one is dated on a quarter end. The same
// generator makes the benchmarks' scaled set.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/ForecastEncoders.h"

namespace Qn::Services {

inline constexpr int32_t kGradeOfSecurityFolder = 30264;   // "grade_forecast_of_security"
inline constexpr int32_t kGradeOfQuarterFolder = 30265;    // "grade_forecast_of_year"
inline constexpr int32_t kProfitOfSecurityFolder = 30266;  // "profit_forecast_of_security"
inline constexpr int32_t kProfitOfQuarterFolder = 30267;   // "profit_forecast_of_year"

// The institutions, in the order the generator walks them; code table 50
// names the first two.
inline constexpr int32_t kDemoResearchInstitutions[] = {20000101, 20000102, 20000103};
inline constexpr const char* kDemoResearchInstitutionNames[] = {"演示证券研究所", "示范研究中心"};
// The demo's years of ratings and forecasts.
inline constexpr int32_t kDemoForecastFirstYear = 2023;
inline constexpr int32_t kDemoForecastLastYear = 2024;

// The keys of "data_exfile.ini" that name the four folders.
std::vector<std::pair<const char*, int32_t>> DemoForecastExFileKeys();

struct ForecastSet {
  int32_t firstYear = 0, lastYear = 0;
  std::vector<Rating> ratings;            // by security, institution, date
  std::vector<ProfitForecast> forecasts;  // by security, institution, date
};
// The records of the securities (in the order given) over the years.
ForecastSet MakeForecastSet(const std::vector<int32_t>& securities, int32_t firstYear, int32_t lastYear);
// The demo's: its stocks but the last over the demo years.
ForecastSet DemoForecastSet(const DemoUniverse& universe);

// The quarter end (yyyymmdd) of the quarter a date falls in.
int32_t QuarterEndOf(int32_t date);

// Writes the set's per-security and per-quarter files into the data folder.
bool WriteForecastFiles(const ForecastSet& set, const std::string& dataFolder);
bool WriteDemoForecasts(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
