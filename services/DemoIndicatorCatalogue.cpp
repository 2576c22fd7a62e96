/*
 * Supplies a fixed catalogue of fund indicators in two parts: a flat list that defines each
 * indicator once, and a tree of named categories that refers to the definitions by id alone. Both
 * parts are literal data, joined into one object on the first request and shared by later callers.
 * Nothing here checks that the parts agree, so an id must be written the same way in both. A new
 * indicator needs a row in the list and, to be found through the tree, its id in at least one
 * category.
 */
#include "services/CalcIndicatorCatalogue.h"

namespace Qn::Services {

namespace {

// Structures by family (struct.xml): 0 none; dates 1 end, 15 start and end,
// 38 a fund period of presets, 46 end preset, 48 start and end presets;
// windows 10, 11 (days), 12, 13 (an index), 14, 16 (price adjustment), 20,
// 21 (a risk-free rate and a reference); report periods 2, 3, 4, 5, 6, 32,
// 33 (single quarters), 29 (forecasts); fund periods 34 (half years), 35
// (any report), 42, 43, 44, 50, 58; years 28, 37, 26; dividends 24;
// industries 22, 23, 40, 41, 57; holdings 43 (a stock) and 44 (a stock or
// its rank).
const std::vector<CalcIndicator>& Indicators() {
  // The operator column is a bit mask. Most rows take a ready-made set that suits their type, and
  // some differ: 1402 and 1805 add the bits 0x03 to the text set, 1409 has the single bit 0x01,
  // 1411 is a date that takes the number set plus 0x100, and 1605 has no operator at all. Decimals
  // are 0 for the date, text, boolean and integer rows and 2 to 4 for the real ones. The unit is
  // shown just where the magnitude is above 1: 1501 has magnitude 5 and shows it, 1001 has
  // magnitude 1 and does not.
  static const std::vector<CalcIndicator> kIndicators = {
      // {id, name, English name, structure, operators, unit, type, magnitude, decimals, show unit}
      {1001, "单位净值", "Unit NAV", 1, kCalcRangeOps, "元", kCalcReal, 1, 4, 0},
      {1002, "累计净值", "Accumulated NAV", 1, kCalcRangeOps, "元", kCalcReal, 1, 4, 0},
      {1003, "复权单位净值", "Adjusted unit NAV", 9, kCalcRangeOps, "元", kCalcReal, 1, 4, 0},
      {1101, "近一月收益率", "Return of the last month", 1, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1102, "近三月收益率", "Return of the last three months", 1, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1103, "近六月收益率", "Return of the last six months", 1, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1104, "近一年收益率", "Return of the last year", 1, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1105, "今年以来收益率", "Return of the year to date", 1, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1106, "成立以来收益率", "Return since inception", 1, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1111, "区间收益率", "Return of a period", 15, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1112, "区间年化收益率", "Annualised return of a fund period", 38, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1113, "单季度净值增长率", "Quarterly NAV growth", 33, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1114, "年度收益率", "Return of a year", 28, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1115, "长期平均增长率", "Long-run average growth", 5, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1116, "净值同比增长率", "NAV growth on the year", 4, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1201, "区间日均成交额", "Average daily turnover", 10, kCalcRangeOps, "元", kCalcReal, 3, 2, 1},
      {1202, "N日涨跌幅", "Price change over days", 11, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1203, "N日均价", "Average price over days", 16, kCalcRangeOps, "元", kCalcReal, 1, 3, 0},
      {1204, "区间换手率", "Turnover rate of a period", 14, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1301, "最大回撤", "Maximum drawdown", 15, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1302, "区间最大回撤", "Maximum drawdown of a fund period", 38, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1303, "夏普比率", "Sharpe ratio", 20, kCalcRangeOps, "", kCalcReal, 1, 4, 0},
      {1304, "特雷诺比率", "Treynor ratio", 20, kCalcRangeOps, "", kCalcReal, 1, 4, 0},
      {1305, "索提诺比率", "Sortino ratio", 20, kCalcRangeOps, "", kCalcReal, 1, 4, 0},
      {1306, "信息比率", "Information ratio", 12, kCalcRangeOps, "", kCalcReal, 1, 4, 0},
      {1307, "詹森指数", "Jensen alpha", 13, kCalcRangeOps, "", kCalcReal, 1, 4, 0},
      {1308, "贝塔系数", "Beta", 12, kCalcRangeOps, "", kCalcReal, 1, 4, 0},
      {1309, "年化波动率", "Annualised volatility", 20, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1310, "下行风险", "Downside risk", 21, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1401, "成立日期", "Inception date", 0, kCalcDateOps, "", kCalcDate, 1, 0, 0},
      {1402, "基金类型", "Fund type", 0, kCalcTextOps | 0x03, "", kCalcText, 1, 0, 0},
      {1403, "基金管理人", "Management company", 0, kCalcTextOps, "", kCalcText, 1, 0, 0},
      {1404, "基金经理", "Fund manager", 1, kCalcTextOps, "", kCalcText, 1, 0, 0},
      {1405, "基金经理任职天数", "Days of the manager in office", 1, kCalcNumberOps, "天", kCalcInteger, 1, 0, 0},
      {1406, "任职以来年化回报", "Annualised return of the manager", 1, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1407, "是否可申购", "Open for subscription", 1, kCalcFlagOps, "", kCalcBoolean, 1, 0, 0},
      {1408, "是否可赎回", "Open for redemption", 1, kCalcFlagOps, "", kCalcBoolean, 1, 0, 0},
      {1409, "是否分级基金", "Structured fund", 0, 0x01, "", kCalcBoolean, 1, 0, 0},
      {1410, "基金运行天数", "Days in operation", 1, kCalcRangeOps, "天", kCalcInteger, 1, 0, 0},
      {1411, "到期日期", "Maturity date", 0, kCalcNumberOps | 0x100, "", kCalcDate, 1, 0, 0},
      {1501, "基金规模", "Fund size", 35, kCalcRangeOps, "元", kCalcReal, 5, 2, 1},
      {1502, "基金份额", "Fund shares", 35, kCalcRangeOps, "份", kCalcReal, 3, 2, 1},
      {1503, "持有人户数", "Holders", 34, kCalcNumberOps, "户", kCalcInteger, 1, 0, 0},
      {1504, "机构持有比例", "Institutional holding", 34, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1505, "第N名持有人持有比例", "Holding of a ranked holder", 42, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {116, "分红次数", "Dividend count", 24, kCalcNumberOps, "次", kCalcInteger, 1, 0, 0},
      {1601, "分红总额", "Dividends paid", 24, kCalcRangeOps, "元", kCalcReal, 3, 2, 1},
      {1602, "最近分红日期", "Last dividend date", 46, kCalcDateOps, "", kCalcDate, 1, 0, 0},
      {1603, "年度第N次每份分红", "Dividend per unit of a year", 37, kCalcRangeOps, "元", kCalcReal, 1, 4, 0},
      {1604, "区间分红总额", "Dividends of a period", 48, kCalcRangeOps, "元", kCalcReal, 3, 2, 1},
      {1605, "分红方案", "Dividend plan", 26, 0, "", kCalcText, 1, 0, 0},
      {1701, "股票投资占比", "Stock share of the assets", 58, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1702, "季末股票仓位", "Stock position at the quarter end", 50, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1703, "最新报告日期", "Latest report date", 35, kCalcDateOps, "", kCalcDate, 1, 0, 0},
      {1704, "银行存款占比", "Bank deposit share of the assets", 58, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1801, "行业配置比例", "Industry weight", 41, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1802, "证监会行业配置比例", "CSRC industry weight", 40, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1803, "证监会行业(2012)配置比例", "CSRC 2012 industry weight", 57, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1804, "文化娱乐业持股比例", "Culture and entertainment weight", 35, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1805, "第一大行业", "Largest industry", 22, kCalcTextOps | 0x03, "", kCalcText, 1, 0, 0},
      {1806, "行业集中度", "Industry concentration", 23, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {1901, "重仓股名称", "Top holding", 44, kCalcTextOps, "", kCalcText, 1, 0, 0},
      {1902, "重仓股市值", "Value of a top holding", 44, kCalcRangeOps, "元", kCalcReal, 3, 2, 1},
      {1903, "持有股票市值", "Value of a stock held", 43, kCalcRangeOps, "元", kCalcReal, 3, 2, 1},
      {1904, "重仓股持股数", "Shares of a top holding", 44, kCalcRangeOps, "股", kCalcReal, 3, 2, 1},
      {2001, "本期利润", "Profit of the period", 2, kCalcRangeOps, "元", kCalcReal, 5, 2, 1},
      {2002, "本期已实现收益", "Realised income of the quarter", 3, kCalcRangeOps, "元", kCalcReal, 3, 2, 1},
      {2003, "利润增长率", "Profit growth", 4, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {2004, "近N年利润复合增长率", "Compound profit growth over years", 6, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {2005, "管理费率", "Management fee rate", 32, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
      {2006, "年度管理费", "Management fee of a year", 28, kCalcRangeOps, "元", kCalcReal, 4, 2, 1},
      {2007, "预测净值增长率", "Forecast NAV growth", 29, kCalcRangeOps, "%", kCalcReal, 1, 2, 0},
  };
  // The list is static, so the reference stays valid after the return. Its rows are not in id
  // order, as 116 stands between 1505 and 1601; a search by id must not assume sorted rows.
  return kIndicators;
}

// Builds the tree afresh on each call. As the data stands, every indicator of the list can be
// reached: the first category is a short cut to eight indicators that also appear further down,
// and outside it each id occurs once. Code that walks the whole tree therefore meets those eight
// twice, for example 1104 directly in the first category and again among the returns of the
// second, and must not take a repeated id for a second indicator.
std::vector<CalcCategory> Categories() {
  // Each node is a name, its own ids and its child categories, with empty braces where it has
  // none. A node may have both: the risk category holds 1301 itself beside two children, and the
  // industry node holds 1805 beside two more. The deepest path has three levels, so 1101 is found
  // through the second top category, its second child and that node's first child. Ids stand in
  // listing order, not numeric order: 1308 follows 1310, and 2007 sits with the growth rates
  // although its number lies among the profit and fee rows.
  return {
      {"常用指标", {1001, 1104, 1303, 1301, 1501, 1404, 1407, 1401}, {}},
      {"业绩表现",
       {},
       {
           {"净值", {1001, 1002, 1003}, {}},
           {"收益率",
            {},
            {
                {"阶段收益率", {1101, 1102, 1103, 1104, 1105, 1106}, {}},
                {"区间与年度收益", {1111, 1112, 1113, 1114}, {}},
                {"增长率", {1115, 1116, 2007}, {}},
            }},
           {"交易", {1201, 1202, 1203, 1204}, {}},
       }},
      {"风险指标",
       {1301},
       {
           {"风险调整收益", {1303, 1304, 1305, 1306, 1307}, {}},
           {"波动与回撤", {1309, 1310, 1308, 1302}, {}},
       }},
      {"基金概况",
       {},
       {
           {"基本资料", {1401, 1402, 1403, 1409, 1410, 1411, 1407, 1408}, {}},
           {"基金经理", {1404, 1405, 1406}, {}},
           {"规模与持有人", {1501, 1502, 1503, 1504, 1505}, {}},
           {"分红", {116, 1601, 1602, 1603, 1604, 1605}, {}},
       }},
      {"投资组合",
       {1703},
       {
           {"资产配置", {1701, 1702, 1704}, {}},
           {"行业配置",
            {1805},
            {
                {"行业比例", {1801, 1802, 1803, 1804}, {}},
                {"行业集中度", {1806}, {}},
            }},
           {"重仓股", {1901, 1902, 1904, 1903}, {}},
       }},
      {"财务指标",
       {},
       {
           {"利润", {2001, 2002, 2003, 2004}, {}},
           {"费用", {2005, 2006}, {}},
       }},
  };
}

}  // namespace

// Callers share one object and get a const reference that stays valid until the program's static
// objects are destroyed, so they need not keep a copy.
const CalcIndicatorCatalogue& DemoIndicatorCatalogue() {
  // Being a local static, it is built on the first call, once even if several threads arrive
  // together. The braces fill the members in their declared order, so the list must come before
  // the tree.
  static const CalcIndicatorCatalogue kCatalogue{Indicators(), Categories()};
  return kCatalogue;
}

}  // namespace Qn::Services
