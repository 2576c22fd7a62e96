#pragma once
// What the driver's fuzz targets start with: the system log in a temporary
// folder of their own and the engine's 16 MB buffer pool.
#include "driver/io/CLog.h"
#include "driver/io/File.h"
#include "driver/mem/GLMem.h"
#include "platform/base/tests/TempFolder.h"

// The folder, set up on the first call; removed at exit.
inline const TempFolder& StartDriverForFuzzing() {
  static const TempFolder folder;
  static const bool started = [] {
    Qn::Drive::IO::CLog::Init(-1, folder.Windows(u"fuzz.log"));
    return Qn::Drive::Mem::GLMem::Init(16'777'216) == 1;
  }();
  (void)started;
  return folder;
}

// The input written as a file of that name in the folder; its path, empty
// when it cannot be written.
inline CString WriteFuzzFile(const char16_t* name, const uint8_t* data, size_t size) {
  const CString path = StartDriverForFuzzing().Windows(name);
  return Qn::Drive::IO::File::WriteBytes(path.GetString(), data, static_cast<unsigned>(size)) ? path : CString();
}
