#pragma once
// DataFileDivid: one shared file that carries the records of many securities,
// split into the securities by Parse2Security. After an optional head the
// file is a run of blocks {int32 security id, int32 n > 0, n records}; each
// block goes to the process-wide SecurityBlockReceiver with the record
// type's data kind (`Record::kDividedKind`). The object keeps no records,
// only whether its last walk reached the end of the file.
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "data/datafile/DataFileNormal.h"
#include "data/datafile/SecurityBlockReceiver.h"

namespace Qn::Data {

template <class Head, DataRecord Record>
requires requires { Record::kDividedKind; }
class DataFileDivid : public DataFileNormal<Head, Record> {
  using Base = DataFile<Head, Record>;

 public:
  // Reads the file at `path` and hands its blocks on in file order. False,
  // with a line, when nothing could be read. A block that does not fit the
  // file stops the walk with a line: the blocks before it, each checked
  // before it is handed on, still reach their securities, and the answer is
  // true (IsWhole tells the two apart).
  bool Parse2Security(const CString& path, bool withHead) {
    whole = false;
    this->hasHead = withHead;
    this->FileName = path;
    if (path.IsEmpty()) {
      LogDataFile(FormatString(
          u"DataFile::Parse2Security function id = %d,id=%d 文件名为空,说明数据下载失败或者数据文件不存在!", this->Fid,
          this->id));
      return false;
    }
    CFile file;
    if (!OpenShared(file, path)) {
      LogDataFile(FormatString(u"DataFile::Parse2Security 打开文件 %s 失败", path));
      return false;
    }
    this->Clear();
    const int64_t length = FileLength(file);
    const int64_t len = length < 0 ? -1 : length - (withHead ? static_cast<int64_t>(sizeof(Head)) : 0);
    if (len <= 0 || len > kLargestDataFile) {
      LogDataFile(FormatString(u"DataFile::Parse2Security 文件 %s 长度= %I64d", path, len));
      return false;
    }
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[static_cast<size_t>(len)]);
    if (!buffer) {
      LogDataFile(FormatString(u"DataFile::Parse2Security 打开文件 %s 读取数据时分配内存失败", path));
      return false;
    }
    Head skipped;
    if ((withHead && ReadBytes(file, &skipped, sizeof skipped) != static_cast<int64_t>(sizeof skipped)) ||
        ReadBytes(file, buffer.get(), len) != len) {
      LogDataFile(FormatString(u"DataFile::Parse2Security 读取文件 %s 失败", path));
      return false;
    }
    file.Abort();
    whole = Walk(buffer.get(), len, path, GetSecurityBlockReceiver());
    return true;
  }

  // Whether the last Parse2Security handed on every block of its file: false
  // before any and after a walk a block stopped.
  bool IsWhole() const { return whole; }

 private:
  static int32_t Int32At(const unsigned char* at) {
    int32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
  }

  // Walks the blocks, handing each to the receiver when there is one, and
  // stops, with a line, at the first block that does not fit. True when the
  // walk reached the end.
  static bool Walk(unsigned char* data, int64_t len, const CString& path, SecurityBlockReceiver* receiver) {
    int64_t o = 0;
    while (o < len) {
      if (len - o <= 4) {
        LogDataFile(u"DataFile::Parse2Security 指针指向数据记录内存起始位置1，越界");
        return false;
      }
      const int32_t securityId = Int32At(data + o);
      o += 4;
      if (len - o < 4) {
        LogDataFile(u"DataFile::Parse2Security 指针指向数据记录内存起始位置2，越界");
        return false;
      }
      const int32_t n = Int32At(data + o);
      if (n <= 0) {
        LogDataFile(FormatString(u"DataFile::Parse2Security 数据记录数<=0 [id=%d] [文件 %s ]", securityId, path));
        return false;
      }
      o += 4;
      const int64_t bytes = static_cast<int64_t>(n) * Base::kRecordSize;
      if (o >= len || bytes > len - o) {
        LogDataFile(u"DataFile::Parse2Security 指针指向数据记录内存起始位置2，越界");
        return false;
      }
      if (receiver)
        receiver->ReceiveBlock(securityId, Record::kDividedKind, data + o, n, static_cast<int32_t>(bytes));
      o += bytes;
    }
    return true;
  }

  bool whole = false;
};

}  // namespace Qn::Data
