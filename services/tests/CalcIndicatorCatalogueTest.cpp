// The indicator catalogue the stand-in writes beside the parameter
// dictionary: the demo catalogue a fund researcher browses, the scaled one
// of the benchmarks, and the category tree read by the terminal's rules (a
// category of level n counts ICount "I"n references first; its other
// children are its "T"n sub-categories).
#include "services/CalcIndicatorCatalogue.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/tests/TempFolder.h"
#include "services/CalcConfigFiles.h"
#include "services/tests/CalcXml.h"

namespace {

using Qn::Services::CalcIndicatorCatalogue;

// One indicator element's field values by element name.
using CatalogueFields = std::map<std::string, std::string>;

std::map<int, CatalogueFields> ReadCatalogueIndicators(const std::string& bytes, size_t& elements) {
  std::map<int, CatalogueFields> indicators;
  const CalcXml xml(bytes);
  const auto children = CalcXmlChildren(xml.Root());
  elements = children.size();
  for (xmlNodePtr element : children) {
    CatalogueFields fields;
    for (xmlNodePtr field : CalcXmlChildren(element))
      fields[CalcXmlName(field)] = CalcXmlAttribute(field, "value");
    indicators[std::stoi(CalcXmlAttribute(element, "value"))] = fields;
  }
  return indicators;
}

struct CatalogueTree {
  int categories = 0;
  int deepest = 0;
  std::vector<int> references;  // every I element's id, in document order
  std::vector<std::string> faults;
};

// Walks a category element by the reader's rules.
void WalkCatalogueCategory(xmlNodePtr element, int depth, CatalogueTree& tree) {
  ++tree.categories;
  tree.deepest = std::max(tree.deepest, depth);
  const std::string level = CalcXmlAttribute(element, "TLevel");
  const int count = std::stoi(CalcXmlAttribute(element, "ICount"));
  if (level != std::to_string(depth))
    tree.faults.push_back(CalcXmlAttribute(element, "name") + " has TLevel " + level);
  if (CalcXmlAttribute(element, "name").empty())
    tree.faults.push_back("a category without a name");
  const auto children = CalcXmlChildren(element);
  for (size_t i = 0; i < children.size(); ++i) {
    const bool reference = static_cast<int>(i) < count;
    const std::string expected = (reference ? "I" : "T") + level;
    if (CalcXmlName(children[i]) != expected) {
      tree.faults.push_back(CalcXmlName(children[i]) + " where " + expected + " belongs");
      continue;
    }
    if (reference)
      tree.references.push_back(std::stoi(CalcXmlAttribute(children[i], "id")));
    else
      WalkCatalogueCategory(children[i], depth + 1, tree);
  }
}

CatalogueTree ReadCatalogueTree(const std::string& bytes) {
  CatalogueTree tree;
  const CalcXml xml(bytes);
  if (!xml.Root() || CalcXmlName(xml.Root()) != "Data") {
    tree.faults.push_back("no root Data");
    return tree;
  }
  for (xmlNodePtr top : CalcXmlChildren(xml.Root())) {
    if (CalcXmlName(top) != "T")
      tree.faults.push_back(CalcXmlName(top) + " under Data");
    else
      WalkCatalogueCategory(top, 1, tree);
  }
  return tree;
}

const char* const kCatalogueFieldNames[] = {
    "F_INDICATOR_CHN_NAME", "F_INDICATOR_ENG_NAME", "F_STRUCT_ID",      "F_FILTER_LOGIC",
    "F_UNIT",               "F_FORMULA",            "F_RETURN_VALUE",   "F_DEFAULT_UNIT",
    "F_DEFAULT_FIGUER",     "F_DEFAULT_ALIGN",      "F_SHOW_UNIT"};

// What every catalogue holds: ids below the formula's own functions, each
// once; the eleven fields; structures of struct.xml; operator masks of the
// nine operators; the tree three levels deep with references to known ids,
// and every indicator in some category.
void ExpectSoundCatalogue(const CalcIndicatorCatalogue& catalogue, size_t categories) {
  size_t elements = 0;
  const auto indicators = ReadCatalogueIndicators(Qn::Services::EncodeIndicatorXml(catalogue), elements);
  EXPECT_EQ(indicators.size(), catalogue.indicators.size());
  EXPECT_EQ(elements, indicators.size()) << "an id came twice";
  std::set<int> types;
  for (const auto& [id, fields] : indicators) {
    SCOPED_TRACE("indicator " + std::to_string(id));
    EXPECT_GT(id, 0);
    EXPECT_LT(id, 70000);
    ASSERT_EQ(fields.size(), std::size(kCatalogueFieldNames));
    for (const char* name : kCatalogueFieldNames)
      EXPECT_TRUE(fields.contains(name)) << name;
    EXPECT_FALSE(fields.at("F_INDICATOR_CHN_NAME").empty());
    EXPECT_FALSE(fields.at("F_FORMULA").empty());
    const int structId = std::stoi(fields.at("F_STRUCT_ID"));
    EXPECT_TRUE(structId >= 0 && structId <= 58) << structId;
    const int mask = std::stoi(fields.at("F_FILTER_LOGIC"));
    EXPECT_EQ(mask & ~0x1FF, 0) << mask;
    const int type = std::stoi(fields.at("F_RETURN_VALUE"));
    types.insert(type);
    if (type != 2) {
      EXPECT_EQ(fields.at("F_DEFAULT_FIGUER"), "0");
    }
    const int magnitude = std::stoi(fields.at("F_DEFAULT_UNIT"));
    EXPECT_TRUE(magnitude >= 1 && magnitude <= 5) << magnitude;
    if (fields.at("F_SHOW_UNIT") == "1") {
      EXPECT_FALSE(fields.at("F_UNIT").empty()) << "a magnitude shows before a unit";
    }
  }
  EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5}));

  const CatalogueTree tree = ReadCatalogueTree(Qn::Services::EncodeIndicatorTreeXml(catalogue));
  EXPECT_TRUE(tree.faults.empty()) << tree.faults.front();
  EXPECT_EQ(tree.deepest, 3);
  EXPECT_EQ(static_cast<size_t>(tree.categories), categories);
  std::set<int> placed;
  for (const int id : tree.references) {
    EXPECT_TRUE(indicators.contains(id)) << "reference to " << id;
    placed.insert(id);
  }
  EXPECT_EQ(placed.size(), indicators.size()) << "an indicator in no category";
}

TEST(CalcIndicatorCatalogueTest, TheDemoCatalogueIsSound) {
  ExpectSoundCatalogue(Qn::Services::DemoIndicatorCatalogue(), 25);
}

TEST(CalcIndicatorCatalogueTest, TheScaledCatalogueIsSoundAndTheSameEveryTime) {
  const CalcIndicatorCatalogue catalogue = Qn::Services::ScaledIndicatorCatalogue();
  EXPECT_EQ(catalogue.indicators.size(), static_cast<size_t>(Qn::Services::kScaledIndicatorCount));
  ExpectSoundCatalogue(catalogue, Qn::Services::kScaledCategoryCount);
  std::set<std::string> names;
  for (const auto& indicator : catalogue.indicators)
    names.insert(indicator.name);
  EXPECT_EQ(names.size(), catalogue.indicators.size());

  TempFolder folder;
  ASSERT_TRUE(Qn::Services::WriteScaledIndicatorCatalogue(folder.Linux("bench")));
  EXPECT_EQ(folder.ReadFile("bench/indicator.xml"), Qn::Services::EncodeIndicatorXml(catalogue));
  EXPECT_EQ(folder.ReadFile("bench/type.xml"), Qn::Services::EncodeIndicatorTreeXml(catalogue));
}

// Units with and without a magnitude, names a user types by their pinyin
// initials whatever the reading of 重, 行, 长, 乐 and 率, and the figures a
// fund researcher expects.
TEST(CalcIndicatorCatalogueTest, TheDemoCatalogueHasWhatAFundResearcherLooksFor) {
  std::map<std::string, Qn::Services::CalcIndicator> byName;
  for (const auto& indicator : Qn::Services::DemoIndicatorCatalogue().indicators)
    byName[indicator.name] = indicator;
  for (const char* name : {"单位净值", "累计净值", "近一年收益率", "夏普比率", "最大回撤", "基金规模", "基金经理",
                           "成立日期", "是否可申购"})
    EXPECT_TRUE(byName.contains(name)) << name;
  for (const char* character : {"重", "行", "长", "乐", "率"}) {
    bool found = false;
    for (const auto& [name, indicator] : byName)
      found = found || name.find(character) != std::string::npos;
    EXPECT_TRUE(found) << character;
  }
  const struct {
    const char* name;
    int type;
    const char* unit;
    int magnitude;
    int showUnit;
  } cases[] = {
      {"基金规模", 2, "元", 5, 1},  // shown in 亿元
      {"单位净值", 2, "元", 1, 0},
      {"近一年收益率", 2, "%", 1, 0},
      {"基金经理", 3, "", 1, 0},
      {"是否可申购", 4, "", 1, 0},
      {"成立日期", 5, "", 1, 0},
      {"持有人户数", 1, "户", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& indicator = byName.at(c.name);
    EXPECT_EQ(indicator.resultType, c.type);
    EXPECT_EQ(indicator.unit, c.unit);
    EXPECT_EQ(indicator.defaultUnit, c.magnitude);
    EXPECT_EQ(indicator.showUnit, c.showUnit);
  }
  EXPECT_EQ(byName.at("基金经理").filterLogic, 0xC0);
  EXPECT_EQ(byName.at("成立日期").filterLogic, 0x21);
  EXPECT_EQ(byName.at("分红方案").filterLogic, 0) << "a text shown only";
}

// The written catalogue's structures are those of struct.xml beside it, and
// they cover the families of parameter pages.
TEST(CalcIndicatorCatalogueTest, TheProgramFolderGetsTheCatalogueOnItsStructures) {
  TempFolder temp;
  std::filesystem::create_directories(temp.Linux("program"));
  std::string error;
  ASSERT_TRUE(Qn::Services::WriteCalcConfigFiles(temp.Linux("program"), "http://127.0.0.1:8123",
                                                 Qn::Services::MakeDemoUniverse(), error))
      << error;
  size_t elements = 0;
  const auto indicators = ReadCatalogueIndicators(temp.ReadFile("program/Config/Report/Fund/indicator.xml"), elements);
  EXPECT_EQ(indicators.size(), Qn::Services::DemoIndicatorCatalogue().indicators.size());
  EXPECT_TRUE(ReadCatalogueTree(temp.ReadFile("program/Config/Report/Fund/type.xml")).faults.empty());

  const CalcXml structs(temp.ReadFile("program/Config/Report/Common/struct.xml"));
  std::set<int> known = {0};
  for (xmlNodePtr element : CalcXmlChildren(structs.Root()))
    known.insert(std::stoi(CalcXmlAttribute(element, "value")));
  std::set<int> used;
  for (const auto& [id, fields] : indicators) {
    used.insert(std::stoi(fields.at("F_STRUCT_ID")));
    EXPECT_TRUE(known.contains(std::stoi(fields.at("F_STRUCT_ID")))) << id;
  }
  // End dates, date ranges, fund periods, report periods, single quarters,
  // years, dividends, industries, a stock and a holding's rank.
  for (const int family : {1, 15, 38, 35, 34, 2, 33, 28, 24, 41, 40, 57, 43, 44, 20})
    EXPECT_TRUE(used.contains(family)) << "structure " << family;
}

}  // namespace
