#include "driver/http/CHttpExchange.h"

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

#include "driver/io/CLog.h"
#include "driver/io/LogRedact.h"
#include "driver/threading/String.h"
#include "platform/base/CStringArray.h"
#include "platform/gui/MessageQueue.h"

namespace Qn::Drive::Http {

using IO::CLog;

namespace {

constexpr unsigned kPlainGetPiece = 8192;
constexpr unsigned kReportedPiece = 1024;  // also the piece of a body without length

}  // namespace

bool CHttpExchange::Open(NetSession* session, const NetRequest& request, const NetProxy& proxy,
                         CHttpRsp& response) {
  response.Dispose();
  Close();
  m_session = session;
  if (!session)
    return false;
  m_progress = request.progress;
  m_request = InetRequest::Open(*session->session, request.parts, m_verb == Verb::kPost);
  if (!m_request) {
    CLog::Write(u"fail to open http-conn.");
    return false;
  }
  if (!proxy.address.IsEmpty())
    m_request->SetProxyCredentials(proxy.account, proxy.password);
  // Every piece between CR and LF characters is one header line.
  CString headers = request.headers;
  headers.Replace(u'\r', u'\n');
  CStringArray lines;
  Str::String::Split(headers, u'\n', lines);
  for (int i = 0; i < lines.GetSize(); ++i)
    if (!lines[i].IsEmpty())
      m_request->AddHeaderIfNew(lines[i]);
  return true;
}

int CHttpExchange::Receive(CHttpRsp& response) {
  response.StatusCode(200);
  unsigned capacity = 0;
  WCHAR* header = response.HeaderPtr(capacity);
  const CString text = m_request->RawHeaders();
  if (static_cast<unsigned>(text.GetLength()) >= capacity) {
    CLog::Write(u"fail to read http-header.");
    return 0;
  }
  std::copy_n(text.GetString(), text.GetLength() + 1, header);
  if (ReadBody(response))
    return 1;
  if (!Cancelled())
    CLog::Write(u"fail to read http-body.");
  return 0;
}

bool CHttpExchange::ReadBody(CHttpRsp& response) {
  uint64_t length = 0;
  if (!m_request->QueryContentLength(length))
    return ReadToEnd(response);
  if (length == 0)
    return true;
  const unsigned size = length > UINT_MAX ? UINT_MAX : static_cast<unsigned>(length);
  Mem::MemSlice buffer(size);
  if (buffer.IsEmpty()) {
    CLog::Write(u"fail to alloc mem for http-body: %u.", size);
    return false;
  }
  if (!(m_progress.window || m_progress.dataCallback ? ReadReporting(buffer) : ReadPlain(buffer)))
    return false;
  response.BodyRef() = buffer;
  return true;
}

bool CHttpExchange::ReadPlain(Mem::MemSlice& buffer) {
  uint8_t* const data = buffer.DataPtr();
  const unsigned length = buffer.Size();
  const unsigned piece = m_verb == Verb::kGet ? kPlainGetPiece : length;
  for (unsigned received = 0; received < length;) {
    if (Cancelled())
      return false;
    const unsigned got = m_request->Read(data + received, std::min(piece, length - received));
    if (got == 0) {
      CLog::Write(u"recv 0 bytes, total = %u", length - received);
      return false;
    }
    received += got;
  }
  return true;
}

bool CHttpExchange::ReadReporting(Mem::MemSlice& buffer) {
  uint8_t* const data = buffer.DataPtr();
  const unsigned length = buffer.Size();
  unsigned received = 0;
  while (received < length) {
    if (Cancelled())
      return false;
    if (!Report(received, length))
      break;
    const unsigned got = m_request->Read(data + received, std::min(kReportedPiece, length - received));
    if (got == 0) {
      CLog::Write(u"recv 0 bytes, total = %u", length);
      break;
    }
    received += got;
  }
  if (Cancelled())
    return false;
  if (received == length && Report(length, length))
    return true;
  if (m_verb == Verb::kPost)
    CLog::Write(u"err flag of nodify: %ld", m_lastAnswer);
  return false;
}

bool CHttpExchange::ReadToEnd(CHttpRsp& response) {
  std::vector<uint8_t> bytes;
  bool whole = false;
  try {
    for (;;) {
      const size_t at = bytes.size();
      if (at > UINT_MAX - kReportedPiece)
        break;  // beyond any pool buffer
      bytes.resize(at + kReportedPiece);
      const unsigned got = m_request->Read(bytes.data() + at, kReportedPiece);
      bytes.resize(at + got);
      if (Cancelled())
        return false;
      if (got == 0) {
        // A body cut short is no body: the end of a chunked body never came.
        whole = m_request->BodyComplete();
        break;
      }
    }
  } catch (const std::bad_alloc&) {
  }
  if (!whole) {
    if (!Cancelled())
      CLog::Write(u"fail to query content-length, err-code: %u:\r\n %s", m_request->LastError(),
                  Log::RedactHeaders(response.Header()));
    return false;
  }
  if (bytes.empty())
    return true;
  response.BodyRef().CpyFrom(bytes.data(), static_cast<unsigned>(bytes.size()));
  if (response.Body().IsEmpty()) {
    CLog::Write(u"fail to alloc mem for http-body: %u.", static_cast<unsigned>(bytes.size()));
    return false;
  }
  return true;
}

bool CHttpExchange::Report(unsigned received, unsigned length) {
  if (m_progress.window) {
    const auto percent = static_cast<WPARAM>(static_cast<uint64_t>(received) * 100 / length);
    m_lastAnswer = static_cast<int32_t>(SendMessage(m_progress.window, m_progress.message, percent, 0));
  } else {
    m_lastAnswer = m_progress.dataCallback(m_progress.dataContext, received, static_cast<int32_t>(length));
  }
  return m_lastAnswer != 0;
}

}  // namespace Qn::Drive::Http
