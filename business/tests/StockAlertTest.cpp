// The stock alert record's archive form and the alert list's two files,
// checked byte by byte against layouts written out here from the record's
// documented offsets, its pacing, its hit history and its checks of the
// demo funds on the started data layer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "business/alerts/CStockWarn.h"
#include "business/alerts/CWarn_Cfg.h"
#include "business/tests/StatWorld.h"
#include "core/table/Table.h"
#include "data/records/FundRecords.h"
#include "data/securities/Security.h"
#include "data/tests/Utf8Text.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemPath.h"
#include "services/DataFileRecords.h"
#include "services/DemoDataFiles.h"

namespace {

using Qn::Business::CStockWarn;
using Qn::Business::CWarn_Cfg;

// Little-endian bytes as the documented layout lists them.
struct Bytes {
  // Writes the value's own memory, so the argument's type decides the width: 3.0 gives eight bytes
  // and a plain 3 would give four. Callers name int32_t or uint8_t where a literal would not say
  // it. Returning the object lets the calls be chained.
  template <class T>
  Bytes& Put(T value) {
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    text.append(raw, sizeof value);
    return *this;
  }
  std::string text;
};

// A record with every field different, and its 113 bytes by offset.
CStockWarn Distinct() {
  // Neighbouring fields differ, so two fields swapped in the archive would change the bytes.
  // Switches 2 and 4 keep their default, false, between the true ones.
  CStockWarn w;
  w.m_lSecurityId = 2000001;
  w.m_dHighPrice = 1.5, w.m_dLowPrice = 0.5, w.m_dChangeRate = 2.25, w.m_dVolume = 3;
  w.m_dTurnoverRate = 4, w.m_dAmount = 5, w.m_dTradeCount = 6;
  w.m_lDate = 20120304;
  w.m_bSwitch1 = true, w.m_bSwitch3 = true, w.m_bStop = true;
  w.m_nReserved1 = 11, w.m_nReserved2 = 12, w.m_nReserved3 = 13, w.m_nReserved4 = 14, w.m_nReserved5 = 15;
  w.m_nYear = 2012, w.m_nMonth = 3, w.m_nDay = 4, w.m_nHour = 5, w.m_nMinute = 6, w.m_nSecond = 7;
  return w;
}
// 4 bytes of id, 7 doubles, 4 of date, 5 switch bytes and 11 integers: 4 + 56 + 4 + 5 + 44 = 113.
// The switches therefore start at offset 64 and the integers at 69.
std::string DistinctBytes() {
  Bytes b;
  b.Put<int32_t>(2000001).Put(1.5).Put(0.5).Put(2.25).Put(3.0).Put(4.0).Put(5.0).Put(6.0).Put<int32_t>(20120304);
  b.Put<uint8_t>(1).Put<uint8_t>(0).Put<uint8_t>(1).Put<uint8_t>(0).Put<uint8_t>(1);
  // The integers are not in the order of the field names: reserved 1 and 2 come first, then the
  // time from year to second, then reserved 5, 3 and 4.
  for (int32_t v : {11, 12, 2012, 3, 4, 5, 6, 7, 15, 13, 14})
    b.Put(v);
  return b.text;
}

// Takes the records by value because Serialize works in both directions and needs objects it may
// change.
std::string Store(std::vector<CStockWarn> records) {
  CMemFile file;
  {
    // The archive buffers its output and passes on the rest when it is destroyed. The inner block
    // ends it before the length is read; without that the bytes could come out short.
    CArchive ar(&file, CArchive::store);
    for (CStockWarn& record : records)
      record.Serialize(ar);
  }
  std::string bytes(file.GetLength(), '\0');
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// Reads a single record from the start of the bytes; an exception for input that is too short
// passes on to the caller.
CStockWarn LoadOne(const std::string& bytes) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CStockWarn record;
  record.Serialize(ar);
  return record;
}

TEST(StockWarnTest, ArchiveFormFollowsTheDocumentedOffsets) {
  const CStockWarn fresh;
  EXPECT_EQ(fresh.m_nReserved1, 1);
  EXPECT_EQ(fresh.m_nReserved2, 5);
  EXPECT_EQ(LoadOne(Store({fresh})), fresh);

  const std::string bytes = Store({Distinct()});
  ASSERT_EQ(bytes.size(), CStockWarn::kArchiveSize);
  EXPECT_EQ(bytes, DistinctBytes());
  int32_t year = 0, second = 0;
  // Year is the third integer, 69 + 2 x 4 = 77, and second the eighth, 69 + 7 x 4 = 97.
  std::memcpy(&year, bytes.data() + 77, 4);
  std::memcpy(&second, bytes.data() + 97, 4);
  EXPECT_EQ(year, 2012);
  EXPECT_EQ(second, 7);
  EXPECT_EQ(LoadOne(bytes), Distinct());
  // Two records take 2 x 113 bytes, so nothing is written between or before them.
  EXPECT_EQ(Store({Distinct(), fresh}).size(), 226u);

  // A switch byte of 2 reads as true and is written again as 1.
  std::string two = bytes;
  // Offset 66 is the third switch: 64 + 2.
  two[66] = 2;
  const CStockWarn read = LoadOne(two);
  EXPECT_TRUE(read.m_bSwitch3);
  EXPECT_EQ(Store({read}), bytes);

  // A record cut short throws the archive's end of file.
  try {
    // The cut at 100 falls inside the integer at offset 97, so the fields before it can still be
    // read and the end shows up in the middle of a value.
    LoadOne(bytes.substr(0, 100));
    ADD_FAILURE() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
}

// The alert list in a user's warning folder, without the data layer.
class WarnCfgTest : public ::testing::Test {
 protected:
  // The constructor of CWarn_Cfg reads the list from this folder, so files of an earlier test
  // would end up in the next one. The user name is set before the folder is created and asked for,
  // as the path belongs to that user.
  void SetUp() override {
    EngineHome();
    auto* paths = Qn::Core::SystemPath::GetInstance();
    paths->SetUserName(u"alerts");
    paths->CreateUserPath();
    folder = ToLinuxPath(paths->GetWarningPath().GetString());
    for (const char* name : {"warncfg.dat", "warnresult.dat"})
      std::filesystem::remove(folder + "/" + name);
  }
  // A file that does not exist reads as an empty string, the same as an empty file.
  std::string Read(const char* name) const {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const char* name, const std::string& bytes) const {
    std::ofstream(folder + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
  }
  // The 13 bytes before the records: count, interval and duration with 4 bytes each, then one byte
  // for the sound. The defaults equal those of a fresh configuration.
  static std::string Head(int32_t count, int32_t interval = 20, int32_t duration = 5, uint8_t sound = 0) {
    return Bytes().Put(count).Put(interval).Put(duration).Put(sound).text;
  }

  std::string folder;
};

TEST_F(WarnCfgTest, FilesAreWrittenByteForByte) {
  CWarn_Cfg cfg;
  EXPECT_TRUE(cfg.m_vecWarn.empty());
  EXPECT_EQ(cfg.m_settings.m_nInterval, 20);
  EXPECT_EQ(cfg.m_settings.m_nDuration, 5);
  EXPECT_FALSE(cfg.m_settings.m_bSound);
  ASSERT_TRUE(cfg.Save());
  EXPECT_EQ(Read("warncfg.dat"), Head(0));
  EXPECT_EQ(Read("warncfg.dat").size(), 13u);

  cfg.m_vecWarn = {Distinct()};
  cfg.m_settings = {60, 10, true};
  ASSERT_TRUE(cfg.Save());
  EXPECT_EQ(Read("warncfg.dat"), Head(1, 60, 10, 1) + DistinctBytes());
  // No Load call is needed: constructing the object reads the saved file, and the countdown starts
  // at the stored interval.
  const CWarn_Cfg again;
  ASSERT_EQ(again.m_vecWarn.size(), 1u);
  EXPECT_EQ(again.m_vecWarn[0], Distinct());
  EXPECT_EQ(again.m_nCountdown, 60);

  // A record file is written only while the list is marked modified.
  CWarn_Cfg results;
  // This form of Save takes any list and a file name. It refuses while m_bModified is false and
  // clears the mark after writing, so each further save needs a new mark.
  EXPECT_FALSE(results.Save({Distinct()}, u"\\warnresult.dat"));
  EXPECT_TRUE(Read("warnresult.dat").empty());
  results.m_bModified = true;
  ASSERT_TRUE(results.Save({Distinct()}, u"\\warnresult.dat"));
  EXPECT_FALSE(results.m_bModified);
  // The file holds a count and the records but no settings: 4 + 113 bytes.
  EXPECT_EQ(Read("warnresult.dat"), Bytes().Put<int32_t>(1).text + DistinctBytes());
}

// Broken files change nothing and allocate nothing for their count.
TEST_F(WarnCfgTest, BrokenFilesReadAsFalse) {
  // The interval 60 differs from the default 20, so a failed load that fell back to the defaults
  // would be noticed.
  const std::string good = Head(1, 60) + DistinctBytes();
  const std::pair<const char*, std::string> cases[] = {
      {"cut inside the record", good.substr(0, good.size() - 1)},
      {"cut inside the settings", good.substr(0, 7)},
      {"a count the file cannot hold", Head(2'000'000'000) + DistinctBytes()},
      {"a negative count", Head(-1) + DistinctBytes()},
      {"empty", ""},
  };
  // Each case first loads the good file and then replaces it by the broken one, so the check
  // covers both the refusal and the state kept from before. The count of 2000000000 would need 226
  // GB of records; it has to be compared with the file's size before memory is reserved.
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    Write("warncfg.dat", good);
    CWarn_Cfg cfg;
    ASSERT_EQ(cfg.m_vecWarn.size(), 1u);
    Write("warncfg.dat", bytes);
    EXPECT_FALSE(cfg.Load());
    EXPECT_EQ(cfg.m_vecWarn.size(), 1u);
    EXPECT_EQ(cfg.m_settings.m_nInterval, 60);
    std::vector<CStockWarn> list(3);
    // The same file without its settings record.
    Write("warnresult.dat", bytes.size() >= 13 ? bytes.substr(0, 4) + bytes.substr(13) : bytes);
    EXPECT_FALSE(cfg.Load(list, u"\\warnresult.dat"));
    EXPECT_EQ(list.size(), 3u);
  }
}

// An id may stand in the list once. Deleting goes by position, and with two entries both -1 and 2
// are out of range; deleting position 0 moves the second entry up.
TEST_F(WarnCfgTest, AddAndDeleteSamples) {
  CWarn_Cfg cfg;
  EXPECT_TRUE(cfg.AddNewSample(2000001));
  cfg.m_bModified = false;
  EXPECT_FALSE(cfg.AddNewSample(2000001));
  EXPECT_TRUE(cfg.m_bModified) << "marked even when refused";
  EXPECT_TRUE(cfg.AddNewSample(2000002));
  // A new sample has its id set and the defaults everywhere else.
  EXPECT_EQ(cfg.m_vecWarn[1], [] {
    CStockWarn w;
    w.m_lSecurityId = 2000002;
    return w;
  }());
  EXPECT_FALSE(cfg.DeleteSample(-1));
  EXPECT_FALSE(cfg.DeleteSample(2));
  EXPECT_TRUE(cfg.DeleteSample(0));
  ASSERT_EQ(cfg.m_vecWarn.size(), 1u);
  EXPECT_EQ(cfg.m_vecWarn[0].m_lSecurityId, 2000002);
}

// Each call stands for 20 seconds; a changed interval checks at once.
TEST_F(WarnCfgTest, ChecksArePacedByTheInterval) {
  Write("warncfg.dat", Head(0, 60));
  CWarn_Cfg cfg;
  Qn::Core::Table out;
  std::vector<bool> checked;
  for (int call = 1; call <= 6; ++call) {
    out.Clear();
    cfg.Check(out);
    // A check lays out its two columns even for an empty list. The table is cleared before each
    // call, so the column count tells whether this call checked.
    checked.push_back(out.GetColCount() == 2);
  }
  EXPECT_EQ(checked, (std::vector<bool>{false, false, true, false, false, true}));
  EXPECT_EQ(cfg.m_nCountdown, 60);
  cfg.Check(out);
  EXPECT_EQ(cfg.m_nCountdown, 40);

  // Changed behind the object's back: Check has to read the file again by itself to notice the new
  // interval. The countdown stood at 40, so without the change this call would not have checked.
  Write("warncfg.dat", Head(0, 300));
  out.Clear();
  EXPECT_FALSE(cfg.Check(out));
  EXPECT_EQ(out.GetColCount(), 2u) << "a changed interval checks at once";
  EXPECT_EQ(cfg.m_nLastInterval, 300);
  EXPECT_EQ(cfg.m_nCountdown, 300);
}

// Checks of the demo funds on the started data layer. The thresholds are
// set around each fund's own NAV, so that the test says which side fires.
class WarnCheckTest : public StatWorldTest {
 protected:
  void SetUp() override {
    // The base comes first, because the funds can be looked up only after the data layer has
    // started.
    StatWorldTest::SetUp();
    auto* paths = Qn::Core::SystemPath::GetInstance();
    paths->SetUserName(u"alerts");
    paths->CreateUserPath();
    folder = ToLinuxPath(paths->GetWarningPath().GetString());
    for (const char* name : {"warncfg.dat", "warnresult.dat"})
      std::filesystem::remove(folder + "/" + name);
  }
  static double Nav(int id) { return GetSecurity(id)->GetFundNAV(); }
  // The fund's change in percent over its second-to-last NAV record.
  static double Change(int id) {
    Qn::Data::Security* fund = GetSecurity(id);
    // Needs at least two NAV records, as count - 2 would otherwise be negative. A NAV of 1.02
    // after 1.00 gives 0.02 / 1.00 x 100 = 2 percent.
    const double previous = fund->GetFundNetValueDataByIndex(fund->GetFundNetValueDataCount() - 2)->unitNav;
    return (fund->GetFundNAV() - previous) / previous * 100;
  }
  // Saves the alerts and checks once; the hit rows as "name|message".
  std::vector<std::string> CheckAlerts(const std::vector<CStockWarn>& alerts) {
    // The alerts reach the checked object through the file, since its constructor and Check read
    // from there. With the default interval of 20 the first call already brings the countdown to
    // 0, so a single call is enough.
    CWarn_Cfg writer;
    writer.m_vecWarn = alerts;
    EXPECT_TRUE(writer.Save());
    CWarn_Cfg cfg;
    Qn::Core::Table out;
    // The result is false even when alerts fire; hits are to be read from the rows.
    EXPECT_FALSE(cfg.Check(out));
    std::vector<std::string> rows;
    for (uint32_t row = 0; row < out.GetRowCount(); ++row) {
      CString name, message;
      out.GetCellString(0, row, name);
      out.GetCellString(1, row, message);
      rows.push_back(Utf8(name) + "|" + Utf8(message));
    }
    return rows;
  }
  std::vector<CStockWarn> History() {
    CWarn_Cfg cfg;
    std::vector<CStockWarn> history;
    // Without a result file the load fails and the list stays empty, which here means no hit so
    // far.
    cfg.Load(history, u"\\warnresult.dat");
    return history;
  }
  // A threshold of 0 turns that comparison off, so an alert can ask for a single one of the three.
  static CStockWarn Alert(int id, double high, double low, double change) {
    CStockWarn alert;
    alert.m_lSecurityId = id;
    alert.m_dHighPrice = high, alert.m_dLowPrice = low, alert.m_dChangeRate = change;
    return alert;
  }
  static std::string Name(int id) { return Utf8(GetSecurity(id)->GetName()); }

  std::string folder;
};

TEST_F(WarnCheckTest, HighAndLowFireAroundTheNav) {
  constexpr int kFund = 2000001;
  const double nav = Nav(kFund);
  // Keeps nav - 0.1 above 0, where it still counts as a threshold.
  ASSERT_GT(nav, 0.2);
  CStockWarn stopped = Alert(kFund, nav - 0.1, 0, 0);
  stopped.m_bStop = true;
  // The first alert passes both thresholds and gives two rows, the second has them the other way
  // round and gives none. The other three would pass their high threshold but are skipped: one is
  // stopped, one is for a stock, and 999 has no security.
  const auto rows = CheckAlerts({Alert(kFund, nav - 0.1, nav + 0.1, 0), Alert(kFund, nav + 0.1, nav - 0.1, 0),
                                 stopped, Alert(1000001, 0.001, 0, 0), Alert(999, 0.001, 0, 0)});
  const std::string high = Utf8(FormatString(u"最高价: %.3f,阈值: %.3f", nav, nav - 0.1));
  const std::string low = Utf8(FormatString(u"最低价: %.3f,阈值: %.3f", nav, nav + 0.1));
  EXPECT_EQ(rows, (std::vector<std::string>{Name(kFund) + "|" + high, Name(kFund) + "|" + low}));
  const auto history = History();
  // Each hit gets a record of its own, holding the value reached, not the threshold, in the field
  // that fired and 0 in the other price.
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].m_lSecurityId, kFund);
  EXPECT_EQ(history[0].m_dHighPrice, nav);
  EXPECT_EQ(history[0].m_dLowPrice, 0);
  EXPECT_EQ(history[1].m_dLowPrice, nav);
  EXPECT_EQ(history[1].m_nReserved1, 1);
  EXPECT_EQ(history[1].m_nReserved2, 5);
  // The record carries the time of the hit, whereas an alert only has what was put into it.
  EXPECT_GT(history[1].m_nYear, 2000);
}

// A stored hit is replaced only by one that goes further, and moves to the end.
TEST_F(WarnCheckTest, TheHistoryKeepsTheFurtherHit) {
  constexpr int kFund = 2000001;
  const double nav = Nav(kFund);
  // The alert fires both times, as the NAV is above nav - 0.1. It goes beyond a stored nav - 0.05
  // and replaces that, but stays behind nav + 0.05, so there the old record remains in place.
  for (const double stored : {nav - 0.05, nav + 0.05}) {
    SCOPED_TRACE(stored);
    CStockWarn old = Alert(kFund, stored, 0, 0);
    // Belongs to another fund and must survive in both passes; its position shows whether the
    // replaced record moved to the end.
    CStockWarn other = Alert(2000002, 1, 0, 0);
    CWarn_Cfg seed;
    // Needed for the save: without the mark the history would not be written.
    seed.m_bModified = true;
    ASSERT_TRUE(seed.Save({old, other}, u"\\warnresult.dat"));
    CheckAlerts({Alert(kFund, nav - 0.1, 0, 0)});
    const auto history = History();
    ASSERT_EQ(history.size(), 2u);
    if (stored < nav) {
      EXPECT_EQ(history[0], other);
      EXPECT_EQ(history[1].m_dHighPrice, nav);
    } else {
      EXPECT_EQ(history[0], old);
      EXPECT_EQ(history[1], other);
    }
  }
}

TEST_F(WarnCheckTest, ChangeFiresOnEitherSide) {
  constexpr int kFund = 2000001;
  const double change = Change(kFund);
  // Keeps the lower threshold above 0.005, so that it is not taken as switched off.
  ASSERT_GT(std::fabs(change), 0.01);
  // The threshold is compared with the size of the change, while the message shows the change with
  // its sign. A fall of 2 percent thus fires at 1.995 but not at 2.005.
  const double below = std::fabs(change) - 0.005, above = std::fabs(change) + 0.005;
  const std::string hit = Name(kFund) + "|" + Utf8(FormatString(u"张跌幅: %.3f,阈值: %.3f", change, below));
  EXPECT_EQ(CheckAlerts({Alert(kFund, 0, 0, below)}), std::vector<std::string>{hit});
  EXPECT_TRUE(CheckAlerts({Alert(kFund, 0, 0, above)}).empty());
}

// A fund served with no NAV record or only one has no change to compare:
// its change alert stays quiet while its price alerts still fire.
TEST_F(WarnCheckTest, AFundWithFewerThanTwoNavRecordsHasNoChange) {
  const std::pair<int, std::vector<Qn::Services::NavRecord>> cases[] = {
      {2000002, {}},
      {2000003, {{20240102, 1.25, 1.75}}},
  };
  for (const auto& [fund, navs] : cases) {
    SCOPED_TRACE(fund);
    std::string body;
    for (const auto& nav : navs)
      body += Qn::Services::EncodeNavRecord(nav);
    Serve(Qn::Services::kNavFileKind, fund, body);
    // Drops the NAV records already loaded, so the next access fetches the body served above. The
    // order matters, and the count check confirms that the new records are in use.
    GetSecurity(fund)->Reset(Qn::Data::tag_DataFile_type{2});
    ASSERT_EQ(GetSecurity(fund)->GetFundNetValueDataCount(), static_cast<int>(navs.size()));
    const double nav = Nav(fund);
    const std::string high = Utf8(FormatString(u"最高价: %.3f,阈值: %.3f", nav, nav - 0.1));
    // The change threshold of 0.001 is so low that nearly any computed change would add a second
    // row.
    EXPECT_EQ(CheckAlerts({Alert(fund, nav - 0.1, 0, 0.001)}), std::vector<std::string>{Name(fund) + "|" + high});
    const auto history = History();
    ASSERT_FALSE(history.empty());
    // The last record is the newest. The first fund's hit is still in the file during the second
    // pass, so the position from the front differs.
    EXPECT_EQ(history.back().m_dChangeRate, 0);
  }
}

TEST_F(WarnCheckTest, TheResultListShowsHitsOfKnownSecurities) {
  CStockWarn hit = Distinct();
  CStockWarn unknown = Distinct();
  unknown.m_lSecurityId = 2999999;
  CStockWarn undated = Distinct();
  undated.m_lDate = 0;
  CWarn_Cfg cfg;
  Qn::Core::Table out;
  // Without a result file the call fails, but the table already has its heading row.
  EXPECT_FALSE(cfg.LoadResult(out));
  EXPECT_EQ(out.GetRowCount(), 1u);
  cfg.m_bModified = true;
  ASSERT_TRUE(cfg.Save({hit, unknown, undated}, u"\\warnresult.dat"));
  ASSERT_TRUE(cfg.LoadResult(out));
  // The record of the unknown security stays in the loaded list and is left out of the table
  // alone: three records, but a heading and two rows.
  EXPECT_EQ(cfg.m_vecResult.size(), 3u);
  ASSERT_EQ(out.GetColCount(), 12u);
  ASSERT_EQ(out.GetRowCount(), 3u);
  // Reads one row as text. Row 0 is the heading, so the hits start at row 1.
  auto row = [&out](uint32_t r) {
    std::vector<std::string> cells;
    for (uint32_t c = 0; c < 12; ++c) {
      CString text;
      out.GetCellString(c, r, text);
      cells.push_back(Utf8(text));
    }
    return cells;
  };
  EXPECT_EQ(row(0), (std::vector<std::string>{"股票名称", "股票ID", "最高价", "最低价", "涨跌幅", "成交量", "换手率",
                                              "成交金额", "成交笔数", "日期", "时间", ""}));
  const std::string code = Utf8(GetSecurity(2000001)->GetCode(false));
  // Amounts have three decimals, while the parts of the time are written without leading zeros.
  EXPECT_EQ(row(1), (std::vector<std::string>{Name(2000001), code, "1.500", "0.500", "2.250", "3.000", "4.000",
                                              "5.000", "6.000", "20120304", "2012/3/4 5:6:7", ""}));
  // A date of 0 is shown as a blank cell, not as the number.
  EXPECT_EQ(row(2)[9], "");
}

}  // namespace
