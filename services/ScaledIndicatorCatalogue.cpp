/*
 * Generates a large indicator catalogue that comes out the same on every run. One generator with a
 * fixed seed shuffles the ids and names, then draws each indicator's properties and its category.
 * All draws come from that single sequence, so adding, removing or reordering one changes
 * everything drawn after it.
 */
#include "services/CalcIndicatorCatalogue.h"

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Qn::Services {

namespace {

constexpr uint32_t kScaledSeed = 20240601;
constexpr int kTopCategories = 8;
constexpr int kSecondLevel = 4;  // under each top category
constexpr int kThirdLevel = 5;   // under each second-level one
// 8 * (1 + 4 * (1 + 5)) = 200 categories over the three levels.
static_assert(kTopCategories * (1 + kSecondLevel * (1 + kThirdLevel)) == kScaledCategoryCount);

// Names of three parts, drawn without repeats: the pools give 20 x 16 x 16
// combinations, more than the catalogue needs.
constexpr const char* kPeriods[] = {"近一月", "近三月", "近六月", "近一年", "近两年", "近三年", "近五年",
                                    "今年以来", "成立以来", "区间", "单季度", "年度", "半年度", "任职以来",
                                    "长期", "滚动", "重仓期", "行情期", "上涨期", "下跌期"};
constexpr const char* kMeasures[] = {"年化", "平均", "累计", "最大", "最小", "加权", "复合", "超额",
                                     "相对", "调整", "同类", "行业", "基准", "乐观", "中位", "重合"};
constexpr const char* kFigures[] = {"收益率", "净值增长率", "回撤", "波动率", "夏普比率", "换手率",
                                    "仓位", "规模", "份额", "分红", "排名", "集中度",
                                    "跟踪误差", "信息比率", "下行风险", "持有人比例"};
static_assert(std::size(kPeriods) * std::size(kMeasures) * std::size(kFigures) >= kScaledIndicatorCount);

constexpr const char* kTopNames[] = {"业绩表现", "风险指标", "基金概况", "投资组合",
                                     "财务指标", "持有人", "分红送配", "交易行情"};
constexpr const char* kSecondNames[] = {"常用", "专项", "行业", "长期"};
constexpr const char* kThirdNames[] = {"甲类", "乙类", "丙类", "丁类", "戊类"};

// Structures the demo catalogue uses, so that every one has its parameters.
constexpr int32_t kStructs[] = {0, 1, 2, 4, 5, 9, 10, 12, 13, 15, 20, 22, 24, 28, 33, 34, 35, 38, 41, 43, 44, 58};

// Draws with the generator's own output, which the standard fixes, so the
// catalogue is the same with every library.
class ScaledDraw {
 public:
  // A plain remainder, because the results of the standard distributions may differ between
  // libraries. The bound must not be 0.
  uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(m_engine() % bound); }
  template <class T>
  void Shuffle(std::vector<T>& items) {
    // Walks from the end and swaps each item with one at or before it: with i = 5, item 4 changes
    // places with one of items 0 to 4. An item may stay where it is.
    for (size_t i = items.size(); i > 1; --i)
      std::swap(items[i - 1], items[Below(static_cast<uint32_t>(i))]);
  }

 private:
  std::mt19937 m_engine{kScaledSeed};
};

CalcIndicator ScaledIndicator(int32_t id, std::string name, ScaledDraw& draw) {
  CalcIndicator indicator;
  indicator.id = id;
  indicator.enName = "Scaled figure " + std::to_string(id);
  indicator.name = std::move(name);
  indicator.structId = kStructs[draw.Below(std::size(kStructs))];
  indicator.resultType = static_cast<int32_t>(1 + draw.Below(5));
  // The filter operators must suit the result type drawn, and types without a fraction get 0
  // decimals.
  switch (indicator.resultType) {
    case kCalcInteger: indicator.filterLogic = kCalcNumberOps; indicator.decimals = 0; break;
    case kCalcText: indicator.filterLogic = kCalcTextOps; indicator.decimals = 0; break;
    case kCalcBoolean: indicator.filterLogic = kCalcFlagOps; indicator.decimals = 0; break;
    case kCalcDate: indicator.filterLogic = kCalcDateOps; indicator.decimals = 0; break;
    default:
      indicator.filterLogic = kCalcRangeOps;
      // Gives 2 or 4 decimals. A shown unit is 元 with a default unit from 3 to 5, otherwise it is
      // a percent sign with default unit 1.
      indicator.decimals = static_cast<int32_t>(2 + 2 * draw.Below(2));
      indicator.showUnit = static_cast<int32_t>(draw.Below(2));
      indicator.unit = indicator.showUnit ? "元" : "%";
      indicator.defaultUnit = indicator.showUnit ? static_cast<int32_t>(3 + draw.Below(3)) : 1;
  }
  return indicator;
}

}  // namespace

CalcIndicatorCatalogue ScaledIndicatorCatalogue() {
  ScaledDraw draw;
  // Shuffling the whole range and taking ids from the front gives scattered ids without repeats.
  // The indicator count is at most the 5120 names, so the ids suffice.
  std::vector<int32_t> ids(69999);  // every id an indicator may have
  for (size_t i = 0; i < ids.size(); ++i)
    ids[i] = static_cast<int32_t>(i + 1);
  draw.Shuffle(ids);
  std::vector<std::string> names;
  for (const char* period : kPeriods)
    for (const char* measure : kMeasures)
      for (const char* figure : kFigures)
        names.push_back(std::string(period) + measure + figure);
  draw.Shuffle(names);

  CalcIndicatorCatalogue catalogue;
  // The categories below the top take the indicators, in draw order.
  std::vector<CalcCategory*> holders;
  // Each level gets its final size before pointers into it are stored; resizing a vector later
  // would leave the holders dangling.
  catalogue.categories.resize(kTopCategories);
  for (int top = 0; top < kTopCategories; ++top) {
    CalcCategory& first = catalogue.categories[top];
    first.name = kTopNames[top];
    first.children.resize(kSecondLevel);
    for (int second = 0; second < kSecondLevel; ++second) {
      CalcCategory& middle = first.children[second];
      middle.name = std::string(kSecondNames[second]) + kTopNames[top];
      middle.children.resize(kThirdLevel);
      // Second-level categories hold indicators as well as their children do, which makes 8 * 4 *
      // (1 + 5) = 192 holders. The top ones hold none directly.
      holders.push_back(&middle);
      for (int third = 0; third < kThirdLevel; ++third) {
        middle.children[third].name = middle.name + kThirdNames[third];
        holders.push_back(&middle.children[third]);
      }
    }
  }
  // Every indicator goes into exactly one category, which stores its id alone. The holder is drawn
  // at random, so a category may end up empty. The indicator's own draws come before the one for
  // its holder.
  for (int i = 0; i < kScaledIndicatorCount; ++i) {
    catalogue.indicators.push_back(ScaledIndicator(ids[i], names[i], draw));
    holders[draw.Below(static_cast<uint32_t>(holders.size()))]->indicators.push_back(ids[i]);
  }
  return catalogue;
}

}  // namespace Qn::Services
