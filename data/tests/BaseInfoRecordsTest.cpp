// The base-info and custom-index records as the data services lay them out:
// fields at their offsets, texts read within their fields and converted from
// CP936, and the base-info file read after its 20-byte head.
#include <string>

#include "data/records/BaseInfoRecords.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/RecordBytes.h"

namespace {

using namespace Qn::Data;

const std::string kPingAn = "\xC6\xBD\xB0\xB2";  // 平安 in CP936

std::string FullBaseInfo(int32_t id, const std::string& name, const std::string& code) {
  return RecordBytes()
      .I32(id)
      .I32(id + 1)
      .I32(id + 2)
      .Text(name, 100)
      .I32(1006)
      .Byte(2)
      .I32(0x81)
      .I32(40030115)
      .Text(code, 20)
      .Fill(256)
      .bytes;
}

TEST_F(DataFileTest, BaseInfoFileIsReadAfterItsHead) {
  const CString path = Write("007_BasicInfoNew.dat", WithHead(FullBaseInfo(11, kPingAn + "A", " sz000001 ") +
                                                              FullBaseInfo(12, "Fund", "510050")));
  DataFileNormal<blk_QnExFile_FileHead, ObjectMapInfo> file;
  ASSERT_TRUE(file.Load(path, true));
  ASSERT_EQ(file.count, 2);
  const ObjectMapInfo* first = file.GetDataByIndex(0);
  EXPECT_EQ(int{first->securityId}, 11);
  EXPECT_EQ(int{first->security1Id}, 12);
  EXPECT_EQ(int{first->institutionId}, 13);
  EXPECT_EQ(int{first->subKindMark}, 1006);
  EXPECT_EQ(int{first->tradingStatus}, 2);
  EXPECT_EQ(int{first->typeId}, 0x81);
  EXPECT_EQ(int{first->marketId}, 40030115);
  EXPECT_EQ(first->Name(), CString(u"平安A"));
  EXPECT_EQ(first->Code(), CString(u"SZ000001")) << "upper-cased and trimmed";
  EXPECT_EQ(int{file.GetDataByIndex(1)->securityId}, 12);
}

// A field that fills its width without a NUL used to run into the next field.
TEST(BaseInfoRecordsTest, TextsStayWithinTheirFields) {
  RecordBytes base;
  base.I32(1).Fill(8).bytes += std::string(100, 'n') + std::string(13, '\x01') + std::string(20, 'c');
  const ObjectMapInfo info = base.Fill(256).As<ObjectMapInfo>();
  EXPECT_EQ(info.Name(), CString(std::u16string(99, u'n')));
  EXPECT_EQ(info.Code(), CString(std::u16string(19, u'C')));

  RecordBytes custom;
  custom.I32(4000012).bytes += std::string(11, 'k');
  EXPECT_EQ(custom.As<IndexSearch>().Name(), CString(std::u16string(11, u'k')));
  EXPECT_EQ(RecordBytes().I32(4000013).Text(kPingAn + " ", 11).As<IndexSearch>().Name(), CString(u"平安 "))
      << "as stored, not trimmed";
}

// The code without its suffix is the whole code cut at its first point,
// whether the field is cut before its text is made or after.
TEST(BaseInfoRecordsTest, CodesWithoutTheirSuffix) {
  const struct {
    std::string field;
    std::u16string code;
  } rows[] = {
      {"000001.SZ", u"000001"}, {" sz000001.sz ", u"SZ000001"}, {"510050", u"510050"},
      {".SZ", u".SZ"},          {"  .SZ", u".SZ"},              {"AB .SZ", u"AB "},
      {kPingAn + ".SZ", u"平安"}, {"1.2.3", u"1"},                {std::string(19, 'c'), std::u16string(19, u'C')},
  };
  for (const auto& row : rows) {
    const ObjectMapInfo info = RecordBytes().I32(1).Fill(8).Text("", 100).Fill(13).Text(row.field, 20).Fill(256)
                                   .As<ObjectMapInfo>();
    EXPECT_EQ(info.Code(false), CString(row.code)) << row.field;
    EXPECT_EQ(info.Code(false), WithoutMarketSuffix(info.Code())) << row.field;
  }
}

TEST(BaseInfoRecordsTest, CustomIndexCodesAreFormedFromTheId) {
  EXPECT_EQ(IndexSearch::CodeOf(4000012), CString(u"000012.INDEX"));
  EXPECT_EQ(IndexSearch::CodeOf(4123456), CString(u"123456.INDEX"));
}

}  // namespace
