#pragma once
// The one door through which every library obtains a data file: each call
// runs the check of the update service that owns the file family on the
// caller's thread and answers a path (or, for K-lines, the bytes) and a
// status. The engine holds no state; indexes, caches and locks belong to the
// services.
//
// Status words (`int*`, may be null: nothing is written then). On entry -3
// asks the K-line and intraday-history calls for a download on the caller's
// thread, any other value for an answer at once and a download in the
// background; a null pointer counts as -3. On return 0 the data is current
// (or queued), -1 it cannot be had from the service (final), -2 the download
// failed (worth a retry). Paths of 260 characters or more count as a failed
// check.
#include <cstdint>

#include "driver/mem/MemSlice.h"
#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"

class CQnClientDataEngine {
 public:
  // Selects nothing: there is one engine.
  enum typeEngine { ENGINE_DEFAULT = 0 };

  // The process-wide engine, created on first use.
  static CQnClientDataEngine* GetInstance(typeEngine type = ENGINE_DEFAULT);

  // Starts the data engine, every time it is called; 1 when it runs.
  int Init();
  int InitService() { return Init(); }
  // Stops the network layer and the timer thread, then the services.
  void UnInit();

  // `path` = {ex-file root}{kind}\{id}.dat when the file is current; after a
  // failed check it names an older copy, or is empty when there is none. The
  // entry value of the status is not read.
  void GetExFilePath(int32_t kind, int32_t id, CString& path, int* status);
  // {XML folder}{menuId}\{code}.xml when current or an older copy exists; else empty.
  CString GetXmlFile(int32_t code, int32_t menuId);
  // The security's daily K-line file, head included. 0 with the status
  // untouched while the service is stopped, 0 with -1 when the security is
  // not listed; otherwise 1 with `data` the bytes (empty when no valid copy).
  int GetKLineBuf(int32_t securityId, Qn::Drive::Mem::MemSlice& data, int* status);
  // Reads and writes nothing: always null.
  void* GetKLineBuf(int32_t securityId, unsigned& size, int* status);

  // Files no service keeps: empty answers, nothing touched.
  void GetKLineFile(int32_t n, CString& path, int* status);
  void GetNavFile(int32_t n, CString& path);
  CString GetHisDayFile(int32_t id);
  CString GetSortedIndexFilePath(int32_t n);
  CString TranslateFileIDToName(int32_t n);

  // 1 and the path of the security's intraday-history index when it is
  // available; 0 and an empty path otherwise.
  int GetHishqIndexFilePath(int32_t securityId, CString& path);
  // One intraday-history file of kind 0 to 3 (index, .deal, .hr5, .mik) of the day yyyymmdd.
  int GetHishqFilePath(int32_t kind, int32_t securityId, int32_t date, CString& path, int* status);
  // The .deal, .hr5 and .mik files of the day as elements 1 to 3 of `paths`.
  int GetHishqFilePath(uint32_t securityId, uint32_t date, CStringArray& paths, int* status);

  // {stock root}{tableId}\{fileId}.dat of the table piece file when it is
  // current or was brought up to date; empty on any failure, and at once for
  // a file id that no index maps to a table.
  CString GetDataFilePath(int32_t fileId);
  // GetDataFilePath of the table's key index file; empty for an unlisted table.
  CString GetIndexFilePath(int32_t tableId);
  // The file that holds the indicator's values, the table that holds the
  // file; -1 when the indexes do not list it.
  int32_t TranslateIIDToFileID(int32_t indicatorId);
  int32_t TranslateFileIDToTableID(int32_t fileId);

  // Makes no check: always 0.
  int CheckHisDayFileHead(const CString& path);

 private:
  CQnClientDataEngine() = default;
};
