#pragma once
// DataFileHisData: one intraday-history file of a security on one date (Fid,
// yyyymmdd), records only. `FileIndex` picks the file: 1 "Hr5" (the day
// snapshot), 2 "Deal", 3 "Min" (the per-minute records); 0 none.
#include <cstdint>

#include "data/datafile/DataFileNormal.h"

template <class Head, Qn::Data::DataRecord Record>
class DataFileHisData : public DataFileNormal<Head, Record> {
 public:
  // {real-time history folder}\{yyyy}\{m}\{d}\{id}\{id}.{extension} of the
  // date `fid`; false with an empty path when `FileIndex` names no file.
  bool GetLocalFile(CString& path, int32_t fid) override {
    path.Empty();
    const char16_t* extension = Extension();
    if (!extension) {
      if (FileIndex != 0)
        Qn::Data::LogDataFile(
            FormatString(u"DATA: DataFileHisData::GetLocalFile [无效数据类型 FileIndex=%d] Fid=%d", FileIndex, fid));
      return false;
    }
    path = FormatString(u"%s\\%d\\%d\\%d\\%d\\%d.%s", Qn::Core::SystemPath::GetInstance()->GetHisRealPath(),
                        fid / 10000, fid / 100 % 100, fid % 100, this->id, this->id, extension);
    return true;
  }
  // Loaded for this date; asked for another, the tries start afresh.
  bool IsLoaded(int32_t fid) override {
    if (this->loaded && fid == this->Fid) return true;
    this->tries = 0;
    return false;
  }
  // Asks the engine for the file of the security and date; false when
  // `FileIndex` names no file (status kNoSource, the engine is not asked) or
  // the engine has none.
  bool DownloadDataFile(CString& path, int32_t fileId, int32_t fileFid, int* status) override {
    path.Empty();
    // The engine numbers its intraday files .deal 1, .hr5 2, .mik 3.
    int type = 0;
    switch (FileIndex) {
      case kHr5:
        type = 2;
        break;
      case kDeal:
        type = 1;
        break;
      case kMin:
        type = 3;
        break;
      case 0:
        *status = this->kNoSource;
        return false;
      default:
        Qn::Data::LogDataFile(
            FormatString(u"DATA: DataFileHisData::DownloadDataFile [无效数据类型 FileIndex=%d]  Fid=%d, id=%d",
                         FileIndex, fileFid, fileId));
        *status = this->kNoSource;
        return false;
    }
    if (CQnClientDataEngine::GetInstance()->GetHishqFilePath(type, fileId, fileFid, path, status) != 0) return true;
    Qn::Data::LogDataFile(FormatString(
        u"DATA: DataFileHisData::DownloadDataFile [下载数据文件失败 iRetCode=%d] Fid=%d, id=%d, FileName=%s,type=%d",
        *status, fileFid, fileId, path, type));
    return false;
  }

  static constexpr int32_t kHr5 = 1;
  static constexpr int32_t kDeal = 2;
  static constexpr int32_t kMin = 3;
  int32_t FileIndex = 0;

 private:
  const char16_t* Extension() const {
    switch (FileIndex) {
      case kHr5:
        return u"Hr5";
      case kDeal:
        return u"Deal";
      case kMin:
        return u"Min";
      default:
        return nullptr;
    }
  }
};
