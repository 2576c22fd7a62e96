/*
 * Checks the bytes a VariantData becomes in a CArchive and the value that comes back from them.
 * Store writes one value to a memory file and returns its raw bytes, and Load reads such bytes
 * into a new value. Between the two calls a test can compare a record, overwrite its type code or
 * cut off its end. A record grows with its text, so fixed offsets behind the text hold just for
 * values whose text is empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/table/Table.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"

using namespace Qn::Core;

namespace {

std::vector<uint8_t> Store(const VariantData& value) {
  CMemFile file;
  {
    // The archive needs its own scope: CArchive buffers what it writes and flushes in its
    // destructor, so GetLength could come up short while it is still alive.
    CArchive ar(&file, CArchive::store);
    ar << value;
  }
  std::vector<uint8_t> bytes(file.GetLength());
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

VariantData Load(const std::vector<uint8_t>& bytes) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  VariantData value;
  ar >> value;
  return value;
}

}  // namespace

TEST(VariantArchive, TextRecordLayout) {
  const std::vector<uint8_t> bytes = Store(VariantData(CString(u"ab")));
  ASSERT_EQ(bytes.size(), 4u + 8u + 8u + 1u + 12u);
  const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 12);
  EXPECT_EQ(head, (std::vector<uint8_t>{0x12, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0x02, 0x61, 0, 0x62, 0}));
  EXPECT_EQ(Load(bytes).GetStringValue(), u"ab");
}

TEST(VariantArchive, RoundTripsKeepEveryField) {
  Table table;
  table.AddCol(dtype_qndatetime, false);
  table.AddRow(1);
  table.SetCell(0, 0, COleDateTime(2024, 3, 5, 14, 7, 9));
  VariantData value;
  table.GetCell(0, 0, value);
  value = int32_t{-7};  // the date-time field stays behind the int

  const std::vector<uint8_t> bytes = Store(value);
  const VariantData loaded = Load(bytes);
  EXPECT_EQ(loaded.GetIntValue(), -7);
  // Storing the loaded value again compares the whole record, including the fields that the int
  // getter does not show.
  EXPECT_EQ(Store(loaded), bytes);
  const std::vector<uint8_t> day(bytes.end() - 12, bytes.end() - 4);
  double dt = 0;
  std::memcpy(&dt, day.data(), 8);
  EXPECT_EQ(COleDateTime(dt).Format(u"%Y-%m-%d %H:%M:%S"), u"2024-03-05 14:07:09");

  for (const VariantData& v : {VariantData(true), VariantData(uint64_t{18446744073709551615u}), VariantData(-2.5),
                               VariantData(WCHAR{u'基'})}) {
    EXPECT_TRUE(Load(Store(v)) == v) << testing::PrintToString(v.ToString().Str());
  }
}

TEST(VariantArchive, CodesWithoutAnArchivedValueReadAsInt) {
  for (int32_t code : {11, 12, -1, 21}) {
    std::vector<uint8_t> bytes = Store(VariantData(int64_t{0x1122334455667788}));
    std::memcpy(bytes.data(), &code, 4);
    const VariantData loaded = Load(bytes);
    EXPECT_EQ(loaded.GetDataType(), dtype_int4) << code;
    EXPECT_EQ(loaded.GetIntValue(), 0);
    std::vector<uint8_t> reloaded = Store(loaded);
    // With empty text the code takes bytes 0 to 3, the text 4 to 7 and the number 8 to 15. Reading
    // as int clears the low half, hence GetIntValue 0, and leaves 0x11223344 in the high half.
    EXPECT_EQ(std::vector<uint8_t>(reloaded.begin() + 12, reloaded.begin() + 16),  // high half of the number
              (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11}));
  }
}

TEST(VariantArchive, TruncatedRecordThrows) {
  std::vector<uint8_t> bytes = Store(VariantData(1.5));
  bytes.resize(bytes.size() - 3);
  EXPECT_THROW(Load(bytes), CArchiveException);
}
