#pragma once
// DataFileNormal: the variant of almost every record type, which reads the
// whole record block in one call.
#include "data/datafile/DataFile.h"

template <class Head, Qn::Data::DataRecord Record>
class DataFileNormal : public DataFile<Head, Record> {
  using Base = DataFile<Head, Record>;

 public:
  // Reads n records in one call. False, with a line, when the array or the
  // file is not usable, or when the file gives fewer bytes than n records.
  bool ReadData2Mem(CFile& file, int32_t n) override {
    const int64_t bytes = static_cast<int64_t>(n) * Base::kRecordSize;
    const int64_t read = this->records ? Qn::Data::ReadBytes(file, this->records, bytes) : -1;
    if (read < 0) {
      this->Log(
          u"DATA: DataFileNormal::ReadData2Mem [读取数据失败,内存无效或者文件句柄无效] Fid=%d, id=%d, FileName=%s, "
          u"count=%d,size=%d",
          n, Base::kRecordSize);
      return false;
    }
    if (read != bytes) {
      this->Log(
          u"DATA: DataFileNormal::ReadData2Mem [读取数据不足] Fid=%d, id=%d, FileName=%s, count=%d,size=%d,read=%I64d",
          n, Base::kRecordSize, read);
      return false;
    }
    return true;
  }
};
