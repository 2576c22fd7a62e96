// The function-data facade on the demo universe the stand-in serves: menu
// pages through the data engine's XML service, and the sales agencies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/table/Table.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/Indicator.h"
#include "data/dictionary/MenuItemMapData.h"
#include "data/tests/FakeSecuritiesLayer.h"
#include "data/tests/ServedExFiles.h"
#include "driver/engine/SysConfig.h"
#include "driver/engine/XmlSvr.h"
#include "platform/base/FileContent.h"
#include "platform/base/PathConvert.h"
#include "profile/SystemPath.h"
#include "services/DemoMenuPages.h"
#include "services/DemoSaleAgency.h"

namespace {

using Qn::Data::FunctionDataManager;
using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Engine::FileSvr::XmlSvr;

// Runs the facade against the demo server. The XML service and its settings are process-wide, so a
// test starts the service itself and the fixture stops it.
class FunctionDataStandInTest : public ServedExFilesTest {
 protected:
  void TearDown() override {
    // Stopped before the base fixture tears down the server and folders the service works with.
    // This also runs after tests that did not start it.
    XmlSvr::GetInstance()->Stop();
    // Removing a file that does not exist is no error, so tests without an installed INI pass
    // through here too.
    std::filesystem::remove(IniPath());
    ServedExFilesTest::TearDown();
  }
  static std::string IniPath() {
    return ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_exfile.ini");
  }
  // The served "data_exfile.ini" in the system data folder, as the terminal keeps it.
  void InstallIni() {
    std::filesystem::copy_file(Served() + "/data_exfile.ini", IniPath(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // A file that cannot be read gives an empty text, so a search in it finds nothing and the
  // expectation fails plainly.
  static std::string ReadFileText(const CString& path) {
    std::vector<BYTE> bytes;
    return ReadFileContent(path, bytes) ? std::string(bytes.begin(), bytes.end()) : std::string();
  }
  void StartXml() {
    // The local folder and the server address are both set before Start.
    SysConfig::GetInstance()->SetAt(SysConfig::XmlPath, temp.Windows(u"xml").GetString());
    SysConfig::GetInstance()->SetAt(SysConfig::XmlUrl, Url("/file").GetString());
    ASSERT_TRUE(XmlSvr::GetInstance()->Start());
  }

  FunctionDataManager facade;
};

}  // namespace

TEST_F(FunctionDataStandInTest, MenuPagesComeFromTheXmlService) {
  StartXml();
  const int32_t security = Qn::Services::DemoPageSecurities(universe).front();
  const CString path = facade.Process_XML(Qn::Services::kSecurityPageMenuItem, security);
  ASSERT_FALSE(path.IsEmpty());
  // The page carries the security's id as its key, which proves that the right page arrived and
  // not just some file.
  EXPECT_NE(ReadFileText(path).find("key=\"" + std::to_string(security) + "\""), std::string::npos);
  // The demo has no page for security 1, and the facade reports that as an empty path.
  EXPECT_TRUE(facade.Process_XML(Qn::Services::kSecurityPageMenuItem, 1).IsEmpty());

  // The returns page of an institution is a page of menu 10262, which the demo does not serve.
  FakeSecuritiesLayer layer;
  Qn::Core::Table table;
  EXPECT_FALSE(facade.GetReturnsFromXML(security, table));
  // The index operator creates the security's record, so the second ask knows an institution where
  // the first found no security at all.
  layer.securities[security].institutionId = Qn::Services::kDemoInstitutionId;
  EXPECT_FALSE(facade.GetReturnsFromXML(security, table));
}

TEST_F(FunctionDataStandInTest, XmlDataReadsThePageOfTheMenuItemsFirstIndicator) {
  StartXml();
  const CString map = Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\Menu_Item_Map.dat";
  std::filesystem::copy_file(Served() + "/" + Qn::Services::kMenuItemMapFile, ToLinuxPath(map),
                             std::filesystem::copy_options::overwrite_existing);
  // Drops whatever map an earlier test left in the process-wide instance; it has to follow the
  // copy so that the new file is the one read.
  Qn::Data::MenuItemMapData::GetInstance()->Reset();
  // The page's first indicator, keyed by the security (key kind 0).
  std::string record(sizeof(Qn::Data::IndicatorData), '\0');
  // The id fills the first bytes of the record and the rest stays zero, which makes the key kind
  // 0.
  const int32_t indicator = 30000042;
  std::memcpy(record.data(), &indicator, sizeof indicator);
  // Supplies the dictionary and, instead of parsing a page, notes the name and path it is asked to
  // read. The test can then check exactly what the facade passes on.
  struct Layer : FakeSecuritiesLayer {
    Qn::Data::Indicator* GetIndicatorDictionary() override { return &dictionary; }
    bool ReadXmlTable(const CString& name, const CString& path, Qn::Core::Table&) override {
      read.emplace_back(name, path);
      return true;
    }
    Qn::Data::Indicator dictionary;
    std::vector<std::pair<CString, CString>> read;
  } layer;
  temp.WriteFile("Indicator.dat", record);
  ASSERT_TRUE(layer.dictionary.Load(temp.Windows(u"Indicator.dat")));

  const int32_t security = Qn::Services::DemoPageSecurities(universe).front();
  Qn::Core::Table table;
  EXPECT_TRUE(facade.GetDataFromXML(u"Page_Table", Qn::Services::kSecurityPageMenuItem, security, table));
  ASSERT_EQ(layer.read.size(), 1u);
  // The name went in as "Page_Table": the facade passes it on in lower case.
  EXPECT_EQ(layer.read[0].first, u"page_table");
  EXPECT_EQ(layer.read[0].second, facade.Process_XML(Qn::Services::kSecurityPageMenuItem, security));
  EXPECT_EQ(facade.GetTableColIndexByIndicatorId(Qn::Services::kSecurityPageMenuItem, 30001085), 1);
  // The system data folder and the map instance outlive the test, so the file goes and the
  // instance is reset.
  std::filesystem::remove(ToLinuxPath(map));
  Qn::Data::MenuItemMapData::GetInstance()->Reset();
}

TEST_F(FunctionDataStandInTest, SalesAgenciesAndTheirFundsComeFromOneFile) {
  InstallIni();
  const auto records = Qn::Services::DemoSaleAgencies(universe);
  for (const int32_t agency : Qn::Services::kDemoSaleAgencies) {
    SCOPED_TRACE(agency);
    // The -1 is a leftover that has to vanish: the facade replaces the vector's content rather
    // than adding to it.
    std::vector<int> expected, funds{-1};
    // The expected funds keep the order of the records, which the comparison of vectors requires
    // of the facade too.
    for (const auto& [fund, seller] : records)
      if (seller == agency) expected.push_back(fund);
    ASSERT_TRUE(facade.GetSecurityBySaleAgency(agency, funds));
    EXPECT_EQ(funds, expected);
  }
  const int32_t fund = records.front().first;
  std::vector<int> agencies;
  ASSERT_TRUE(facade.GetInstitutionBySecurity(u"dir_30007", u"sale_agency", fund, agencies));
  EXPECT_EQ(agencies, (std::vector<int>{6000003, 6000002}));  // from the fund's last record backwards
  // Fund 1 has no record. The call still succeeds and clears the two agencies left from the call
  // before.
  ASSERT_TRUE(facade.GetInstitutionBySecurity(u"dir_30007", u"sale_agency", 1, agencies));
  EXPECT_TRUE(agencies.empty());
  // A key the INI lacks names no file: nothing found, and still true.
  std::vector<int> none{7};
  EXPECT_TRUE(facade.GetSecurityByInstitution(u"dir_30007", u"no_such_key", 6000002, none));
  EXPECT_TRUE(none.empty());
}
