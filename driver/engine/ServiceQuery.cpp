#include "driver/engine/ServiceQuery.h"

namespace Qn::Drive::Engine {

bool SendQuery(Http::CSyncDnload& download, ServiceQuery query, const CString& url) {
  return !url.IsEmpty() && download.Open(url, nullptr, FormOf(query).timeoutMs);
}

}  // namespace Qn::Drive::Engine
