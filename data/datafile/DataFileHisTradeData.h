#pragma once
// DataFileHisTradeData: daily K-line bars of one security (the engine hands
// over the day file's bytes, head included, which are parsed from memory)
// and the day quotes of all securities (an ex-file named by the trading date
// in Fid). `DownloadMode` says where the file lives.
#include <cstddef>
#include <cstdint>

#include "data/datafile/DataFileNormal.h"
#include "driver/mem/MemSlice.h"

template <class Head, Qn::Data::DataRecord Record>
class DataFileHisTradeData : public DataFileNormal<Head, Record> {
 public:
  static constexpr int32_t kKLineFile = 0;  // {history-quote folder}\{id}.day
  static constexpr int32_t kDailyFile = 1;  // the daily-history file, or the ex-file when id is not 0
  static constexpr int32_t kExFile = 2;

  // The local file by `DownloadMode`; empty for an unknown mode. Always true.
  bool GetLocalFile(CString& path, int32_t /*fid*/) override {
    const Qn::Core::SystemPath* folders = Qn::Core::SystemPath::GetInstance();
    if (DownloadMode == kKLineFile)
      path = FormatString(u"%s\\%d.day", folders->GetHisHqPath(), this->id);
    else if (DownloadMode == kDailyFile || DownloadMode == kExFile)
      path = FormatString(u"%s\\%d.dat", folders->GetHisDayPath(), this->id);
    else
      path.Empty();
    return true;
  }
  bool IsLoaded(int32_t fid) override { return this->loaded && fid == this->Fid; }
  // Path-only (the K-line bars): parses the engine's bytes, false when none
  // came or they hold no bar. Otherwise resolves the path by `DownloadMode`.
  bool DownloadDataFile(CString& path, int32_t fileId, int32_t fileFid, int* status) override {
    path.Empty();
    CQnClientDataEngine* engine = CQnClientDataEngine::GetInstance();
    if (this->pathOnly) {
      Qn::Drive::Mem::MemSlice bytes;
      engine->GetKLineBuf(fileId, bytes, status);
      return bytes.Size() > 0 && ParseKLineBytes(bytes.DataPtr(), bytes.Size());
    }
    switch (DownloadMode) {
      case kKLineFile:
        engine->GetKLineFile(fileId, path, status);
        return true;
      case kDailyFile:
        if (fileId == 0)
          path = engine->GetHisDayFile(fileFid);
        else
          engine->GetExFilePath(fileId, fileFid, path, status);
        return true;
      case kExFile:
        engine->GetExFilePath(fileId, fileFid, path, status);
        return true;
      default:
        Qn::Data::LogDataFile(FormatString(
            u"DATA: DataFileHisTradeData::DownloadDataFile [行情数据文件下载模式无效 DownloadMode=%d] Fid=%d, id=%d",
            DownloadMode, fileFid, fileId));
        *status = this->kNoSource;
        return false;
    }
  }

  // The day quotes of a trading date: a date other than the one held starts
  // afresh (tries too), the same date loads nothing again.
  bool LoadTradingDate(int32_t kind, int32_t date) {
    if (date != this->Fid) {
      this->loaded = false;
      this->tries = 0;
    }
    return this->Load(true, true, kind, date);
  }

  // A K-line day file in memory: the head, then whole bars. A trailing part
  // of a bar is not read; fewer bytes than one bar after the head fail.
  bool ParseKLineBytes(const void* data, size_t size) {
    const size_t bars = size > sizeof(Head) ? (size - sizeof(Head)) / sizeof(Record) : 0;
    return this->Parse(static_cast<int32_t>(bars), data, true);
  }

  int32_t DownloadMode = kKLineFile;
};
