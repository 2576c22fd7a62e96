/*
 * Holds constant word lists and one search over them. The same small codes recur with other
 * meanings from list to list, so a caller picks the list by business type before it searches. Most
 * lists give a word to show as it stands. For a period list the caller first splits the stored
 * value into a key and a year, then puts the year into the pattern found: 202303 gives key 3 and
 * year 2023, hence "2023年中报".
 */
#pragma once
// The words of coded parameter values: the lists the parameter dictionary
// translates codes with and the parameter controls offer. A list pairs each
// code with its word; the period lists hold printf patterns that take the
// year.
#include <span>

// The lists below point at string literals, so a text found in them stays valid for the whole run
// and is not to be freed.
struct ParamWord {
  // In the period lists this is just the tail of the stored value: t, or mmdd for a published
  // period.
  int code;
  // A pattern must keep exactly one %d, because its callers pass the year as the single argument.
  const char16_t* text;
};

// The word of a code; null when the list has none.
inline const char16_t* FindParamWord(std::span<const ParamWord> list, int code) {
  // Entries are compared in turn and the first match wins, so a list needs no sorting and may have
  // gaps or negative codes, but a repeated code would hide its later entry.
  for (const ParamWord& word : list)
    if (word.code == code) return word.text;
  // Null lets the caller choose the fallback: the stored value itself, a formatted date or a fixed
  // word such as "最新一期".
  return nullptr;
}

// Date presets of the date parameters (code 1, the latest date, apart).
inline constexpr ParamWord kDatePresetWords[] = {{2, u"上市日期"}, {3, u"本周初"}, {4, u"本月初"}, {5, u"本年初"},
                                                 {6, u"1周前"},    {7, u"1月前"},  {8, u"3月前"},  {9, u"6月前"},
                                                 {10, u"1年前"},   {11, u"2年前"}, {12, u"G日"},   {13, u"全流通日"}};

// Report periods relative to the current year; the dictionary words code 1
// with the latest published period itself.
inline constexpr ParamWord kRelativeReportPeriodWords[] = {{1, u"最新一期"}, {2, u"去年年报"}, {3, u"今年一季"},
                                                           {4, u"今年中报"}, {5, u"今年三季"}, {6, u"去年一季"},
                                                           {7, u"去年中报"}, {8, u"去年三季"}};

// Report-period codes year × 100 + t, by t.
inline constexpr ParamWord kReportPeriodWords[] = {
    {1, u"%d年一季报"}, {3, u"%d年中报"}, {5, u"%d年三季报"}, {9, u"%d年年报"}};
// Quarter codes year × 100 + t, by t.
inline constexpr ParamWord kQuarterWords[] = {
    {1, u"%d年第一季报"}, {2, u"%d年第二季报"}, {4, u"%d年第三季报"}, {6, u"%d年第四季报"}};
// Mixed period codes year × 100 + t, by t.
inline constexpr ParamWord kMixedPeriodWords[] = {{1, u"%d年第一季报"}, {2, u"%d年第二季报"}, {3, u"%d年中报"},
                                                  {4, u"%d年第三季报"}, {6, u"%d年第四季报"}, {9, u"%d年年报"}};
// The latest published period yyyymmdd, by its mmdd.
inline constexpr ParamWord kLatestPeriodWords[] = {
    {331, u"%d年一季报"}, {630, u"%d年中报"}, {930, u"%d年三季报"}, {1231, u"%d年年报"}};
// The quarter wording of the same four period ends. The keys have no leading zero because they are
// remainders: 20230331 % 10000 is 331 and the year is 2023, giving "2023年第一季报". A day such as
// 20230515 leaves 515, which has no entry, so "最新一期" is shown.
inline constexpr ParamWord kLatestQuarterWords[] = {
    {331, u"%d年第一季报"}, {630, u"%d年第二季报"}, {930, u"%d年第三季报"}, {1231, u"%d年第四季报"}};

// Built-in enumeration 2 of EnumerationManager holds the same codes and texts as its own copy, so
// a change here has to be made there as well.
inline constexpr ParamWord kStatementKindWords[] = {
    {1, u"合并报表"}, {2, u"母公司报表"}, {3, u"合并报表(调整后)"}, {4, u"母公司报表(调整后)"}};
// Codes start at 1 here, so a stored "0" finds no word and is shown as "0".
inline constexpr ParamWord kPriceAdjustmentWords[] = {{1, u"不复权"}, {2, u"前复权"}, {3, u"后复权"}};
inline constexpr ParamWord kCycleWords[] = {{1, u"日"}, {2, u"周"}, {3, u"月"}, {4, u"季"}, {5, u"年"}};
inline constexpr ParamWord kGrowthBaseWords[] = {{1, u"同比"}, {2, u"环比"}};
inline constexpr ParamWord kPositionSideWords[] = {{1, u"多头"}, {2, u"空头"}};
inline constexpr ParamWord kIndustryLevelWords[] = {
    {1, u"一级行业"}, {2, u"二级行业"}, {3, u"三级行业"}, {4, u"四级行业"}};
// Every other code is the latest occurrence, "最新".
inline constexpr ParamWord kOccurrenceWords[] = {{2, u"第一次"}, {3, u"第二次"}, {4, u"第三次"}};
// These codes are matched with their sign, unlike those of types 5, 6 and 7, which drop it first.
// So -301 gives "本年初", while 301 has no word. A code outside the list is shown as stored, without
// date formatting.
inline constexpr ParamWord kFundDatePresetWords[] = {
    {-301, u"本年初"}, {-302, u"截止日一年前"}, {-303, u"截止日两年前"}, {-304, u"成立以来"}};
// Also matched with its sign; any other value of type 34 is shown as stored.
inline constexpr ParamWord kDisclosureDatePresetWords[] = {{-203, u"最新披露日"}};
// The factors in the words scale a part of the year to twelve months: one quarter by 4, a half
// year by 2, nine months by 4/3. They are display text; nothing is calculated from them here.
inline constexpr ParamWord kAnnualisationBaseWords[] = {
    {1, u"当年年报"}, {2, u"当年1季*4"}, {3, u"当年中报*2"}, {4, u"当年3季报*4/3"}};
inline constexpr ParamWord kAssetBaseWords[] = {{1, u"资产净值"}, {2, u"总资产"}};

// The three industry lists take adjoining code ranges, 73 to 120, 121 to 144 and 145 to 163, so a
// code belongs to one of them at most. The words do repeat: "建筑业" is 90, 135 and 149. A word alone
// therefore does not lead back to a code, and a new entry in the first two lists cannot simply
// take the next number.
inline constexpr ParamWord kSectorIndustryWords[] = {
    {73, u"商业"},        {74, u"汽车及配件"},    {75, u"家电"},      {76, u"纺织服装"},  {77, u"酒店旅游"},
    {78, u"传媒"},        {79, u"食品"},          {80, u"农业"},      {81, u"日用品"},    {82, u"化工"},
    {83, u"石化"},        {84, u"钢铁"},          {85, u"有色"},      {86, u"化纤"},      {87, u"造纸包装"},
    {88, u"机械"},        {89, u"建材"},          {90, u"建筑业"},    {91, u"电气设备"},  {92, u"贸易"},
    {93, u"软件及服务"},  {94, u"计算机硬件"},    {95, u"元器件"},    {96, u"通信"},      {97, u"石油"},
    {98, u"煤炭"},        {99, u"航运业"},        {100, u"民航业"},   {101, u"公路"},     {102, u"铁路运输"},
    {103, u"管道运输"},   {104, u"城市交通运输"}, {105, u"电力"},     {106, u"供水供气"}, {107, u"化学药"},
    {108, u"中药"},       {109, u"化学原料药"},   {110, u"生物制品"}, {111, u"医疗器械"}, {112, u"医药流通"},
    {113, u"房地产开发"}, {114, u"园区土地开发"}, {115, u"银行"},     {116, u"证券"},     {117, u"保险"},
    {118, u"信托"},       {119, u"其他"},         {120, u"综合"}};

// The categories of the 2001 industry classification of listed companies,
// with the manufacturing sub-categories.
inline constexpr ParamWord kIndustry2001Words[] = {{121, u"农、林、牧、渔业"},
                                                   {122, u"采掘业"},
                                                   {123, u"制造业"},
                                                   {124, u"食品、饮料"},
                                                   {125, u"纺织、服装、皮毛"},
                                                   {126, u"木材、家具"},
                                                   {127, u"造纸、印刷"},
                                                   {128, u"石油、化学、塑胶、塑料"},
                                                   {129, u"电子"},
                                                   {130, u"金属、非金属"},
                                                   {131, u"机械、设备、仪表"},
                                                   {132, u"医药、生物制品"},
                                                   {133, u"其他制造业"},
                                                   {134, u"电力、煤气、及水的生产和供应业"},
                                                   {135, u"建筑业"},
                                                   {136, u"交通运输、仓储业"},
                                                   {137, u"信息技术业"},
                                                   {138, u"批发和零售贸易"},
                                                   {139, u"金融、保险业"},
                                                   {140, u"房地产业"},
                                                   {141, u"社会服务业"},
                                                   {142, u"传播与文化产业"},
                                                   {143, u"综合类"},
                                                   {144, u"合计"}};

// The categories of the 2012 industry classification.
inline constexpr ParamWord kIndustry2012Words[] = {{145, u"农、林、牧、渔业"},
                                                   {146, u"采矿业"},
                                                   {147, u"制造业"},
                                                   {148, u"电力、热力、燃气及水生产和供应业"},
                                                   {149, u"建筑业"},
                                                   {150, u"批发和零售业"},
                                                   {151, u"交通运输、仓储和邮政业"},
                                                   {152, u"住宿和餐饮业"},
                                                   {153, u"信息传输、软件和信息技术服务业"},
                                                   {154, u"金融业"},
                                                   {155, u"房地产业"},
                                                   {156, u"租赁和商务服务业"},
                                                   {157, u"科学研究和技术服务业"},
                                                   {158, u"水利、环境和公共设施管理业"},
                                                   {159, u"居民服务、修理和其他服务业"},
                                                   {160, u"教育"},
                                                   {161, u"卫生和社会工作"},
                                                   {162, u"文化、体育和娱乐业"},
                                                   {163, u"综合"}};
