#include "services/CalcTemplates.h"

#include <cstdint>
#include <vector>

#include "services/CalcIndicatorCatalogue.h"
#include "services/Text.h"

namespace Qn::Services {

namespace {

constexpr int32_t kHalfWord = 65536;

struct TemplateColumn {
  int32_t indicator;
  std::vector<const char*> params;  // the structure's default values
  const char* alias = "";
  int32_t compOp = 0;     // an operator bit; 0 for an output column
  int32_t compRatio = 0;  // magnitude of the limits
  const char* limits = "";
  // A yes-or-no column that is a condition by its own value: the screen
  // compares no boolean column with limits.
  bool flag = false;
};

const CalcIndicator* FindDemoIndicator(int32_t id) {
  for (const CalcIndicator& indicator : DemoIndicatorCatalogue().indicators)
    if (indicator.id == id)
      return &indicator;
  return nullptr;
}

// The format a column of the indicator starts with in the terminal.
int32_t FormatWord(const CalcIndicator& indicator) {
  const int32_t decimals = indicator.showUnit && indicator.defaultUnit != 1 ? 2 : indicator.decimals;
  return decimals + kHalfWord * indicator.defaultUnit;
}

std::string Valued(const std::string& indent, const char* element, const std::string& value) {
  return indent + "<" + element + " value=\"" + XmlEscaped(value) + "\"/>\n";
}

std::string ItemElement(const TemplateColumn& column) {
  const CalcIndicator* indicator = FindDemoIndicator(column.indicator);
  std::string item = "  <Item>\n";
  item += Valued("    ", "IndId", std::to_string(column.indicator));
  if (!column.params.empty()) {
    item += "    <ParamValue count=\"" + std::to_string(column.params.size()) + "\">\n";
    for (const char* param : column.params)
      item += Valued("      ", "param_val", param);
    item += "    </ParamValue>\n";
  }
  if (*column.alias)
    item += Valued("    ", "Alias", column.alias);
  if (column.compOp)
    item += Valued("    ", "CompOp", std::to_string(column.compOp + kHalfWord * column.compRatio));
  if (*column.limits)
    item += Valued("    ", "Limits", column.limits);
  if (indicator)
    item += Valued("    ", "CurFormat", std::to_string(FormatWord(*indicator)));
  item += Valued("    ", "IsVariable", column.compOp || column.flag ? "1" : "0");
  return item + "  </Item>\n";
}

std::string TemplateXml(const std::vector<TemplateColumn>& columns, const char* condition) {
  std::string xml = std::string(kXmlDeclaration) + "<data>\n";
  for (const TemplateColumn& column : columns)
    xml += ItemElement(column);
  if (*condition)
    xml += Valued("  ", "Condition", condition);
  return xml + "</data>\n";
}

const std::vector<const char*> kLatestParam = {"1"};
const std::vector<const char*> kTwoDateParams = {"1", "1"};
const std::vector<const char*> kRiskWindowParams = {"1", "1", "1", "0", " "};

}  // namespace

std::string EncodeReportTemplateXml() {
  return TemplateXml(
      {
          {1001, kLatestParam},
          {1002, kLatestParam},
          {1104, kLatestParam},
          {1105, kLatestParam},
          {1501, kLatestParam, "最新规模"},
          {1404, kLatestParam},
          {1401, {}},
          {1303, kRiskWindowParams},
          {1301, kTwoDateParams},
      },
      "");
}

// The conditions come first, so that they are #1 to #4 whether counted among
// the columns or among the conditions. A fund passes on a strong year, a good
// Sharpe ratio or a middle size, and only while it takes purchases.
std::string EncodeFilterTemplateXml() {
  return TemplateXml(
      {
          {1104, kLatestParam, "", 16, 0, "10"},                 // greater than 10 %
          {1303, kRiskWindowParams, "", 32, 0, "1"},              // at least 1
          {1501, kLatestParam, "", 256, 5, "2,50"},              // between 2 and 50 hundred millions
          {1407, kLatestParam, "", 0, 0, "", true},              // open for subscription
          {1404, kLatestParam},
          {1001, kLatestParam},
          {1301, kTwoDateParams, "近期最大回撤"},
      },
      "(#1 or #2 or #3) and #4");
}

}  // namespace Qn::Services
