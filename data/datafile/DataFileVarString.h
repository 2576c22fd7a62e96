#pragma once
// DataFileVarString: a file of one record with two texts of their own length
// after its four int32 (HaltData). The length rule gives the slot count
// (body length / slot size) as usual; only the first record is read, the
// others keep their constructed state without texts.
//
// Body: four int32, then for each text an int32 length n and n bytes. A
// length of 0 or less gives no text; a length past the end of the body fails
// the load.
#include <cstddef>
#include <memory>
#include <new>

#include "data/datafile/DataFile.h"

template <class Head, Qn::Data::DataRecord Record>
class DataFileVarString : public DataFile<Head, Record> {
  using Base = DataFile<Head, Record>;
  // The int32 fields in front of the texts.
  static constexpr int64_t kFixedBytes = offsetof(Record, firstText);

 public:
  // Any length holds a record with texts.
  bool IsValidRecord(int32_t, int32_t) override { return true; }

  bool ReadData2Mem(CFile& file, int32_t n) override {
    Record* record = this->records;
    if (!record || !Read(file, record, kFixedBytes)) {
      Fail(u"读取数据失败", n);
      return false;
    }
    return ReadText(file, n, record->firstText) && ReadText(file, n, record->secondText);
  }

 private:
  bool Read(CFile& file, void* buffer, int64_t bytes) { return Qn::Data::ReadBytes(file, buffer, bytes) == bytes; }

  // One text: its length, then its bytes into a zero-terminated copy.
  bool ReadText(CFile& file, int32_t n, char*& text) {
    int32_t length = 0;
    if (!Read(file, &length, sizeof length)) {
      Fail(u"读取数据失败", n);
      return false;
    }
    if (length <= 0)
      return true;
    if (length > Qn::Data::BytesLeft(file)) {
      Fail(u"文本长度超出文件", n);
      return false;
    }
    std::unique_ptr<char[]> copy(new (std::nothrow) char[static_cast<size_t>(length) + 1]());
    if (!copy || !Read(file, copy.get(), length)) {
      Fail(u"读取数据失败", n);
      return false;
    }
    text = copy.release();
    return true;
  }

  void Fail(const char16_t* reason, int32_t n) const {
    this->Log(
        FormatString(u"DATA: DataFileVarString::ReadData2Mem [%s] Fid=%%d, id=%%d, FileName=%%s, count=%%d,size=%%d",
                     reason)
            .GetString(),
        n, Base::kRecordSize);
  }
};
