#pragma once
// DataFile<Head, Record>: one data file of fixed records. The object finds its
// file (through the data engine, or at its place in the local ex-file tree),
// checks that the body is a whole number of records, reads all records into
// one array, builds the key map and answers lookups by index, key and date.
//
// Loading is lazy and bounded: an object that has not loaded retries on the
// next record access (`EnsureLoaded`) until `tries` reaches `tryLimit`, and
// then stays empty. Every try counts, a failed engine call included.
// Failures are never thrown: operations answer false, null or -1 and write
// one "DATA: DataFile" line to the system log.
//
// The variants (DataFileNormal.h, DataFileVarString.h, DataFileDivid.h)
// decide how the records are read; this class reads none (slot 6 answers
// false). Other libraries instantiate the template for record types of their
// own, so it is header code. An object is used by one thread at a time.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "data/datafile/DataFileIO.h"
#include "data/datafile/KeyIndexMap.h"
#include "data/datafile/RecordTraits.h"
#include "driver/engine/ClientDataEngine.h"
#include "platform/base/CFile.h"
#include "platform/base/CString.h"
#include "profile/SystemPath.h"

// What an index outside the records yields.
enum tag_Data_Invalid_index : int32_t {
  Invalid_Index_None = 0,   // no record
  Invalid_Index_First = 1,  // the first record (also any value but 0 and 2)
  Invalid_Index_Last = 2,   // the last record
};

template <class Head, Qn::Data::DataRecord Record>
class DataFile {
 public:
  // Bytes of one record in the file and in every length rule.
  static constexpr int32_t kRecordSize = static_cast<int32_t>(Qn::Data::RecordSize<Record>());
  // Engine status words (on entry: synchronous download; on return: final failure, retry).
  static constexpr int kSynchronous = -3;
  static constexpr int kUnobtainable = -1;
  static constexpr int kDownloadFailed = -2;
  // Set by a DownloadDataFile that fails because the object names no file
  // (an invalid mode or file index): the engine was not asked.
  static constexpr int kNoSource = -4;

  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Virtual slots 0 to 6, in this order in every variant.
  virtual ~DataFile() { delete[] records; }
  // path = {data folder}\QnExFile\{Fid}\{id}.dat; the argument is not used.
  virtual bool GetLocalFile(CString& path, int32_t /*fid*/) {
    path = FormatString(u"%s\\QnExFile\\%d\\%d.dat", Qn::Core::SystemPath::GetInstance()->GetDataPath(), Fid, id);
    return true;
  }
  // Whether `len` bytes hold exactly `n` records; logs a mismatch.
  virtual bool IsValidRecord(int32_t len, int32_t n) {
    if (static_cast<int64_t>(n) * kRecordSize == len)
      return true;
    Log(u"DATA: DataFile::IsValidRecord [数据结构不一致] Fid=%d, id=%d, FileName=%s, count=%d,len=%d,size=%d", n, len,
        kRecordSize);
    return false;
  }
  virtual bool IsLoaded(int32_t /*fid*/) { return loaded; }
  // Builds the key map once per load; false (and a line) without records.
  virtual bool CreateMap() {
    if (count <= 0 || !records) {
      Log(u"DATA: DataFile::CreateMap [没有数据，无法建立映射关系] Fid=%d, id=%d, FileName=%s, count=%d,size=%d", count,
          kRecordSize);
      return false;
    }
    if (!keyToIndex.Empty())
      return true;
    std::vector<int32_t> keys(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
      keys[static_cast<size_t>(i)] = Qn::Data::KeyOf(records[i]);
    keyToIndex.Build(std::move(keys), lastKeyWins);
    return true;
  }
  // Asks the data engine for the ex-file's local path and status; true
  // whatever the engine did.
  virtual bool DownloadDataFile(CString& path, int32_t fileId, int32_t fileFid, int* status) {
    CQnClientDataEngine::GetInstance()->GetExFilePath(fileFid, fileId, path, status);
    return true;
  }
  // Reads `n` records from the file's position into `records`; the variants read.
  virtual bool ReadData2Mem(CFile& /*file*/, int32_t /*n*/) { return false; }

  // Resolves the file (through the engine when `download`, else in the local
  // tree) and loads it. True also when nothing needed doing: tries used up,
  // already loaded, the service's final "unobtainable" (-1), or a path-only
  // object whose path is resolved. A reusable object given another id starts
  // its tries afresh, even when those of the id before are used up.
  bool Load(bool download, bool withHead, int32_t fileId, int32_t fileFid) {
    if (tryLimit < 1)
      return true;
    if (reusable && fileId != id)
      tries = 0;
    if (tries >= tryLimit)
      return true;
    if (!reusable ? IsLoaded(fileFid) : loaded && fileId == id)
      return true;
    // The records of another file go before anything can fail, so that none
    // of them passes for a record of this one.
    if (fileId != id || fileFid != Fid)
      Clear();
    id = fileId;
    Fid = fileFid;
    byDownload = download;
    loaded = false;
    // Counted before the engine is asked, so that an engine call that keeps
    // failing is also asked no more than tryLimit times.
    ++tries;
    CString path;
    if (download) {
      int status = Asyn ? 0 : kSynchronous;
      if (!DownloadDataFile(path, fileId, fileFid, &status)) {
        // A try stands for an engine call; an object that names no file made none.
        if (status == kNoSource)
          --tries;
        Qn::Data::LogDataFile(
            FormatString(u"DATA: DataFile::Load=false Asyn=%d,Fid=%d, id=%d, FileName=%s", Asyn, Fid, id, path));
        return false;
      }
      if (status == kDownloadFailed)
        Qn::Data::LogDataFile(
            FormatString(u"DATA: DataFile::Load=true[下载失败 iRtCode=%d] Asyn=%d,Fid=%d, id=%d, FileName=%s", status,
                         Asyn, Fid, id, path));
      if (status == kUnobtainable) {
        loaded = true;
        Qn::Data::LogDataFile(
            FormatString(u"DATA: DataFile::Load=true[文件无效,不再下载 iRtCode=%d] Asyn=%d,Fid=%d, id=%d, FileName=%s",
                         status, Asyn, Fid, id, path));
        return true;
      }
      if (pathOnly) {
        FileName = path;
        return true;
      }
    } else {
      GetLocalFile(path, fileFid);
    }
    return Load(path, withHead);
  }
  // The form other libraries call: a file with a head.
  bool Load(bool download, int32_t fileId, int32_t fileFid) { return Load(download, true, fileId, fileFid); }

  // Loads the records of the file at `path`. A body that is not a whole
  // number of records, a file of 2 GB or more, or a read that brings fewer
  // bytes than the length promised (the file changed meanwhile) fails the
  // load and leaves the object cleared and unloaded.
  bool Load(const CString& path, bool withHead) {
    if (busy || loaded)
      return true;
    hasHead = withHead;
    FileName = path;
    if (path.IsEmpty()) {
      Log(u"DATA: DataFile::Load(filename)[文件名为空] Fid=%d, id=%d, FileName=%s");
      return false;
    }
    CFile file;
    if (!Qn::Data::OpenShared(file, path)) {
      Log(u"DATA: DataFile::Load(filename)[打开文件失败] Fid=%d, id=%d, FileName=%s");
      return false;
    }
    Clear();
    const int64_t length = Qn::Data::FileLength(file);
    if (length < 0 || length > Qn::Data::kLargestDataFile) {
      Log(u"DATA: DataFile::Load(filename)[文件长度无效] Fid=%d, id=%d, FileName=%s, len=%I64d", length);
      return false;
    }
    const int32_t len = static_cast<int32_t>(length) - (hasHead ? static_cast<int32_t>(sizeof(Head)) : 0);
    const int32_t n = len < 0 ? 0 : len / kRecordSize;
    // A file shorter than its head is a mismatch for every variant.
    if (len < 0 ? !DataFile::IsValidRecord(len, n) : !IsValidRecord(len, n))
      return false;
    count = 0;
    loaded = true;
    if (n > 0) {
      busy = true;
      const bool read = ReadRecords(file, n);
      busy = false;
      if (!read) {
        Clear();
        return false;
      }
    }
    return true;
  }

  // Loads on first access, repeating the last way of loading while tries remain.
  void EnsureLoaded() {
    if (loaded || pathOnly || tries >= tryLimit)
      return;
    if (byDownload) {
      Load(true, hasHead, id, Fid);
    } else {
      ++tries;
      Load(FileName, hasHead);
    }
  }

  // Fills the object from `n` records in memory (after a Head when
  // `withHead`); the caller vouches that the block holds them. The object is
  // then loaded and path-only for good: a second Parse changes nothing.
  bool Parse(int32_t n, const void* data, bool withHead) {
    static_assert(std::is_trivially_copyable_v<Record>, "records that own memory are read from files only");
    if (loaded && pathOnly)
      return true;
    hasHead = withHead;
    if (!data) {
      Log(u"DATA: DataFile::Parse [直接从内存解析,数据指针为空] Fid=%d, id=%d, FileName=%s, count=%d,size=%d", n,
          kRecordSize);
      return false;
    }
    if (n < 1) {
      Log(u"DATA: DataFile::Parse [直接从内存解析,数据记录数无效] Fid=%d, id=%d, FileName=%s, count=%d,size=%d", n,
          kRecordSize);
      return false;
    }
    Clear();
    Resize(n);
    if (!records) {
      Log(u"DATA: DataFile::Parse [直接从内存解析,内存分配失败] Fid=%d, id=%d, FileName=%s, count=%d,size=%d", n,
          kRecordSize);
      return false;
    }
    std::memcpy(static_cast<void*>(records), static_cast<const unsigned char*>(data) + (hasHead ? sizeof(Head) : 0),
                static_cast<size_t>(n) * sizeof(Record));
    if (buildMaps)
      CreateMap();
    count = n;
    loaded = true;
    pathOnly = true;
    return true;
  }

  // The record at the index; outside the records `invalidIndexPolicy` decides.
  Record* GetDataByIndex(int32_t index) {
    EnsureLoaded();
    if (!loaded || !records || count <= 0)
      return nullptr;
    if (index >= 0 && index < count)
      return &records[index];
    switch (invalidIndexPolicy) {
      case Invalid_Index_None:
        return nullptr;
      case Invalid_Index_Last:
        return &records[count - 1];
      default:
        return &records[0];
    }
  }

  // The index of the key (the map's, or a binary search without maps); -1 when absent. Does not load.
  int32_t GetIndexByID(int32_t key) const { return buildMaps ? keyToIndex.IndexOf(key) : SearchIndex(key, true); }

  // Binary search over records sorted by ascending key, negative keys
  // included. Without `exact` the nearest lower record (meant for keys
  // between the first and the last); with `exact` only a record of that
  // key, else -1.
  int32_t SearchIndex(int32_t key, bool exact) const {
    if (!records || count <= 0)
      return -1;
    if (count == 1)
      return !exact || KeyAt(0) == key ? 0 : -1;
    // lo < hi throughout; a record of the key, if any, lies in lo..hi.
    int32_t lo = 0, hi = count - 1;
    do {
      const int32_t mid = (lo + hi) / 2;
      const int32_t k = KeyAt(mid);
      if (key == k)
        return mid;
      if (key < k)
        hi = mid;
      else
        lo = mid;
    } while (hi - lo > 1);
    if (!exact || KeyAt(lo) == key)
      return lo;
    return KeyAt(hi) == key ? hi : -1;
  }

  // 0 for date 0 and dates before the first record, count - 1 at or after
  // the last, else the record of the date or the nearest earlier one; -1
  // without records.
  int32_t GetIndexByDate(int32_t date) {
    EnsureLoaded();
    if (count <= 0 || !records)
      return -1;
    if (date == 0 || date < KeyAt(0))
      return 0;
    if (date >= KeyAt(count - 1))
      return count - 1;
    const int32_t index = GetIndexByID(date);
    return index >= 0 ? index : SearchIndex(date, false);
  }

  // With `nearest` the record of GetIndexByDate (the policy decides outside
  // the records); without, only the record of exactly that date.
  Record* GetDataByDate(int32_t date, bool nearest) {
    EnsureLoaded();
    if (!loaded)
      return nullptr;
    const int32_t index = date == 0 ? 0 : nearest ? GetIndexByDate(date) : GetIndexByID(date);
    if (!nearest && (index < 0 || index >= count))
      return nullptr;
    return GetDataByIndex(index);
  }
  Record* GetDataByDate(int32_t date) { return GetDataByIndex(date == 0 ? 0 : GetIndexByDate(date)); }

  // The record of the key (key 0: the first record); null when absent.
  Record* GetDataByID(int32_t key) {
    EnsureLoaded();
    if (!loaded)
      return nullptr;
    const int32_t index = key == 0 ? 0 : GetIndexByID(key);
    return index >= 0 && index < count ? GetDataByIndex(index) : nullptr;
  }

  // The key of the record at the index; -1 outside the records. Does not load.
  int32_t GetKeyByIndex(int32_t index) const { return records && index >= 0 && index < count ? KeyAt(index) : -1; }

  CString GetFileName() const { return FileName; }

  // Drops all records and the map; the object is no longer loaded.
  void Clear() {
    loaded = false;
    delete[] records;
    records = nullptr;
    count = 0;
    keyToIndex.Clear();
  }

  // Grows the array to n records, keeping (moving) those held; nothing for
  // n <= count or when the allocation fails.
  void Resize(int32_t n) {
    if (n <= 0 || n <= count)
      return;
    Record* grown = new (std::nothrow) Record[static_cast<size_t>(n)];
    if (!grown)
      return;
    if (count > 0 && records)
      std::move(records, records + count, grown);
    delete[] records;
    records = grown;
    count = n;
  }

  // Fields, in the order of the system's declaration.
  int32_t tries = 0;
  int32_t tryLimit = 2;  // below 1 disables loading
  bool Asyn = false;     // the engine's request mode: asynchronous (status 0) or synchronous (-3)
  tag_Data_Invalid_index invalidIndexPolicy = Invalid_Index_First;
  bool buildMaps = true;
  bool loaded = false;      // the records are valid (possibly none)
  CString FileName;         // the file last loaded or resolved
  int32_t id = 0;           // id inside the file kind (as a rule a security id)
  int32_t Fid = -1;         // file kind
  bool byDownload = false;  // the last Load went through the engine; EnsureLoaded repeats it
  bool hasHead = true;
  bool pathOnly = false;  // records come from memory (Parse); the engine only resolves the path
  bool lastKeyWins = false;
  bool reusable = false;  // may be pointed at another id, which restarts the tries
  bool busy = false;      // set while reading, so that a nested Load by path does nothing
  int32_t count = 0;
  Record* records = nullptr;  // owned: array new, array delete
  Head head{};                // as read, never interpreted

 protected:
  int32_t KeyAt(int32_t index) const { return Qn::Data::KeyOf(records[index]); }

  // One log line of a format that starts its values with "Fid=%d, id=%d, FileName=%s".
  template <class... Values>
  void Log(const char16_t* format, const Values&... values) const {
    Qn::Data::LogDataFile(FormatString(format, Fid, id, FileName, values...));
  }

  Qn::Data::KeyIndexMap keyToIndex;

 private:
  // The head and n records after it, and the map; false (and a line) when
  // the array cannot be had or the file gives fewer bytes than promised.
  bool ReadRecords(CFile& file, int32_t n) {
    Resize(n);
    if (!records) {
      Log(u"DATA: DataFile::Load(filename)[内存分配失败] Fid=%d, id=%d, FileName=%s, count=%d,size=%d", n, kRecordSize);
      return false;
    }
    if (hasHead) {
      const int64_t read = Qn::Data::ReadBytes(file, &head, sizeof(Head));
      if (read != static_cast<int64_t>(sizeof(Head))) {
        Log(u"DATA: DataFile::Load(filename)[读取文件头失败] Fid=%d, id=%d, FileName=%s, read=%I64d", read);
        return false;
      }
    }
    if (!ReadData2Mem(file, n))
      return false;
    if (buildMaps)
      CreateMap();
    count = n;
    return true;
  }
};
