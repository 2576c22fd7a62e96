#pragma once
// The data file of a fund list page: one ex-file of fixed records, brought up
// to date by the data engine and read into memory for the length of one page
// call. A page owns its files and drops them before it returns.
//
// Ids of files and folders that are not fixed numbers come from the section
// "exfiles" of "data_exfile.ini" in the system data folder; a missing key
// reads as 0, which names no file, so the load of such a file fails.
#include <cstdint>

#include "data/datafile/DataFileNormal.h"
#include "driver/engine/FileHeads.h"

namespace Qn::Business {

// The folder of the files several pages read, such as the custodian banks'
// and the companies' growth.
inline constexpr int32_t kSharedFolder = 30007;

// The id "data_exfile.ini" of the system data folder holds under `key`; 0
// when the key is missing.
int32_t ExFileIdOf(const char16_t* key);

template <class Record>
class FundPageFile {
 public:
  using File = DataFileNormal<blk_QnExFile_FileHead, Record>;

  // A page that loads several ids with one object, or that finds all
  // records of one key, asks for reuse: the object then reloads when given
  // another id and its key map keeps the last record of each key.
  enum class Reuse { No, Yes };
  // Whether a load that brings a file without records counts as failed.
  enum class Records { Required, Optional };

  explicit FundPageFile(Reuse reuse = Reuse::No) {
    m_file.reusable = reuse == Reuse::Yes;
    m_file.lastKeyWins = reuse == Reuse::Yes;
  }

  // Loads file `fileId` of folder `folder` through the engine. False when
  // the engine or the read fails, and, unless records are optional, when
  // the file holds no record.
  bool Load(int32_t fileId, int32_t folder, Records records = Records::Required) {
    if (m_file.loaded && m_file.id != fileId) {
      m_file.loaded = false;
      m_file.tries = 0;
    }
    if (!m_file.Load(true, true, fileId, folder))
      return false;
    return records == Records::Optional || Count() > 0;
  }

  int32_t Count() {
    m_file.EnsureLoaded();
    return m_file.loaded ? m_file.count : 0;
  }
  // The record of the key (key 0: the first record); null when absent.
  Record* Find(int32_t key) { return m_file.GetDataByID(key); }
  // The record at an index inside 0 to Count() - 1; null elsewhere.
  Record* At(int32_t index) { return index >= 0 && index < Count() ? m_file.GetDataByIndex(index) : nullptr; }
  // The last record (the trailer of the files that have one); null without records.
  Record* Last() { return At(Count() - 1); }
  int32_t LoadedId() const { return m_file.id; }

 private:
  File m_file;
};

}  // namespace Qn::Business
