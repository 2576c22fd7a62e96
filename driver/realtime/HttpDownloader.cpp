/*
 * Fetches a URL through a request object that lives for one call and copies the body into the
 * longer-lived buffer. Download sets the length last, so a call that fails earlier leaves the
 * previous result readable.
 */
#include "driver/realtime/HttpDownloader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "driver/http/CSyncDnload.h"
#include "driver/io/CLog.h"

CHttpDownloader::CHttpDownloader() : m_data(kInitialSize) {}

int CHttpDownloader::Download(const WCHAR* url, int timeoutSeconds) {
  m_error.Empty();
  Qn::Drive::Http::CSyncDnload request;
  // Multiplied in 64 bits and then clamped: 3,000,000 seconds would be 3,000,000,000 ms and
  // becomes 2,147,483,647.
  const int timeoutMs = static_cast<int>(std::clamp<int64_t>(int64_t{timeoutSeconds} * 1000,
                                                             std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
  if (!request.Open(url, nullptr, timeoutMs, nullptr)) {
    m_error = kFailedText;
    return 0;
  }
  const Qn::Drive::Mem::MemSlice& body = request.Rsp().Body();
  const unsigned size = body.Size();
  if (size > m_data.size()) {
    try {
      m_data.resize(size);
    } catch (const std::bad_alloc&) {
      Qn::Drive::IO::CLog::Write(u"fail to realloc mem: %u.", size);
      return 0;
    }
  }
  // An empty body can have a null DataPtr, which memcpy must not be given.
  if (size > 0)
    std::memcpy(m_data.data(), body.DataPtr(), size);
  m_length = static_cast<int32_t>(size);
  return 1;
}

void CHttpDownloader::Close() {
  // Swapping with an empty vector frees the memory; clear would keep the capacity.
  std::vector<uint8_t>().swap(m_data);
  m_length = 0;
}
