#pragma once
// The indicator catalogue of the terminal's calculation library, as the
// stand-in writes it into the program folder's "Config/Report/Fund":
// "indicator.xml" holds one element per indicator, whose value is the id,
// with the elements F_INDICATOR_CHN_NAME, F_INDICATOR_ENG_NAME,
// F_STRUCT_ID, F_FILTER_LOGIC, F_UNIT, F_FORMULA, F_RETURN_VALUE,
// F_DEFAULT_UNIT, F_DEFAULT_FIGUER, F_DEFAULT_ALIGN and F_SHOW_UNIT inside;
// "type.xml" holds the category tree: the root "Data" holds the top
// categories as elements "T"; a category of level n (attribute TLevel) holds
// its ICount indicator references as elements "I"n (attribute id) and then
// its sub-categories as elements "T"n, of level n + 1. Categories carry
// their name and a running id. UTF-8; every value of the indicator file in
// an attribute named value, and nothing between elements but blanks.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Qn::Services {

inline constexpr char kIndicatorXmlFile[] = "indicator.xml";
inline constexpr char kIndicatorTreeXmlFile[] = "type.xml";

// Result types, as the calculation table codes them.
enum CalcResultType : int32_t {
  kCalcInteger = 1,
  kCalcReal = 2,
  kCalcText = 3,
  kCalcBoolean = 4,
  kCalcDate = 5,
};

// Comparison operator masks: 1 equal, 2 not equal, 4 less, 8 less or
// equal, 16 greater, 32 greater or equal, 64 contains, 128 does not
// contain, 256 between.
inline constexpr int32_t kCalcNumberOps = 0x3F;
inline constexpr int32_t kCalcRangeOps = 0x13F;
inline constexpr int32_t kCalcTextOps = 0xC0;
inline constexpr int32_t kCalcDateOps = 0x21;
inline constexpr int32_t kCalcFlagOps = 0x03;

struct CalcIndicator {
  int32_t id = 0;         // below 70000, where the formula's own functions start
  std::string name;       // UTF-8
  std::string enName;
  int32_t structId = 0;   // a parameter structure of struct.xml; 0 takes no parameter
  int32_t filterLogic = 0;
  std::string unit;       // UTF-8; empty for none
  int32_t resultType = kCalcReal;
  int32_t defaultUnit = 1;  // magnitude: 1 none, 2 thousands, 3 ten thousands, 4 millions, 5 hundred millions
  int32_t decimals = 2;
  int32_t showUnit = 0;   // 1: values show scaled by the magnitude
};

struct CalcCategory {
  std::string name;  // UTF-8
  std::vector<int32_t> indicators;
  std::vector<CalcCategory> children;
};

struct CalcIndicatorCatalogue {
  std::vector<CalcIndicator> indicators;
  std::vector<CalcCategory> categories;  // the top categories
};

// The catalogue of the terminal's fund screening: the figures a fund
// researcher looks for, in categories three levels deep.
const CalcIndicatorCatalogue& DemoIndicatorCatalogue();
// 5,000 indicators in 200 categories three levels deep (8 top categories of
// 4 of 5), drawn from a fixed seed, for the benchmarks.
inline constexpr int kScaledIndicatorCount = 5000;
inline constexpr int kScaledCategoryCount = 200;
CalcIndicatorCatalogue ScaledIndicatorCatalogue();

std::string EncodeIndicatorXml(const CalcIndicatorCatalogue& catalogue);
std::string EncodeIndicatorTreeXml(const CalcIndicatorCatalogue& catalogue);
// Writes indicator.xml and type.xml into the folder, made when missing;
// false when a file cannot be written.
bool WriteIndicatorCatalogue(const std::filesystem::path& folder, const CalcIndicatorCatalogue& catalogue);
// The scaled catalogue's two files, for the benchmarks.
bool WriteScaledIndicatorCatalogue(const std::filesystem::path& folder);

}  // namespace Qn::Services
