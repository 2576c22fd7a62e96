/*
 * Starts asynchronous downloads and keeps a set of the keys in flight, so a second request for the
 * same key is turned away. Open claims the key, starts the download and hands a Pending to
 * OnFinish, which runs the completion and then gives the key back.
 */
#include "data/securities/QuoteRequests.h"

#include <memory>

#include "driver/http/CAsyncDnload.h"

namespace Qn::Data {

struct QuoteRequests::Pending {
  std::string key;
  Completion completion;
};

QuoteRequests& QuoteRequests::Instance() {
  static QuoteRequests* const requests = new QuoteRequests;
  return *requests;
}

QuoteRequests::Opened QuoteRequests::Open(const std::string& key, const CString& url, int timeoutMs,
                                          Completion completion) {
  {
    const std::lock_guard<std::mutex> hold(m_lock);
    // Insertion is both test and claim under one lock, so two threads cannot both start the same
    // key.
    if (!m_inFlight.insert(key).second)
      return Opened::kInFlight;
  }
  auto pending = std::make_unique<Pending>(Pending{key, std::move(completion)});
  Drive::Http::CAsyncDnload download;
  if (download.Open(url, &QuoteRequests::OnFinish, pending.get(), nullptr, timeoutMs)) {
    pending.release();  // the completion frees it
    return Opened::kStarted;
  }
  const std::lock_guard<std::mutex> hold(m_lock);
  // Without this a failed start would block its key for good.
  m_inFlight.erase(key);
  return Opened::kFailed;
}

bool QuoteRequests::InFlight(const std::string& key) const {
  const std::lock_guard<std::mutex> hold(m_lock);
  return m_inFlight.count(key) != 0;
}

int QuoteRequests::Count() const {
  const std::lock_guard<std::mutex> hold(m_lock);
  return static_cast<int>(m_inFlight.size());
}

void QuoteRequests::OnFinish(const Drive::Http::CHttpRsp& response, void* context) {
  const std::unique_ptr<Pending> pending(static_cast<Pending*>(context));
  // Runs without the lock, so a completion may call Open; its own key still answers kInFlight.
  pending->completion(response);
  QuoteRequests& requests = Instance();
  const std::lock_guard<std::mutex> hold(requests.m_lock);
  requests.m_inFlight.erase(pending->key);
}

}  // namespace Qn::Data
