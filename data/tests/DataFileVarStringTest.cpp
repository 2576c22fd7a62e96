// HaltData through DataFileVarString: bodies of 24, 20 and 60 bytes, texts in
// CP936, and text lengths that do not fit the body.
#include <cstring>
#include <string>

#include "data/datafile/DataFileVarString.h"
#include "data/records/HaltData.h"
#include "data/tests/DataFileSupport.h"
#include "services/DataFormats.h"

namespace {

using Qn::Data::HaltData;
using HaltFile = DataFileVarString<blk_QnExFile_FileHead, HaltData>;

std::string Printable(const char* text) { return text ? text : "(null)"; }

TEST_F(DataFileTest, HaltBodiesAndTheirTexts) {
  using Qn::Services::EncodeHaltRecord;
  const std::string halt = EncodeHaltRecord({1, 20240102, 20240105, 4, "重组", "停牌"});
  const struct {
    const char* name;
    std::string body;
    int32_t count;
    int32_t firstDay;
    std::string firstText, secondText;
  } rows[] = {
      {"24 bytes, empty texts", EncodeHaltRecord({1, 20240102, 20240105, 4, "", ""}), 1, 20240102, "(null)", "(null)"},
      {"20 bytes", std::string(20, '\0'), 0, 0, "", ""},
      {"texts in CP936", halt, 1, 20240102, Qn::Services::ToCp936("重组"), Qn::Services::ToCp936("停牌")},
      {"60 bytes: a second slot",
       EncodeHaltRecord({1, 20240102, 20240105, 4, "abcdefghijklmnopqrstuvwxyz0123456789", ""}), 2, 20240102,
       "abcdefghijklmnopqrstuvwxyz0123456789", "(null)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    HaltFile file;
    ASSERT_TRUE(file.Load(Write("halt.dat", WithHead(row.body)), true));
    EXPECT_TRUE(file.loaded);
    ASSERT_EQ(file.count, row.count);
    if (row.count == 0)
      continue;
    EXPECT_EQ(file.records[0].firstDay, row.firstDay);
    EXPECT_EQ(file.records[0].lastDay, 20240105);
    EXPECT_EQ(file.records[0].reserved2, 4);
    EXPECT_EQ(Printable(file.records[0].firstText), row.firstText);
    EXPECT_EQ(Printable(file.records[0].secondText), row.secondText);
    for (int32_t i = 1; i < file.count; ++i) {
      EXPECT_EQ(file.records[i].firstDay, 0) << "constructed";
      EXPECT_EQ(file.records[i].firstText, nullptr);
    }
    if (row.count == 1) {
      EXPECT_EQ(file.GetDataByDate(20240103, true)->firstDay, 20240102);
    }
  }
}

TEST_F(DataFileTest, AHaltTextLongerThanTheBodyFailsTheLoad) {
  const std::string body = Qn::Services::EncodeHaltRecord({1, 20240102, 20240105, 4, "abcd", "efgh"});
  // A length past the end: no text, and the load fails with one line.
  for (const auto& [lengthAt, length] : {std::pair<size_t, int32_t>{16, 1000}, {24, 5}, {16, 0x7fffffff}}) {
    SCOPED_TRACE(std::to_string(lengthAt) + ": " + std::to_string(length));
    std::string spoilt = body;
    Qn::Services::PutInt32(spoilt, lengthAt, length);
    HaltFile file;
    const int before = Logged("[文本长度超出文件]");
    EXPECT_FALSE(file.Load(Write("halt.dat", WithHead(spoilt)), true));
    EXPECT_FALSE(file.loaded);
    EXPECT_EQ(file.records, nullptr);
    EXPECT_EQ(Logged("[文本长度超出文件]"), before + 1);
  }
  // Lengths of 0 or less give no text.
  std::string empty = Qn::Services::EncodeHaltRecord({1, 20240102, 20240105, 4, "", ""});
  Qn::Services::PutInt32(empty, 16, -3);
  Qn::Services::PutInt32(empty, 20, INT32_MIN);
  HaltFile file;
  ASSERT_TRUE(file.Load(Write("halt.dat", WithHead(empty)), true));
  EXPECT_EQ(file.records[0].firstText, nullptr);
  EXPECT_EQ(file.records[0].secondText, nullptr);
}

TEST_F(DataFileTest, AHaltBodyCutInItsLengthsFailsTheLoad) {
  const std::string body = Qn::Services::EncodeHaltRecord({1, 20240102, 20240105, 4, "abcdefghijklmnop", ""});
  // 16 fixed bytes, the first length and 16 text bytes: the second length is missing.
  HaltFile file;
  EXPECT_FALSE(file.Load(Write("halt.dat", WithHead(body.substr(0, 36))), true));
  EXPECT_FALSE(file.loaded);
  EXPECT_EQ(Logged("DATA: DataFileVarString::ReadData2Mem [读取数据失败] Fid=-1, id=0"), 1);
}

TEST_F(DataFileTest, GrowingHaltRecordsMovesTheirTexts) {
  HaltFile file;
  ASSERT_TRUE(file.Load(
      Write("halt.dat", WithHead(Qn::Services::EncodeHaltRecord({1, 20240102, 20240105, 4, "x", "y"}))), true));
  file.Resize(3);
  EXPECT_EQ(file.count, 3);
  EXPECT_EQ(Printable(file.records[0].firstText), "x");
  EXPECT_EQ(Printable(file.records[0].secondText), "y");
  EXPECT_EQ(file.records[2].secondText, nullptr);
}

}  // namespace
