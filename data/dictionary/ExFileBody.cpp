#include "data/dictionary/ExFileBody.h"

#include <new>

#include "data/datafile/DataFileIO.h"
#include "driver/engine/ClientDataEngine.h"
#include "driver/engine/FileHeads.h"

namespace Qn::Data {

namespace {

constexpr int kDownloadFailed = -2;
constexpr int kSynchronous = -3;

}  // namespace

bool ReadExFileBody(int32_t kind, int32_t id, int attempts, std::string& body) {
  body.clear();
  CString path;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    int status = kSynchronous;
    CQnClientDataEngine::GetInstance()->GetExFilePath(kind, id, path, &status);
    if (status != kDownloadFailed)
      break;
  }
  CFile file;
  if (path.IsEmpty() || !OpenShared(file, path))
    return false;
  constexpr int64_t kHead = sizeof(blk_QnExFile_FileHead);
  const int64_t length = FileLength(file);
  if (length <= kHead || length > kLargestDataFile)
    return false;
  try {
    body.resize(static_cast<size_t>(length - kHead));
  } catch (const std::bad_alloc&) {
    return false;
  }
  blk_QnExFile_FileHead head;
  const int64_t want = static_cast<int64_t>(body.size());
  if (ReadBytes(file, &head, kHead) != kHead || ReadBytes(file, body.data(), want) != want) {
    body.clear();
    return false;
  }
  return true;
}

}  // namespace Qn::Data
