#pragma once
// The dates the service configuration sync publishes to the library: the
// latest data date and the latest report-period dates (yyyymmdd), and the
// calculation service's address of the last answer. They start at 0 (the
// address empty) in every run, whatever config.ini records; only a sync
// answer changes them. Readers read the fields directly.
#include "platform/base/CString.h"

class FileSyn {
 public:
  static FileSyn* GetInstance();

  FileSyn(const FileSyn&) = delete;
  FileSyn& operator=(const FileSyn&) = delete;
  virtual ~FileSyn() = default;

  int latestDate = 0;
  CString serverAddress;
  int fiscalStand = 0;             // business types 9 and 10
  int fiscalBonus = 0;             // 25
  int fiscalForecast = 0;          // 26
  int fiscalPerformanceCast = 0;   // 27
  int fiscalExpress = 0;           // 28

 protected:
  FileSyn() = default;
};
