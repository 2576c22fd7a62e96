// The data engine's calls against the stand-in's own services: the paths,
// bytes and statuses each call promises, null status words, the empty calls,
// and paths too long for a 260-character buffer.
#include "driver/engine/ClientDataEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "driver/engine/ExFileSvr.h"
#include "driver/engine/FileUpdateEngineException.h"
#include "driver/engine/HisRealSvr.h"
#include "driver/engine/KLineSvr.h"
#include "driver/engine/PfSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/engine/XmlSvr.h"
#include "driver/io/Directory.h"
#include "driver/tests/CountedMissions.h"
#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/ServedIds.h"
#include "platform/base/TextConvert.h"
#include "services/DataFormats.h"
#include "services/DemoTables.h"
#include "services/ExFileTree.h"
#include "services/IntradayFiles.h"
#include "services/KLineFiles.h"
#include "services/XmlDocuments.h"

namespace {

using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Engine::FileSvr::ExFileSvr;
using Qn::Drive::Engine::FileSvr::HisRealSvr;
using Qn::Drive::Engine::FileSvr::KLineSvr;
using Qn::Drive::Engine::FileSvr::PfSvr;
using Qn::Drive::Engine::FileSvr::XmlSvr;
using Qn::Drive::Mem::MemSlice;
using Qn::Services::IntradayKind;

constexpr int32_t kId = 1000001;
constexpr int kUntouched = 99;
// A folder name that takes a root past 260 characters.
const std::u16string kLongName(240, u'n');

std::string Text(const CString& text) { return ToUtf8(text.GetString()); }

class ClientDataEngineTest : public HttpTest {
 protected:
  ClientDataEngineTest() : HttpTest("served") {}

  void TearDown() override {
    ExFileSvr::GetInstance().Stop();
    XmlSvr::GetInstance()->Stop();
    KLineSvr::GetInstance().Stop();
    HisRealSvr::GetInstance()->Stop();
    PfSvr::GetInstance().Stop();
    HttpTest::TearDown();
  }

  std::string Served() const { return temp.Linux("served"); }
  // A client path as the services spell it: '\' throughout.
  std::string InTree(const std::u16string& folder, const std::string& relative) const {
    std::string path = Text(temp.Windows(folder)) + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  bool StartExFiles() {
    CString root = temp.Windows(u"client\\QnExFile\\");
    Qn::Drive::IO::Directory::FormatPath(root);
    SysConfig::GetInstance()->SetAt(SysConfig::ExFileRoot, root.GetString());
    SysConfig::GetInstance()->SetAt(SysConfig::ExFileUrl, Url("/PIEFile").GetString());
    return ExFileSvr::GetInstance().Start();
  }
  bool StartXml(const std::u16string& folder) {
    SysConfig::GetInstance()->SetAt(SysConfig::XmlPath, temp.Windows(folder));
    SysConfig::GetInstance()->SetAt(SysConfig::XmlUrl, Url("/file"));
    return XmlSvr::GetInstance()->Start();
  }
  bool StartIntraday(const std::u16string& folder) {
    const std::string served = Served();
    return Qn::Services::WriteIntradayIndex(served, kStock, {kDay}) &&
           Qn::Services::WriteIntradayFile(served, kStock, kDay, IntradayKind::kDeals,
                                           Qn::Services::EncodeDeal({93000, 10.5f, 100, 1050})) &&
           Qn::Services::WriteIntradayFile(served, kStock, kDay, IntradayKind::kDaySnapshot, std::string(300, 'h')) &&
           Qn::Services::WriteIntradayFile(served, kStock, kDay, IntradayKind::kMinutes, std::string(36, 'm')) &&
           HisRealSvr::GetInstance()->Start(temp.Windows(folder), Url("/hishq"));
  }
  bool StartTables(const std::u16string& folder) {
    std::string error;
    if (!Qn::Services::WriteDemoTables(Qn::Services::MakeDemoUniverse(), Served(), error))
      return false;
    SysConfig::GetInstance()->SetAt(SysConfig::StockRoot, temp.Windows(folder));
    SysConfig::GetInstance()->SetAt(SysConfig::PfUrl, Url("/pf"));
    return PfSvr::GetInstance().Start();
  }
  std::string DayFile(const char* extension) const {
    const std::string id = std::to_string(kStock);
    return "\\2024\\1\\3\\" + id + "\\" + id + extension;
  }

  CQnClientDataEngine& engine = *CQnClientDataEngine::GetInstance();
  CountedMissions missions;
};

TEST_F(ClientDataEngineTest, ExFilePathAndStatusWhateverTheEntryStatus) {
  ASSERT_TRUE(Qn::Services::WriteExFile(Served(), kKind, kId, kKind, std::string(16, 'r')));
  temp.WriteFile("client/QnExFile/30007/5.dat", "an older copy");
  ASSERT_TRUE(StartExFiles());
  const std::string listed = InTree(u"client\\QnExFile\\", "30281\\1000001.dat");
  const struct {
    const char* name;
    int32_t kind;
    int32_t id;
    int entry;
    int status;
    std::string path;
  } rows[] = {
      {"a listed file, synchronous entry", kKind, kId, kSync, 0, listed},
      {"a listed file, asynchronous entry", kKind, kId, kAsync, 0, listed},
      {"an unlisted kind with an older copy", 30007, 5, kAsync, -1, InTree(u"client\\QnExFile\\", "30007\\5.dat")},
      {"an unlisted kind without a copy", 30008, 5, kSync, -1, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CString path = u"stale";
    int status = row.entry;
    engine.GetExFilePath(row.kind, row.id, path, &status);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(Text(path), row.path);

    CString unreported;
    engine.GetExFilePath(row.kind, row.id, unreported, nullptr);
    EXPECT_EQ(Text(unreported), row.path) << "without a status word";
  }
  EXPECT_EQ(temp.ReadFile("client/QnExFile/30281/1000001.dat"), temp.ReadFile("served/QnExFile/30281/1000001.dat"));
}

TEST_F(ClientDataEngineTest, TheEmptyCallsTouchNothing) {
  ASSERT_TRUE(StartExFiles());
  const size_t asked = server.Requests().size();
  CString path = u"kept?";
  int status = kUntouched;
  engine.GetKLineFile(kStock, path, &status);
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_EQ(status, kUntouched);
  path = u"kept?";
  engine.GetNavFile(kStock, path);
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_TRUE(engine.GetHisDayFile(kStock).IsEmpty());
  EXPECT_TRUE(engine.GetSortedIndexFilePath(1).IsEmpty());
  EXPECT_TRUE(engine.TranslateFileIDToName(1).IsEmpty());
  unsigned size = 77;
  EXPECT_EQ(engine.GetKLineBuf(kStock, size, &status), nullptr);
  EXPECT_EQ(size, 77u);
  EXPECT_EQ(status, kUntouched);
  EXPECT_EQ(engine.CheckHisDayFileHead(u"/nowhere/at/all.day"), 0);
  EXPECT_EQ(server.Requests().size(), asked) << "no request";
}

TEST_F(ClientDataEngineTest, KLineBytesAndStatuses) {
  MemSlice data;
  int status = kSync;
  EXPECT_EQ(engine.GetKLineBuf(kStock, data, &status), 0) << "the service is stopped";
  EXPECT_EQ(status, kSync);

  ASSERT_TRUE(Qn::Services::WriteKLineFile(Served(), kStock, 7,
                                           {{20240102, 10.0f, 10.0f, 10.5f, 9.5f, 10.1f, 1e6, 1e7}}));
  ASSERT_TRUE(KLineSvr::GetInstance().Start(temp.Windows(u"hq"), Url("/kline"), missions));
  const std::string served = temp.ReadFile("served/HisHq/1000001.day");
  const struct {
    const char* name;
    int32_t security;
    bool withStatus;
    int result;
    int status;
    std::string bytes;
  } rows[] = {
      {"an unlisted security", 4000002, true, 0, -1, ""},
      {"a listed security", kStock, true, 1, 0, served},
      {"no status word asks synchronously", kStock, false, 1, kUntouched, served},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    data = MemSlice();
    status = kSync;
    ASSERT_EQ(engine.GetKLineBuf(row.security, data, row.withStatus ? &status : nullptr), row.result);
    if (row.withStatus) {
      EXPECT_EQ(status, row.status);
    }
    EXPECT_EQ(data.IsEmpty() ? "" : std::string(reinterpret_cast<const char*>(data.DataPtr()), data.Size()), row.bytes);
  }
}

TEST_F(ClientDataEngineTest, XmlDocumentPath) {
  ASSERT_TRUE(Qn::Services::WriteXmlDocument(Served(), kMenu, 7, "<?xml version=\"1.0\"?>\n<!-- 12 -->\n<page/>\n"));
  ASSERT_TRUE(StartXml(u"xml"));
  EXPECT_EQ(Text(engine.GetXmlFile(7, kMenu)), InTree(u"xml\\", "101\\7.xml"));
  EXPECT_TRUE(engine.GetXmlFile(99, kMenu).IsEmpty()) << "not listed, no older copy";
}

TEST_F(ClientDataEngineTest, IntradayPathsAndStatuses) {
  ASSERT_TRUE(StartIntraday(u"his"));
  CString path;
  ASSERT_EQ(engine.GetHishqIndexFilePath(kStock, path), 1);
  EXPECT_EQ(Text(path), InTree(u"his\\", "index\\1000001.dat"));

  int status = kSync;
  ASSERT_EQ(engine.GetHishqFilePath(1, kStock, kDay, path, &status), 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Text(path), InTree(u"his\\", DayFile(".deal")));
  ASSERT_EQ(engine.GetHishqFilePath(2, kStock, kDay, path, nullptr), 1) << "no status word asks synchronously";
  EXPECT_EQ(Text(path), InTree(u"his\\", DayFile(".hr5")));
  status = kAsync;
  ASSERT_EQ(engine.GetHishqFilePath(1, kStock, kDay, path, &status), 1) << "a local file is answered at once";
  EXPECT_EQ(Text(path), InTree(u"his\\", DayFile(".deal")));

  CStringArray paths;
  status = kSync;
  ASSERT_EQ(engine.GetHishqFilePath(static_cast<uint32_t>(kStock), static_cast<uint32_t>(kDay), paths, &status), 1);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(paths.GetSize(), 4);
  EXPECT_EQ(Text(paths[3]), InTree(u"his\\", DayFile(".mik")));
  status = kSync;
  EXPECT_EQ(engine.GetHishqFilePath(1, kStock, 20240101, path, &status), 0) << "before the indexed days";
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(path.IsEmpty());
}

TEST_F(ClientDataEngineTest, TablePiecePathsAndTranslations) {
  using namespace Qn::Services;
  ASSERT_TRUE(StartTables(u"stock"));
  const int32_t abShareFile = engine.TranslateIIDToFileID(kAbShareIndicator);
  EXPECT_EQ(abShareFile, DemoBasicsIndicators().front().fileId);
  EXPECT_EQ(engine.TranslateIIDToFileID(1), -1);
  EXPECT_EQ(engine.TranslateFileIDToTableID(abShareFile), kBasicsTable);
  EXPECT_EQ(engine.TranslateFileIDToTableID(kBasicsKeyFile), kBasicsTable);
  EXPECT_EQ(engine.TranslateFileIDToTableID(1), -1);

  EXPECT_EQ(Text(engine.GetDataFilePath(abShareFile)), InTree(u"stock\\", "1\\" + std::to_string(abShareFile) + ".dat"));
  EXPECT_EQ(Text(engine.GetIndexFilePath(kBasicsTable)), InTree(u"stock\\", "1\\1000.dat"));
  const size_t asked = server.Requests().size();
  EXPECT_TRUE(engine.GetDataFilePath(1).IsEmpty());
  EXPECT_TRUE(engine.GetIndexFilePath(99).IsEmpty());
  EXPECT_EQ(server.Requests().size(), asked) << "nothing to ask for";
}

TEST_F(ClientDataEngineTest, PathsOf260CharactersOrMoreAreFailedChecks) {
  ASSERT_TRUE(Qn::Services::WriteXmlDocument(Served(), kMenu, 7, "<?xml version=\"1.0\"?>\n<!-- 12 -->\n<page/>\n"));
  ASSERT_TRUE(StartXml(kLongName + u"\\xml"));
  EXPECT_TRUE(engine.GetXmlFile(7, kMenu).IsEmpty());

  ASSERT_TRUE(StartIntraday(kLongName + u"\\his"));
  CString path = u"stale";
  int status = kSync;
  EXPECT_EQ(engine.GetHishqFilePath(1, kStock, kDay, path, &status), 0);
  EXPECT_EQ(status, -2);
  EXPECT_TRUE(path.IsEmpty());
  CStringArray paths;
  status = kSync;
  EXPECT_EQ(engine.GetHishqFilePath(static_cast<uint32_t>(kStock), static_cast<uint32_t>(kDay), paths, &status), 0);
  EXPECT_EQ(status, -2);
  EXPECT_EQ(paths.GetSize(), 0);

  ASSERT_TRUE(StartTables(kLongName + u"\\stock"));
  EXPECT_TRUE(engine.GetDataFilePath(engine.TranslateIIDToFileID(Qn::Services::kAbShareIndicator)).IsEmpty());
  EXPECT_TRUE(engine.GetIndexFilePath(Qn::Services::kBasicsTable).IsEmpty());
}

TEST(FileUpdateEngineExceptionTest, CarriesItsTextThroughCopies) {
  const CQnFileUpdateEngineException empty;
  EXPECT_TRUE(empty.GetErrorMessage().IsEmpty());
  CQnFileUpdateEngineException copy(CString(u"piece file unreadable"));
  const CQnFileUpdateEngineException second(copy);
  copy = empty;
  EXPECT_TRUE(copy.GetErrorMessage().IsEmpty());
  EXPECT_EQ(Text(second.GetErrorMessage()), "piece file unreadable");
}

}  // namespace
