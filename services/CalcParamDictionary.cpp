#include "services/CalcParamDictionary.h"

#include <cstdint>
#include <vector>

#include "services/Text.h"

namespace Qn::Services {

namespace {

struct BusinessType {
  int32_t id;
  const char* name;  // UTF-8
  const char* defaultValue;
};

// The business types the terminal has words or rules for, in ascending id
// order; each default is a code of its own list.
constexpr BusinessType kBusinessTypes[] = {
    {1, "序号", "1"},
    {2, "年数", "3"},
    {3, "文本", ""},
    {4, "指数", "0"},  // an index id; 0 stands for the reference index
    {5, "截止日期", "1"},
    {6, "开始日期", "1"},
    {7, "日期", "1"},
    {8, "年度", "2010"},
    {9, "报告期", "1"},
    {10, "单季报告期", "1"},
    {11, "报表类型", "1"},
    {12, "复权方式", "1"},
    {14, "市场收益参照", " "},
    {15, "收益率周期", "1"},
    {17, "同比/环比", "1"},
    {18, "多空方向", "1"},
    {19, "行业级别", "1"},
    {20, "截止日期", "1"},
    {21, "截止日期", "1"},
    {22, "天数", "3"},
    {23, "无风险收益率", "0"},
    {24, "次数", "1"},
    {25, "分红报告期", "1"},
    {26, "预测报告期", "1"},
    {27, "预告报告期", "1"},
    {28, "快报报告期", "1"},
    {29, "半年报告期", "1"},
    {30, "季报报告期", "1"},
    {33, "起始日期", "-301"},
    {34, "披露日期", "-203"},
    {37, "青禾行业分类", "73"},
    {39, "股票", "1"},
    {40, "证监会行业分类", "123"},
    {41, "分红次数", "0"},
    {42, "开始日期", "1"},
    {43, "截止日期", "1"},
    {44, "定期报告期", "1"},
    {45, "重仓股", "1"},
    {46, "截止日期", "1"},
    {47, "增长率匹配规则", "1"},
    {48, "证监会行业分类(2012)", "145"},
    {49, "占比分母", "1"},
};

// The parameters of structures 1 to 58, one row each, as the structure's
// parameter page shows them. Dates: 5 an end date, 6 a start date (42, 43
// and 46 the same, sent as preset codes), 33 and 34 a fund period's start
// and disclosure end, 21 (and 20) an end date or report period. Report
// periods: 9 (25 to 28 the same with the bonus, forecast, performance
// forecast and express dates), 10 single quarters, 29, 30 and 44 a fund's
// half-year, quarterly and any report. Choices: 11 statement, 12 price
// adjustment, 15 cycle, 17 growth base, 18 position sides, 19 industry
// level, 24 and 41 occurrence, 37, 40 and 48 industries, 47 annualisation,
// 49 asset base. Plain numbers: 1 a sequence number, 2 years, 8 a year, 22
// days, 23 a rate; 4 an index, 14 a reference, 39 a stock, 45 a stock or a
// sequence number. Structures without a page (13 has the fixed page of an
// end date and a benchmark) take one parameter that shows as typed.
const std::vector<std::vector<int32_t>>& ParamStructs() {
  static const std::vector<std::vector<int32_t>> kStructs = {
      {5},                            // 1
      {9, 11},                        // 2
      {10, 11},                       // 3
      {9, 11, 17},                    // 4
      {9, 11, 2},                     // 5
      {9, 11, 2},                     // 6
      {9, 11, 2},                     // 7
      {21},                           // 8
      {5, 12},                        // 9
      {5, 22},                        // 10
      {5, 22},                        // 11
      {6, 5, 4},                      // 12
      {5, 4},                         // 13
      {6, 5, 12},                     // 14
      {6, 5},                         // 15
      {5, 22, 12},                    // 16
      {5, 22, 22, 12},                // 17
      {5, 22, 22, 12},                // 18
      {5, 22, 22, 22, 22, 18, 12},    // 19
      {6, 5, 15, 23, 14},             // 20
      {23, 14},                       // 21
      {19},                           // 22
      {19},                           // 23
      {25},                           // 24
      {20},                           // 25
      {8, 24},                        // 26
      {5, 8},                         // 27
      {8},                            // 28
      {26},                           // 29
      {27},                           // 30
      {28},                           // 31
      {9},                            // 32
      {10},                           // 33
      {29},                           // 34
      {44},                           // 35
      {7},                            // 36
      {8, 41},                        // 37
      {33, 34},                       // 38
      {3},                            // 39
      {30, 40},                       // 40
      {44, 37},                       // 41
      {29, 1},                        // 42
      {29, 39},                       // 43
      {30, 45},                       // 44
      {3},                            // 45
      {46},                           // 46
      {46, 12},                       // 47
      {42, 43},                       // 48
      {8},                            // 49
      {30},                           // 50
      {8},                            // 51
      {5, 47},                        // 52
      {3},                            // 53
      {3},                            // 54
      {3},                            // 55
      {3},                            // 56
      {30, 48},                       // 57
      {30, 49},                       // 58
  };
  return kStructs;
}

// The terminal's data type of a business type: coded values, but for the
// plain numbers 2, 22 and 23 and the text 3.
int32_t DataTypeOf(int32_t id) {
  if (id == 1 || id == 2 || id == 3)
    return id;
  return id == 22 || id == 23 ? 2 : 1;
}

std::string Valued(const char* element, const std::string& value) {
  return std::string("<") + element + " value=\"" + XmlEscaped(value) + "\"/>";
}

std::string BusinessTypeElement(const std::string& id, const BusinessType& type, bool withName) {
  std::string element = "  <business_type value=\"" + XmlEscaped(id) + "\">\n";
  if (withName)
    element += "    " + Valued("f_business_type_name", type.name) + "\n";
  element += "    " + Valued("f_data_type", std::to_string(DataTypeOf(type.id))) + "\n";
  element += "    " + Valued("f_default_value", type.defaultValue) + "\n";
  return element + "  </business_type>\n";
}

std::string StructElement(const std::string& id, const std::vector<std::string>& params) {
  std::string element = "  <param_struct value=\"" + XmlEscaped(id) + "\">\n";
  for (const std::string& param : params)
    element += "    " + Valued("param", param) + "\n";
  return element + "  </param_struct>\n";
}

std::vector<std::string> Texts(const std::vector<int32_t>& numbers) {
  std::vector<std::string> texts;
  for (const int32_t number : numbers)
    texts.push_back(std::to_string(number));
  return texts;
}

constexpr int32_t kFaultyType = 12;
constexpr int32_t kFaultyStruct = 2;

}  // namespace

std::string EncodeParameterXml(CalcConfigFault fault) {
  if (fault == CalcConfigFault::kNoRoot)
    return kXmlDeclaration;
  std::string xml = std::string(kXmlDeclaration) + "<parameters>\n";
  if (fault == CalcConfigFault::kNonNumeric)
    xml += BusinessTypeElement("abc", {0, "无编号", "1"}, true);
  for (const BusinessType& type : kBusinessTypes)
    xml += BusinessTypeElement(std::to_string(type.id), type,
                               fault != CalcConfigFault::kNoTypeName || type.id != kFaultyType);
  if (fault == CalcConfigFault::kRepeatedIds)
    xml += BusinessTypeElement(std::to_string(kFaultyType), {kFaultyType, "重复", "3"}, true);
  return xml + "</parameters>\n";
}

std::string EncodeStructXml(CalcConfigFault fault) {
  if (fault == CalcConfigFault::kNoRoot)
    return kXmlDeclaration;
  std::string xml = std::string(kXmlDeclaration) + "<param_structs>\n";
  const auto& structs = ParamStructs();
  for (size_t i = 0; i < structs.size(); ++i) {
    const int32_t id = static_cast<int32_t>(i + 1);
    std::vector<std::string> params = Texts(structs[i]);
    std::string idText = std::to_string(id);
    if (fault == CalcConfigFault::kNonNumeric && id == 1)
      params = {"abc"};
    if (fault == CalcConfigFault::kNonNumeric && id == kFaultyStruct)
      idText += "nd";
    xml += StructElement(idText, params);
  }
  if (fault == CalcConfigFault::kRepeatedIds)
    xml += StructElement(std::to_string(kFaultyStruct), {"5"});
  return xml + "</param_structs>\n";
}

}  // namespace Qn::Services
