/*
 * Turns an indicator catalogue into its two XML files, a flat list of indicators and a tree of
 * categories that refers to them by id. The list is built one element per indicator, with
 * alignment and formula derived from the result type and the English name. The tree is built by
 * recursion, with one id counter shared by all categories. Nothing here checks that a referenced
 * id is in the list, so the catalogue itself must keep the two in step.
 */
#include "services/CalcIndicatorCatalogue.h"

#include <cctype>

#include "services/FileStore.h"
#include "services/Text.h"

namespace Qn::Services {

namespace {

// Integers and reals take the default, as does a value outside the enumeration.
int32_t AlignOf(int32_t resultType) {
  switch (resultType) {
    case kCalcText: return 0;
    case kCalcDate:
    case kCalcBoolean: return 1;
    default: return 2;
  }
}

// "Maximum drawdown" gives "MaximumDrawdown".
std::string FormulaOf(const std::string& enName) {
  // Only the first character of a word is changed, so "NAV growth" gives "NAVGrowth" and "Return
  // (1 year)" gives "Return1Year". The casts matter because the character functions are undefined
  // for negative values.
  std::string formula;
  bool wordStart = true;
  for (const char c : enName) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      wordStart = true;
      continue;
    }
    formula += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = false;
  }
  return formula;
}

// Values are escaped here, so callers pass them raw; the element name is written as it is.
std::string Field(const char* element, const std::string& value) {
  return std::string("    <") + element + " value=\"" + XmlEscaped(value) + "\"/>\n";
}

// All the fields are written for every indicator, even when a value is empty.
std::string IndicatorElement(const CalcIndicator& indicator) {
  std::string element = "  <indicator value=\"" + std::to_string(indicator.id) + "\">\n";
  element += Field("F_INDICATOR_CHN_NAME", indicator.name);
  element += Field("F_INDICATOR_ENG_NAME", indicator.enName);
  element += Field("F_STRUCT_ID", std::to_string(indicator.structId));
  element += Field("F_FILTER_LOGIC", std::to_string(indicator.filterLogic));
  element += Field("F_UNIT", indicator.unit);
  element += Field("F_FORMULA", FormulaOf(indicator.enName));
  element += Field("F_RETURN_VALUE", std::to_string(indicator.resultType));
  element += Field("F_DEFAULT_UNIT", std::to_string(indicator.defaultUnit));
  element += Field("F_DEFAULT_FIGUER", std::to_string(indicator.decimals));
  element += Field("F_DEFAULT_ALIGN", std::to_string(AlignOf(indicator.resultType)));
  element += Field("F_SHOW_UNIT", std::to_string(indicator.showUnit));
  return element + "  </indicator>\n";
}

// The category as an element of the given name; its own children are named
// by its level.
void AppendCategory(std::string& xml, const CalcCategory& category, const std::string& elementName, int level,
                    int& nextId) {
  // The level sets the indent as well as the names: at level 1, two blanks, references "I1" and
  // children "T1", which themselves carry TLevel 2.
  const std::string indent(2 * level, ' ');
  const std::string suffix = std::to_string(level);
  // The id is taken before the children are visited, so a parent comes before its descendants: a
  // first category with two children gets 1, 2 and 3, and the next top category 4. ICount leaves
  // out the indicators of sub-categories.
  xml += indent + "<" + elementName + " name=\"" + XmlEscaped(category.name) + "\" id=\"" +
         std::to_string(nextId++) + "\" TLevel=\"" + suffix + "\" ICount=\"" +
         std::to_string(category.indicators.size()) + "\">\n";
  for (const int32_t id : category.indicators)
    xml += indent + "  <I" + suffix + " id=\"" + std::to_string(id) + "\"/>\n";
  for (const CalcCategory& child : category.children)
    AppendCategory(xml, child, "T" + suffix, level + 1, nextId);
  xml += indent + "</" + elementName + ">\n";
}

}  // namespace

std::string EncodeIndicatorXml(const CalcIndicatorCatalogue& catalogue) {
  std::string xml = std::string(kXmlDeclaration) + "<indicators>\n";
  for (const CalcIndicator& indicator : catalogue.indicators)
    xml += IndicatorElement(indicator);
  return xml + "</indicators>\n";
}

std::string EncodeIndicatorTreeXml(const CalcIndicatorCatalogue& catalogue) {
  std::string xml = std::string(kXmlDeclaration) + "<Data>\n";
  // Passed by reference through the whole recursion, so ids do not start again in each top
  // category.
  int nextId = 1;
  for (const CalcCategory& category : catalogue.categories)
    AppendCategory(xml, category, "T", 1, nextId);
  return xml + "</Data>\n";
}

// type.xml is not attempted when indicator.xml fails, and a failure of type.xml leaves the new
// indicator.xml behind.
bool WriteIndicatorCatalogue(const std::filesystem::path& folder, const CalcIndicatorCatalogue& catalogue) {
  return WriteWholeFile(folder / kIndicatorXmlFile, EncodeIndicatorXml(catalogue)) &&
         WriteWholeFile(folder / kIndicatorTreeXmlFile, EncodeIndicatorTreeXml(catalogue));
}

// Uses the same two file names, so it should get a folder of its own if another catalogue is to be
// kept.
bool WriteScaledIndicatorCatalogue(const std::filesystem::path& folder) {
  return WriteIndicatorCatalogue(folder, ScaledIndicatorCatalogue());
}

}  // namespace Qn::Services
