#pragma once
// CHttpDownloader: a blocking GET into a buffer the object owns. The buffer
// starts at 512,000 bytes, grows to fit a larger body and never shrinks; a
// failed download keeps the previous body and length and says "下载失败.".
#include <cstdint>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CHttpDownloader {
 public:
  static constexpr int32_t kInitialSize = 512'000;
  static constexpr const WCHAR* kFailedText = u"下载失败.";

  CHttpDownloader();
  CHttpDownloader(const CHttpDownloader&) = delete;
  CHttpDownloader& operator=(const CHttpDownloader&) = delete;

  // GETs the URL, waiting at most the seconds given. True with the body in
  // the buffer and the length set; false with the error text "下载失败."
  // when the request failed, or with an empty error text (logged) when the
  // buffer could not grow; the buffer and length are kept then.
  int Download(const WCHAR* url, int timeoutSeconds);
  // Frees the buffer (length 0); a later Download allocates a new one.
  void Close();

  // The buffer, null after Close.
  const uint8_t* Data() const { return m_data.empty() ? nullptr : m_data.data(); }
  int32_t Length() const { return m_length; }
  const CString& Error() const { return m_error; }

 private:
  std::vector<uint8_t> m_data;
  int32_t m_length = kInitialSize;
  CString m_error;
};
