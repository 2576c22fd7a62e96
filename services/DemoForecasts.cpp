/*
 * Generates a repeatable set of ratings and profit forecasts by arithmetic on the positions of
 * security, institution and quarter, and writes it into four folders. MakeForecastSet walks
 * security, institution, year and quarter in that order, and adds one rating and one forecast at
 * each step it keeps. WriteForecastFiles then only appends encoded records to per-security and
 * per-quarter strings, so the order of the set becomes the order within each file and must not be
 * disturbed between the two.
 */
#include "services/DemoForecasts.h"

#include <algorithm>
#include <map>

#include "services/ExFileTree.h"

namespace Qn::Services {

namespace {

constexpr int32_t kQuarterEnds[] = {331, 630, 930, 1231};
const char* const kRatingTexts[] = {"买入", "增持", "中性"};
// 34 units: cut to its first 30 in the file.
constexpr const char* kLongRatingText = "强烈推荐：行业景气度持续提升，公司龙头地位稳固，上调目标价至三十元";

// The quarter runs from 0 to 3, so each pair of security and institution misses exactly one
// quarter a year: pair (0, 0) misses quarter 3, pair (0, 1) quarter 2.
bool Skipped(size_t security, size_t institution, int32_t quarter) {
  return (security + institution + static_cast<size_t>(quarter)) % 4 == 3;
}

}  // namespace

std::vector<std::pair<const char*, int32_t>> DemoForecastExFileKeys() {
  return {{"grade_forecast_of_security", kGradeOfSecurityFolder},
          {"grade_forecast_of_year", kGradeOfQuarterFolder},
          {"profit_forecast_of_security", kProfitOfSecurityFolder},
          {"profit_forecast_of_year", kProfitOfQuarterFolder}};
}

// The table holds month and day as one number to add to the year: 20240515 has month 5, index (5 -
// 1) / 3 = 1, and gives 20240000 + 630. The clamp keeps the index inside the table for a month of
// 0 or above 12.
int32_t QuarterEndOf(int32_t date) {
  const int32_t month = date / 100 % 100;
  return date / 10000 * 10000 + kQuarterEnds[std::clamp(month - 1, 0, 11) / 3];
}

ForecastSet MakeForecastSet(const std::vector<int32_t>& securities, int32_t firstYear, int32_t lastYear) {
  ForecastSet set{firstYear, lastYear, {}, {}};
  for (size_t s = 0; s < securities.size(); ++s) {
    for (size_t i = 0; i < std::size(kDemoResearchInstitutions); ++i) {
      for (int32_t year = firstYear; year <= lastYear; ++year) {
        for (int32_t quarter = 0; quarter < 4; ++quarter) {
          if (Skipped(s, i, quarter)) continue;
          // The middle month of the quarter; the first institution rates the
          // first security on the first quarter end of the last year.
          const bool onQuarterEnd = s == 0 && i == 0 && year == lastYear && quarter == 0;
          // Days run from 10 to at most 10 + 9 + 2 = 21, valid in any month, and the months are 2,
          // 5, 8 and 11, so dates rise with the quarter even where the first is 31 March.
          const int32_t date = onQuarterEnd
                                   ? year * 10000 + kQuarterEnds[0]
                                   : year * 10000 + (3 * quarter + 2) * 100 + 10 + static_cast<int32_t>(s % 10 + i);
          const float score = static_cast<float>(1 + (s + i + static_cast<size_t>(quarter)) % 5);
          const bool longText = s == 0 && i == 1 && year == firstYear && quarter == 0;
          set.ratings.push_back({securities[s], kDemoResearchInstitutions[i], date, score,
                                 10.0f + 0.25f * static_cast<float>(s + static_cast<size_t>(quarter)),
                                 longText ? kLongRatingText : kRatingTexts[(s + i + static_cast<size_t>(year)) % 3]});
          const float eps = 0.5f + 0.125f * static_cast<float>((s + i) % 8) + 0.0625f * static_cast<float>(quarter);
          set.forecasts.push_back({securities[s],
                                   kDemoResearchInstitutions[i],
                                   date,
                                   year + 1,
                                   {eps, eps * 1.25f, eps * 1.5f},
                                   {1e8 * eps, 1.5e8 * eps, 2e8 * eps}});
        }
      }
    }
  }
  return set;
}

ForecastSet DemoForecastSet(const DemoUniverse& universe) {
  std::vector<int32_t> stocks;
  for (const DemoSecurity& security : universe.securities)
    if (IsStock(security)) stocks.push_back(security.id);
  // Sorting first makes the dropped stock the one with the largest id, whatever order the universe
  // has.
  std::sort(stocks.begin(), stocks.end());
  if (!stocks.empty()) stocks.pop_back();
  return MakeForecastSet(stocks, kDemoForecastFirstYear, kDemoForecastLastYear);
}

bool WriteForecastFiles(const ForecastSet& set, const std::string& dataFolder) {
  // Per security and per quarter end, in the set's order.
  std::map<int32_t, std::string> gradeOfSecurity, gradeOfQuarter, profitOfSecurity, profitOfQuarter;
  for (int32_t year = set.firstYear; year <= set.lastYear; ++year)
    for (const int32_t end : kQuarterEnds) {
      // The bare subscript creates an empty entry, which is what gives a quarter without records
      // its file; the per-security maps get no such entries.
      gradeOfQuarter[year * 10000 + end];
      profitOfQuarter[year * 10000 + end];
    }
  for (const Rating& rating : set.ratings) {
    gradeOfSecurity[rating.securityId] += EncodeRatingOfSecurity(rating);
    gradeOfQuarter[QuarterEndOf(rating.date)] += EncodeRatingOfQuarter(rating);
  }
  for (const ProfitForecast& forecast : set.forecasts) {
    profitOfSecurity[forecast.securityId] += EncodeProfitForecastOfSecurity(forecast);
    profitOfQuarter[QuarterEndOf(forecast.date)] += EncodeProfitForecastOfQuarter(forecast);
  }
  const std::pair<int32_t, const std::map<int32_t, std::string>*> folders[] = {
      {kGradeOfSecurityFolder, &gradeOfSecurity},
      {kGradeOfQuarterFolder, &gradeOfQuarter},
      {kProfitOfSecurityFolder, &profitOfSecurity},
      {kProfitOfQuarterFolder, &profitOfQuarter}};
  // The first failure ends the writing and leaves the files written so far in place.
  for (const auto& [folder, files] : folders)
    for (const auto& [id, records] : *files)
      if (!WriteExFile(dataFolder, folder, id, folder, records)) return false;
  return true;
}

bool WriteDemoForecasts(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  if (WriteForecastFiles(DemoForecastSet(universe), dataFolder)) return true;
  error = "cannot write the ratings and profit forecasts into " + dataFolder;
  return false;
}

}  // namespace Qn::Services
