#include "data/datafile/DataFileIO.h"

#include "driver/io/CLogRecorder.h"
#include "platform/base/CFileException.h"

namespace Qn::Data {

bool OpenShared(CFile& file, const CString& path) {
  return file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary);
}

int64_t FileLength(CFile& file) {
  try {
    return static_cast<int64_t>(file.GetLength());
  } catch (const CFileException&) {
    return -1;
  }
}

int64_t BytesLeft(CFile& file) {
  try {
    return static_cast<int64_t>(file.GetLength()) - static_cast<int64_t>(file.GetPosition());
  } catch (const CFileException&) {
    return -1;
  }
}

int64_t ReadBytes(CFile& file, void* buffer, int64_t bytes) {
  if (bytes < 0 || bytes > kLargestDataFile)
    return -1;
  try {
    return file.Read(buffer, static_cast<UINT>(bytes));
  } catch (const CFileException&) {
    return -1;
  }
}

void LogDataFile(const CString& text) { Log::CLogRecorder::GetInstance()->WriteToLog(text.GetString(), 0); }

}  // namespace Qn::Data
