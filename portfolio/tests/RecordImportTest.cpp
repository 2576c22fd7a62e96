// The record import's core over the demo's data layer and a fresh account:
// lines read by the built-in and small custom definitions, the checks that
// refuse a row, the order of the lines, the defaults of a missing date or
// time, and a stopped attempt followed by another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/ledger/model/TradeCharge.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/windows/import/RecordImport.h"

namespace Qn::AM::UI::DLG::RecordImportTest {
namespace {

using namespace LedgerMarketWorld;
using Testing::MessageAnswerer;

std::u16string Code(int id) {
  CString code;
  GetSecurityCode(id, code);
  return code.Str();
}

// "kind id volume price charge date time remark".
std::string Shown(const GL::CTradeTabRow& row) {
  return ToUtf8(FormatString(u"%d %d %.2f %.3f %.3f %d %d %s", row.kind, row.securityId, row.volume, row.price,
                             row.charge, row.date, row.time, row.remark)
                    .View());
}

std::string Joined(const std::vector<std::u16string>& texts) {
  std::string joined;
  for (const auto& text : texts) joined += (joined.empty() ? "" : "|") + ToUtf8(text);
  return joined;
}

class RecordImportTest : public Testing::LedgerMarketAccountTest {
 protected:
  void SetUp() override {
    LedgerMarketAccountTest::SetUp();
    ASSERT_EQ(CLoginSession::GetInstance()->LoadAccount(Testing::kAccountName, u"ann"), 1);
    ResetImportTimeCounters();
  }
  void TearDown() override {
    CLoginSession::GetInstance()->UnloadAccount();
    LedgerMarketAccountTest::TearDown();
  }

  // Imports the text, answering every question `answer`; the rows shown,
  // one a line, and the questions asked.
  std::string Import(const std::u16string& text, const CImportDef& def, int kind = kImportTrade,
                     int answer = IDYES) {
    MessageAnswerer boxes(answer);
    std::vector<GL::CTradeTabRow> rows;
    const bool done = ImportTradeRecords(SplitImportText(text), kind, def, tables, rows);
    std::string shown = done ? "done" : "stopped";
    for (const auto& row : rows) shown += "\n" + Shown(row);
    asked = Joined(boxes.texts);
    return shown;
  }

  ImportLookupTables tables;
  std::string asked;
};

TEST_F(RecordImportTest, LinesOfTheBuiltInTradeDefinition) {
  const CImportDef def = BuiltInImportDef(kImportTrade);
  const std::u16string closed = Code(kClosedFund);
  const std::u16string open = Code(kOpenFund);
  const std::string closedId = std::to_string(kClosedFund);
  const std::string openId = std::to_string(kOpenFund);
  const std::string formatError = "第1行数据格式不正确, 是否继续插入其他记录?";
  struct Case {
    const char* what;
    std::u16string line;
    std::string row;  // "" when refused
    std::string asked;
  };
  const Case cases[] = {
      {"a listed fund is bought", u"2025-01-03\t10:00:00\t买入\t" + closed + u"\t11.740\t200.00\t12.740",
       "0 " + closedId + " 200.00 11.740 12.740 20250103 100000 外部导入", ""},
      {"an open-end fund is purchased", u"2025-01-03\t10:00:00\t买入\t" + open + u"\t1.250\t1,000\t3.000",
       "3 " + openId + " 1000.00 1.250 3.000 20250103 100000 外部导入", ""},
      {"a short kind name", u"2025-01-03\t10:00:00\t卖\t" + closed + u"\t11.740\t200.00\t0.0001",
       "1 " + closedId + " 200.00 11.740 0.000 20250103 100000 外部导入", ""},
      {"two tabs count as one", u"2025-01-03\t\t10:00:00\t买入\t" + closed + u"\t\t11.740\t200.00\t12.740",
       "0 " + closedId + " 200.00 11.740 12.740 20250103 100000 外部导入", ""},
      {"a leading tab", u"\t2025-01-03\t10:00:00\t买入\t" + closed + u"\t11.740\t200.00\t12.740", "", formatError},
      {"a code of no fund", u"2025-01-03\t10:00:00\t买入\t" + Code(kStock) + u"\t11.740\t200.00\t12.740", "",
       formatError},
      {"a kind text naming no kind", u"2025-01-03\t10:00:00\t买进\t" + closed + u"\t11.740\t200.00\t12.740", "",
       formatError},
      {"a full money-market redemption as text", u"2025-01-03\t10:00:00\t货币基金全部赎回\t" + Code(kMoneyFund) +
                                                     u"\t1\t200.00\t0", "", formatError},
      {"one column short", u"2025-01-03\t10:00:00\t买入\t" + closed + u"\t11.740\t200.00", "", formatError},
      {"a negative price", u"2025-01-03\t10:00:00\t买入\t" + closed + u"\t-11.740\t200.00\t12.740", "", formatError},
      {"an open-end fund trade dated today", u"2025-01-06\t09:00:00\t买入\t" + open + u"\t1.250\t1000\t3.000", "",
       "第1行交易记录存在不合理数据, 是否继续插入其他记录?"},
      {"yesterday after the close", u"2025-01-05\t15:00:01\t买入\t" + open + u"\t1.250\t1000\t3.000", "",
       "第1行交易记录存在不合理数据, 是否继续插入其他记录?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Import(c.line, def, kImportTrade, IDNO), c.row.empty() ? "stopped" : "done\n" + c.row);
    EXPECT_EQ(asked, c.asked);
  }
}

TEST_F(RecordImportTest, LinesOfCustomDefinitions) {
  CImportDef integers;  // time and kind as digits
  integers.items = {{kRoleTime, kTypeInteger, u"90359"}, {kRoleType, kTypeInteger, u"0/1"},
                    {kRoleCode, kTypeText, u"000001"}, {kRolePrice, kTypeFloat, u""},
                    {kRoleVolume, kTypeFloat, u""}};
  CImportDef suffixed;  // codes with their market suffix, a space between columns
  suffixed.separator = u" ";
  suffixed.items = {{kRoleDate, kTypeInteger, u"20080101"}, {kRoleCode, kTypeText, u"0000001.SZ"},
                    {kRolePrice, kTypeFloat, u""}, {kRoleVolume, kTypeFloat, u""}};
  // A Shenzhen stock's code with its leading zeros left out.
  std::u16string shenzhen;
  int shenzhenId = 0;
  SecurityKeyMap codes;
  BuildSecurityCodeMap(codes);
  for (const auto& [code, id] : codes) {
    if (code.Right(3) != u".SZ" || code[0] != u'0' || code[1] != u'0') continue;
    shenzhen = code.Str();
    shenzhenId = id;
    break;
  }
  ASSERT_FALSE(shenzhen.empty());
  std::u16string shortened = shenzhen.substr(shenzhen.find_first_not_of(u'0'));
  std::u16string lowered = shortened.substr(0, shortened.size() - 2) + u"sz";
  std::u16string money = Code(kMoneyFund);
  money.erase(0, money.find_first_not_of(u'0'));  // padded back to six digits

  struct Case {
    const char* what;
    const CImportDef& def;
    std::u16string line;
    std::string row;
  };
  const Case cases[] = {
      {"90359 is 09:03:59", integers, u"90359\t0\t" + Code(kClosedFund) + u"\t2\t100",
       "0 " + std::to_string(kClosedFund) + " 100.00 2.000 0.000 20250105 90359 外部导入"},
      {"a full money-market redemption as its digit", integers, u"90359\t5\t" + money + u"\t1\t100",
       "5 " + std::to_string(kMoneyFund) + " 100.00 1.000 0.000 20250105 90359 外部导入"},
      {"a kind digit above 5", integers, u"90359\t6\t" + money + u"\t1\t100", ""},
      {"a code padded before its suffix", suffixed, u"20250103 " + shortened + u" 10.5 300",
       "0 " + std::to_string(shenzhenId) + " 300.00 10.500 0.000 20250103 100000 外部导入"},
      {"a lower-case suffix", suffixed, u"20250103 " + lowered + u" 10.5 300", ""},
      {"a date of seven digits", suffixed, u"2025013 " + shortened + u" 10.5 300", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetImportTimeCounters();
    EXPECT_EQ(Import(c.line, c.def, kImportTrade, IDNO), c.row.empty() ? "stopped" : "done\n" + c.row);
  }
}

TEST_F(RecordImportTest, TheAutomaticFeeReplacesTheTextsFee) {
  CImportDef def = BuiltInImportDef(kImportTrade);
  def.autoCalcFee = 1;
  const double fee = CalcTradeCharge(kClosedFund, true, 11.74, 200);
  ASSERT_GT(fee, 0.001);
  EXPECT_EQ(Import(u"2025-01-03\t10:00:00\t卖出\t" + Code(kClosedFund) + u"\t11.740\t200.00\t12.740", def),
            "done\n1 " + std::to_string(kClosedFund) + " 200.00 11.740 " + ToUtf8(FormatString(u"%.3f", fee).View()) +
                " 20250103 100000 外部导入");
}

// Trades are read from the last line up, cash from the first down; every
// question names the line's own number.
TEST_F(RecordImportTest, LinesAreReadInTheirKindsOrderAndNamedByTheirNumbers) {
  const std::u16string closed = Code(kClosedFund);
  const std::u16string text = u"2025-01-02\t10:00:00\t买入\t" + closed + u"\t10\t100\t1\r\n"
                              u"bad line\r\n"
                              u"\r\n"
                              u"2025-01-03\t10:00:00\t买入\t" + closed + u"\t0\t100\t1\r\n"
                              u"2025-01-03\t11:00:00\t卖出\t" + closed + u"\t11\t100\t1";
  const std::string id = std::to_string(kClosedFund);
  EXPECT_EQ(Import(text, BuiltInImportDef(kImportTrade)),
            "done\n1 " + id + " 100.00 11.000 1.000 20250103 110000 外部导入\n0 " + id +
                " 100.00 10.000 1.000 20250102 100000 外部导入");
  EXPECT_EQ(asked, "第4行交易记录存在不合理数据, 是否继续插入其他记录?|第2行数据格式不正确, 是否继续插入其他记录?");

  MessageAnswerer boxes(IDYES);
  std::vector<CCashEntry> entries;
  ASSERT_TRUE(ImportCashRecords(SplitImportText(u"2025-01-02\t10:00:00\t转入\t1,000.50\n"
                                                u"2025-01-02\t10:00:00\t转账\t5\n"
                                                u"2025-01-03\t10:00:00\t转出\t0\n"
                                                u"2025-01-04\t10:00:00\t转出\t20"),
                                BuiltInImportDef(kImportCash), entries));
  EXPECT_EQ(Joined(boxes.texts),
            "第2行数据格式不正确, 是否继续插入其他记录?|第3行交易记录所需数据不全, 是否继续插入其他记录?");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], (CCashEntry{20250102, 100000, 0, 1000.5, u""}));
  EXPECT_EQ(entries[1], (CCashEntry{20250104, 100000, 1, 20, u""}));
  EXPECT_EQ(entries[1].remark, u"外部导入");
}

// The parts of a date or time text are read by their places, so
// "2008-13-45" read as the date 20081345 and was recorded so; a date after
// today becomes yesterday by the fill rule, so the dates here lie in the
// past. Every line that names no day or no moment of a day is refused with
// its number, for trades and cash, texts and digits alike.
TEST_F(RecordImportTest, ImpossibleDatesAndTimesAreRefusedWithTheirLines) {
  const std::u16string trade = u"\t买入\t" + Code(kClosedFund) + u"\t10\t100\t1";
  const std::u16string text = u"2008-13-45\t10:00:00" + trade + u"\n"
                              u"2024-02-30\t10:00:00" + trade + u"\n"
                              u"2024-02-29\t10:75:00" + trade + u"\n"
                              u"0000-00-00\t10:00:00" + trade + u"\n"
                              u"2024-02-2x\t10:00:00" + trade + u"\n"
                              u"2024-02-29\tab:cd:ef" + trade + u"\n"
                              u"2024-02-29\t10:00:00" + trade;
  EXPECT_EQ(Import(text, BuiltInImportDef(kImportTrade)),
            "done\n0 " + std::to_string(kClosedFund) + " 100.00 10.000 1.000 20240229 100000 外部导入");
  EXPECT_EQ(asked, "第6行数据格式不正确, 是否继续插入其他记录?|第5行数据格式不正确, 是否继续插入其他记录?|"
                   "第4行数据格式不正确, 是否继续插入其他记录?|第3行数据格式不正确, 是否继续插入其他记录?|"
                   "第2行数据格式不正确, 是否继续插入其他记录?|第1行数据格式不正确, 是否继续插入其他记录?");

  CImportDef digits;
  digits.items = {{kRoleDate, kTypeInteger, u"20080101"}, {kRoleTime, kTypeInteger, u"90359"},
                  {kRoleType, kTypeInteger, u"0/1"}, {kCashRoleAmount, kTypeFloat, u""}};
  MessageAnswerer boxes(IDYES);
  std::vector<CCashEntry> entries;
  ASSERT_TRUE(ImportCashRecords(SplitImportText(u"20081345\t100000\t0\t5\n"
                                                u"20240229\t236000\t0\t6\n"
                                                u"20240229\t100000\t0\t7"),
                                digits, entries));
  EXPECT_EQ(Joined(boxes.texts),
            "第1行数据格式不正确, 是否继续插入其他记录?|第2行数据格式不正确, 是否继续插入其他记录?");
  EXPECT_EQ(entries, (std::vector<CCashEntry>{{20240229, 100000, 0, 7, u""}}));
}

// Without a date a row is yesterday's, the day before after 15:00; without a
// time rows go back from now 5 seconds each, counted across imports.
TEST_F(RecordImportTest, MissingDatesAndTimesAreFilledGoingBack) {
  CImportDef def;
  def.items = {{kRoleType, kTypeText, u""}, {kRoleCode, kTypeText, u"000001"}, {kRolePrice, kTypeFloat, u""},
               {kRoleVolume, kTypeFloat, u""}};
  const std::u16string line = u"买入\t" + Code(kClosedFund) + u"\t10\t100";
  const std::string row = "0 " + std::to_string(kClosedFund) + " 100.00 10.000 0.000 ";
  EXPECT_EQ(Import(line + u"\n" + line, def),
            "done\n" + row + "20250105 100000 外部导入\n" + row + "20250105 95955 外部导入");
  clock.Advance(6 * 3600 * 1000);  // 16:00
  EXPECT_EQ(Import(line, def), "done\n" + row + "20250104 155950 外部导入");

  MessageAnswerer boxes(IDYES);
  CImportDef cash;
  cash.items = {{kRoleType, kTypeInteger, u"0/1"}, {kCashRoleAmount, kTypeFloat, u""}};
  std::vector<CCashEntry> entries;
  ASSERT_TRUE(ImportCashRecords(SplitImportText(u"0\t5\n1\t6"), cash, entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], (CCashEntry{20250105, 160000, 0, 5, u""}));
  EXPECT_EQ(entries[1], (CCashEntry{20250105, 155955, 1, 6, u""}));
}

// A stopped attempt used to leave its rows in the list, and the next attempt
// appended to them, recording the same trades twice.
TEST_F(RecordImportTest, EachAttemptStartsFromAnEmptyList) {
  const std::u16string good = u"2025-01-03\t10:00:00\t买入\t" + Code(kClosedFund) + u"\t10\t100\t1";
  const std::u16string text = u"bad\n" + good;
  std::vector<GL::CTradeTabRow> rows;
  {
    MessageAnswerer no(IDNO);
    EXPECT_FALSE(ImportTradeRecords(SplitImportText(text), kImportTrade, BuiltInImportDef(kImportTrade), tables, rows));
  }
  EXPECT_EQ(rows.size(), 1u);  // the last line was read before the refused one
  MessageAnswerer yes(IDYES);
  EXPECT_TRUE(ImportTradeRecords(SplitImportText(good), kImportTrade, BuiltInImportDef(kImportTrade), tables, rows));
  EXPECT_EQ(rows.size(), 1u);
}

TEST_F(RecordImportTest, TextsBeyondTheLimitsAreRefusedWhole) {
  const std::u16string good = u"2025-01-03\t10:00:00\t买入\t" + Code(kClosedFund) + u"\t10\t100\t1\n";
  std::u16string many;
  for (int i = 0; i < kMaxImportLines + 1; ++i) many += good;
  std::u16string longLine = good;
  longLine.insert(0, kMaxImportLineLength, u' ');
  EXPECT_EQ(Import(many, BuiltInImportDef(kImportTrade)), "stopped");
  EXPECT_EQ(asked, "第3001行超出了导入上限(最多3000行), 请分批导入!");
  EXPECT_EQ(Import(good + good + longLine, BuiltInImportDef(kImportTrade)), "stopped");
  EXPECT_EQ(asked, "第3行超过了3000个字符, 无法导入!");
  // Exactly at the limits the text goes through.
  std::u16string limit;
  for (int i = 0; i < kMaxImportLines; ++i) limit += good;
  MessageAnswerer boxes(IDYES);
  std::vector<GL::CTradeTabRow> rows;
  EXPECT_TRUE(ImportTradeRecords(SplitImportText(limit), kImportTrade, BuiltInImportDef(kImportTrade), tables, rows));
  EXPECT_EQ(rows.size(), 3000u);
}

// Deciding a row checks the account's fund trade mode on a copy: the
// account's own mode is fixed only when the ledger records the rows.
TEST_F(RecordImportTest, TheAccountsFundTradeModeIsLeftAlone) {
  const std::u16string etf = Code(kEtf);
  EXPECT_EQ(CLoginSession::GetInstance()->GetCurrentAccount()->GetFundTradeMode(), 0);
  Import(u"2025-01-03\t10:00:00\t买入\t" + etf + u"\t1\t100\t1\n2025-01-03\t10:00:00\t申购\t" + etf + u"\t1\t100\t1",
         BuiltInImportDef(kImportTrade));
  EXPECT_EQ(asked, "第1行交易记录不被当前账户支持, 是否继续插入其他记录?");
  EXPECT_EQ(CLoginSession::GetInstance()->GetCurrentAccount()->GetFundTradeMode(), 0);
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::RecordImportTest
