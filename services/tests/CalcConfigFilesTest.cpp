// The calculation configuration the stand-in writes into a program folder:
// the parameter dictionary, the funds' sample list and config.ini, and the
// fault variants that spoil them as named.
#include "services/CalcConfigFiles.h"
#include "services/tests/CalcXml.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/tests/TempFolder.h"
#include "services/DemoBaseInfo.h"
#include "services/SettingsFile.h"

namespace {

using Qn::Services::CalcConfigFault;
using Qn::Services::WriteCalcConfigFiles;

// Ends in a slash, yet the addresses expected in config.ini have a single slash before their path,
// so the writer must not add a second one.
constexpr char kCalcTestAddress[] = "http://127.0.0.1:8123/";

// Write produces the three dictionaries and config.ini, and the readers parse the files back from
// disk. Tests that keep nodes also keep the CalcXml in a variable, because libxml nodes live in
// their document.
class CalcConfigFilesTest : public testing::Test {
 protected:
  // Writes the configuration into a fresh program folder "<name>".
  std::string Write(const std::string& name, CalcConfigFault fault = CalcConfigFault::kNone) {
    // The program folder has to exist first, as the writer refuses a missing one.
    std::filesystem::create_directories(temp.Linux(name));
    std::string error;
    // A fatal check is not possible in a function that returns a value. After a failure the test
    // goes on and the message tells the cause.
    EXPECT_TRUE(WriteCalcConfigFiles(temp.Linux(name), kCalcTestAddress, universe, error, fault)) << error;
    return name;
  }
  CalcXml Parameters(const std::string& folder) const {
    return CalcXml(temp.ReadFile(folder + "/Config/Report/Common/parameter.xml"));
  }
  CalcXml Structs(const std::string& folder) const {
    return CalcXml(temp.ReadFile(folder + "/Config/Report/Common/struct.xml"));
  }
  CalcXml Samples(const std::string& folder) const {
    return CalcXml(temp.ReadFile(folder + "/Config/Report/Fund/security.xml"));
  }
  // Business-type id → its children's element names and values, in order.
  static std::multimap<std::string, std::vector<std::pair<std::string, std::string>>> TypesOf(const CalcXml& xml) {
    // A multimap keeps a repeated id where a map would drop it, and equal keys stay in the order
    // of insertion, which is file order. The test of repeated ids needs both.
    std::multimap<std::string, std::vector<std::pair<std::string, std::string>>> types;
    for (xmlNodePtr type : CalcXmlChildren(xml.Root())) {
      std::vector<std::pair<std::string, std::string>> fields;
      for (xmlNodePtr field : CalcXmlChildren(type))
        fields.emplace_back(CalcXmlName(field), CalcXmlAttribute(field, "value"));
      types.emplace(CalcXmlAttribute(type, "value"), fields);
    }
    return types;
  }
  // Structure id → its parameters' values, in file order.
  static std::vector<std::pair<std::string, std::vector<std::string>>> StructsOf(const CalcXml& xml) {
    // A vector and not a map, because the tests find a structure by its position and look for a
    // repeated one at the end.
    std::vector<std::pair<std::string, std::vector<std::string>>> structs;
    for (xmlNodePtr element : CalcXmlChildren(xml.Root())) {
      std::vector<std::string> params;
      for (xmlNodePtr param : CalcXmlChildren(element))
        params.push_back(CalcXmlAttribute(param, "value"));
      structs.emplace_back(CalcXmlAttribute(element, "value"), params);
    }
    return structs;
  }

  TempFolder temp;
  // The same universe goes into the writer and into the expected values, so both sides speak of
  // the same funds.
  const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse();
};

TEST_F(CalcConfigFilesTest, BusinessTypesCarryANameADefaultAndTheElementBetween) {
  const auto types = TypesOf(Parameters(Write("program")));
  std::set<int> ids;
  for (const auto& [id, fields] : types) {
    // stoi throws on an id that does not begin with a number, which fails the test too.
    ids.insert(std::stoi(id));
    // Fatal, because the lines below index these three elements: the name first, the default last.
    ASSERT_EQ(fields.size(), 3u) << "business type " << id;
    EXPECT_EQ(fields[0].first, "f_business_type_name") << "business type " << id;
    EXPECT_FALSE(fields[0].second.empty()) << "business type " << id;
  }
  // Those the terminal has words or rules for, and the data types 1 to 3.
  const std::set<int> expected = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 17, 18, 19, 20, 21, 22, 23,
                                  24, 25, 26, 27, 28, 29, 30, 33, 34, 37, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49};
  EXPECT_EQ(ids, expected);
  // The set of ids above hides duplicates, so this checks that the plain configuration holds type
  // 12 once.
  EXPECT_EQ(types.count("12"), 1u);
  EXPECT_EQ(types.find("12")->second[0].second, "复权方式");
  EXPECT_EQ(types.find("12")->second[2].second, "1") << "a code of the price adjustments";
  EXPECT_EQ(types.find("33")->second[2].second, "-301") << "a code of the fund date presets";
}

// Each structure takes as many parameters as its default text has values and
// its parameter page has controls, and each parameter's business type suits
// the page's control. Kinds: D date, R report period, S fund report period,
// E end date or report period, C choice, N integer, F real, T text, K stock,
// Q stock or sequence number, O occurrence.
TEST_F(CalcConfigFilesTest, StructuresMatchTheirDefaultTextsAndPages) {
  // The defaults hold one value per line, and nullptr means the structure has none. The page holds
  // one letter per control, and an empty text leaves the controls unchecked. Structure 13 shows
  // that a page can exist without defaults.
  struct Case {
    int structId;
    const char* defaults;  // the year stands as 2026
    const char* page;
  };
  // The rows run from 1 to 58 without a gap. Row 2 reads: two default values, hence two
  // parameters, the first with a business type for a report period and the second with one for a
  // choice.
  const Case cases[] = {
      {1, "1", "D"},           {2, "1\n1", "RC"},        {3, "1\n1", "RC"},        {4, "1\n1\n0", "RCC"},
      {5, "1\n1\n3", "RCN"},   {6, "1\n1\n3", "RCN"},    {7, "1\n1\n3", "RCN"},    {8, "1", "E"},
      {9, "1\n1", "DC"},       {10, "1\n3", "DN"},       {11, "1\n0", "DN"},       {12, "1\n1\n0", "DDT"},
      {13, nullptr, "DT"},     {14, "1\n1\n1", "DDC"},   {15, "1\n1", "DD"},       {16, "1\n3\n1", "DNC"},
      {17, "1\n3\n3\n1", "DNNC"}, {18, "1\n3\n3\n1", "DNNC"}, {19, "1\n2\n2\n2\n2\n0\n1", "DNNNNCC"},
      {20, "1\n1\n1\n0\n ", "DDCFT"}, {21, "0\n ", "FT"}, {22, "1", "C"},        {23, "1", "C"},
      {24, "1", "R"},          {25, nullptr, ""},        {26, "2010\n1", "NC"},    {27, "1\n2026", "DN"},
      {28, "2026", "N"},       {29, "1", "R"},           {30, "1", "R"},           {31, "1", "R"},
      {32, "1", "R"},          {33, "1", "R"},           {34, "1", "S"},           {35, "1", "S"},
      {36, nullptr, ""},       {37, "2026\n0", "NO"},    {38, "-301\n-203", "DD"}, {39, nullptr, ""},
      {40, "1\n123", "SC"},    {41, "1\n73", "SC"},      {42, "1\n1", "SN"},       {43, "1\n1", "SK"},
      {44, "1\n1", "SQ"},      {45, nullptr, ""},        {46, "1", "D"},           {47, "1\n1", "DC"},
      {48, "1\n1", "DD"},      {49, "2026", "N"},        {50, "1", "S"},           {51, "2026", "N"},
      {52, "1\n1", "DC"},      {53, nullptr, ""},        {54, nullptr, ""},        {55, nullptr, ""},
      {56, nullptr, ""},       {57, "1\n145", "SC"},     {58, "1\n1", "SC"},
  };
  // The business types each kind of control can take. A letter used in a page above needs an entry
  // here, or at() throws.
  const std::map<char, std::set<int>> suits = {
      {'D', {5, 6, 7, 33, 34, 42, 43, 46}},
      {'R', {9, 10, 25, 26, 27, 28}},
      {'S', {29, 30, 44}},
      {'E', {20, 21}},
      {'C', {11, 12, 15, 17, 18, 19, 24, 37, 40, 47, 48, 49}},
      {'N', {1, 2, 8, 22}},
      {'F', {23}},
      {'T', {3, 4, 14}},
      {'K', {39}},
      {'Q', {45}},
      {'O', {41}},
  };
  const std::string folder = Write("program");
  const auto types = TypesOf(Parameters(folder));
  const auto structs = StructsOf(Structs(folder));
  // Fatal, since the loop indexes the structures by their id and would run past the end of a
  // shorter list.
  ASSERT_EQ(structs.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE("structure " + std::to_string(c.structId));
    // Structure n must stand at position n - 1 of the file; the check of the id below confirms it.
    const auto& [id, params] = structs[c.structId - 1];
    ASSERT_EQ(id, std::to_string(c.structId));
    // A page needs at least one parameter to refuse a structure without defaults.
    EXPECT_FALSE(params.empty());
    if (c.defaults) {
      std::vector<std::string> values;
      std::istringstream lines(c.defaults);
      // A space after the last newline makes one more value: "0\n " gives "0" and " ", so
      // structure 21 needs two parameters. With nothing after that newline, getline would give
      // just one.
      for (std::string line; std::getline(lines, line);)
        values.push_back(line);
      EXPECT_EQ(params.size(), values.size());
    }
    for (size_t i = 0; i < params.size(); ++i) {
      // Each parameter must name exactly one entry of parameter.xml, so a type missing there or
      // listed twice is caught.
      EXPECT_EQ(types.count(params[i]), 1u) << "parameter " << i + 1 << " names no business type";
      // Guards against more parameters than controls. The surplus is not looked up here but
      // reported by the comparison of lengths below.
      if (i < std::string(c.page).size()) {
        EXPECT_TRUE(suits.at(c.page[i]).contains(std::stoi(params[i])))
            << "parameter " << i + 1 << " of kind " << c.page[i] << " has business type " << params[i];
      }
    }
    if (*c.page) {
      EXPECT_EQ(params.size(), std::string(c.page).size());
    }
  }
}

TEST_F(CalcConfigFilesTest, SamplesAreTheDemoFundsAsTheBaseInformationNamesThem) {
  std::map<int, Qn::Services::BaseInfoRecord> records;
  // The base information is the reference for names and codes, looked up by id.
  for (const auto& record : Qn::Services::DemoBaseInfo(universe))
    records[record.id] = record;
  // Collected in universe order, which the sample file must keep, as the two are compared position
  // by position.
  std::vector<int> funds;
  for (const auto& security : universe.securities)
    if (Qn::Services::IsFund(security))
      funds.push_back(security.id);

  const CalcXml xml = Samples(Write("program"));
  const auto samples = CalcXmlChildren(xml.Root());
  ASSERT_EQ(samples.size(), funds.size());
  // Without a fund the loop below would check nothing and still pass.
  ASSERT_FALSE(funds.empty());
  for (size_t i = 0; i < samples.size(); ++i) {
    // at() throws when a fund has no record in the base information, which ends the test.
    const auto& record = records.at(funds[i]);
    EXPECT_EQ(CalcXmlAttribute(samples[i], "id"), std::to_string(funds[i]));
    EXPECT_EQ(CalcXmlAttribute(samples[i], "name"), record.name);
    const std::string code = CalcXmlAttribute(samples[i], "code");
    EXPECT_EQ(code.size(), 6u) << code;
    // The sample code is the record's code without its market suffix: "600000" for "600000.SH".
    // Finding it at position 0 means that the record's code begins with it.
    EXPECT_EQ(record.code.rfind(code, 0), 0u) << record.code;
  }
}

TEST_F(CalcConfigFilesTest, ConfigIniNamesTheServicesAndKeepsTheTerminalsKeys) {
  const std::string ini = temp.Linux("program/Config/Report/Common/config.ini");
  // An existing file is laid down before the write. Its Tip entry belongs to the terminal and has
  // to survive, while the old Svr address has to be replaced.
  temp.WriteFile("program/Config/Report/Common/config.ini",
                 Qn::Services::WithUnicodeIniValues("", {{"Tip", "Report", "1"}, {"Svr", "Address", "http://old/"}}));
  Write("program");
  // The file must still begin with the UTF-16LE mark after it has been rewritten.
  EXPECT_EQ(temp.ReadFile("program/Config/Report/Common/config.ini").substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(Qn::Services::ReadUnicodeIniValue(ini, "Svr", "Address"),
            "http://127.0.0.1:8123/DIZozEvadivu/WebHandler.ashx");
  EXPECT_EQ(Qn::Services::ReadUnicodeIniValue(ini, "Dns", "Address"),
            "http://127.0.0.1:8123/XGGetServiceFile/GetACL.ashx");
  EXPECT_EQ(Qn::Services::ReadUnicodeIniValue(ini, "Tip", "Report"), "1");
}

TEST_F(CalcConfigFilesTest, RefusesAFolderOrAnAddressItCannotUse) {
  struct Case {
    const char* folder;
    std::string address;
  };
  std::filesystem::create_directories(temp.Linux("program"));
  const Case cases[] = {
      {"missing", kCalcTestAddress},
      {"program", "ftp://127.0.0.1/"},
      {"program", "http://"},
      {"program", "127.0.0.1:8123"},
      {"program", "http://127.0.0.1:8123/a b"},
      {"program", "http://127.0.0.1:8123/\r\n[Svr]"},
      {"program", "http://" + std::string(220, 'h')},  // 256 characters with a path
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteCalcConfigFiles(temp.Linux(c.folder), c.address, universe, error)) << c.address;
    // A refusal must also give a reason, as the caller has nothing else to print.
    EXPECT_FALSE(error.empty());
  }
  // The checks come before the first write, so a refused call leaves not even the Config folder
  // behind.
  EXPECT_FALSE(std::filesystem::exists(temp.Linux("program/Config")));
  std::string error;
  // One character less gives 255 with the path, the longest that passes. It also shows that an
  // address needs no slash at its end.
  EXPECT_TRUE(WriteCalcConfigFiles(temp.Linux("program"), "http://" + std::string(219, 'h'), universe, error))
      << error;
}

// With this fault the files exist and begin with an XML declaration but hold no element, so a
// reader meets a null root and not a missing file.
TEST_F(CalcConfigFilesTest, NoRootLeavesEveryDictionaryWithoutAnElement) {
  const std::string folder = Write("program", CalcConfigFault::kNoRoot);
  EXPECT_EQ(Parameters(folder).Root(), nullptr);
  EXPECT_EQ(Structs(folder).Root(), nullptr);
  EXPECT_EQ(Samples(folder).Root(), nullptr);
  EXPECT_NE(temp.ReadFile(folder + "/Config/Report/Common/parameter.xml").find("<?xml"), std::string::npos);
}

TEST_F(CalcConfigFilesTest, NoTypeNameDropsOnlyThatElementOfOneType) {
  const auto types = TypesOf(Parameters(Write("program", CalcConfigFault::kNoTypeName)));
  const auto& fields = types.find("12")->second;
  // One of the three elements is gone, so the rest move up: f_data_type is now first and the
  // default "1" is at index 1 instead of 2.
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].first, "f_data_type");
  EXPECT_EQ(fields[1].second, "1");
  // Another type keeps its name, so the fault touches type 12 and not the whole dictionary.
  EXPECT_EQ(types.find("11")->second[0].first, "f_business_type_name");
}

TEST_F(CalcConfigFilesTest, RepeatedIdsComeAfterTheFirstWithOtherContent) {
  const std::string folder = Write("program", CalcConfigFault::kRepeatedIds);
  const auto types = TypesOf(Parameters(folder));
  ASSERT_EQ(types.count("12"), 2u);
  const auto first = types.find("12");
  EXPECT_EQ(first->second[0].second, "复权方式");
  // The second entry under an equal key is the later one in the file, so a reader that lets the
  // last one win shows a different name from one that keeps the first.
  EXPECT_NE(std::next(first)->second[0].second, "复权方式");

  const auto structs = StructsOf(Structs(folder));
  // The usual 58 structures and one repeat, added at the end, so the original of structure 2 stays
  // at index 1.
  ASSERT_EQ(structs.size(), 59u);
  EXPECT_EQ(structs[1].first, "2");
  EXPECT_EQ(structs.back().first, "2");
  // The parameters differ, so it matters which of the two entries a reader takes.
  EXPECT_NE(structs.back().second, structs[1].second);

  const CalcXml xml = Samples(folder);
  const auto samples = CalcXmlChildren(xml.Root());
  // With a single sample, front and back would be the same element and the comparison of ids would
  // prove nothing.
  ASSERT_GE(samples.size(), 2u);
  EXPECT_EQ(CalcXmlAttribute(samples.back(), "id"), CalcXmlAttribute(samples.front(), "id"));
  EXPECT_NE(CalcXmlAttribute(samples.back(), "name"), CalcXmlAttribute(samples.front(), "name"));
}

TEST_F(CalcConfigFilesTest, NonNumericValuesStandWhereNumbersWere) {
  const std::string folder = Write("program", CalcConfigFault::kNonNumeric);
  const CalcXml xml = Parameters(folder);
  const auto parameters = CalcXmlChildren(xml.Root());
  ASSERT_FALSE(parameters.empty());
  EXPECT_EQ(CalcXmlAttribute(parameters.front(), "value"), "abc");
  const auto structs = StructsOf(Structs(folder));
  // Still 58: the fault replaces values and adds no structure.
  ASSERT_EQ(structs.size(), 58u);
  // Structure 1 has a single parameter, and that is the one replaced.
  EXPECT_EQ(structs[0].second, std::vector<std::string>{"abc"});
  // Begins with a digit, so a conversion that stops at the first letter, like atoi, still reads 2,
  // whereas "abc" gives no number at all.
  EXPECT_EQ(structs[1].first, "2nd");
  const CalcXml samples = Samples(folder);
  // Fatal, because calling front() on an empty list is undefined.
  ASSERT_FALSE(CalcXmlChildren(samples.Root()).empty());
  EXPECT_EQ(CalcXmlAttribute(CalcXmlChildren(samples.Root()).front(), "id"), "abc");
}

}  // namespace
