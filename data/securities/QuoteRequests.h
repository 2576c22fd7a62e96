#pragma once
// The asynchronous requests of the quote classes (quotes, bid/ask, deals,
// minute bars). Each request gets a download of its own, so no request waits
// behind another, is dropped while another runs, or cancels another. A
// request whose key is still in flight is being answered already and is not
// made twice. Completions run on a network thread; the key leaves the
// flight after its completion has run.
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "driver/http/CHttpRsp.h"
#include "platform/base/CString.h"

namespace Qn::Data {

class QuoteRequests {
 public:
  using Completion = std::function<void(const Drive::Http::CHttpRsp&)>;
  enum class Opened { kStarted, kInFlight, kFailed };

  // The process's requests. Never destroyed: completions may still run on
  // network threads while the process ends.
  static QuoteRequests& Instance();

  Opened Open(const std::string& key, const CString& url, int timeoutMs, Completion completion);
  bool InFlight(const std::string& key) const;
  // Requests whose completion has not yet finished.
  int Count() const;

 private:
  struct Pending;
  QuoteRequests() = default;
  static void OnFinish(const Drive::Http::CHttpRsp& response, void* context);

  mutable std::mutex m_lock;  // guards m_inFlight
  std::set<std::string> m_inFlight;
};

}  // namespace Qn::Data
