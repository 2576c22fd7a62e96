#pragma once
// The exchange of a mission with body: a POST. libcurl answers a proxy's
// 407 with the proxy account within the send; other answers are final.
#include <cstdint>

#include "driver/http/CHttpExchange.h"

namespace Qn::Drive::Http {

class CHttpPost : public CHttpExchange {
 public:
  CHttpPost() : CHttpExchange(Verb::kPost) {}

  // 1 when the whole body came with status 200; the response holds the
  // status whenever one came. The body bytes stay until it returns.
  int OnOpen(NetSession* session, const NetRequest& request, const NetProxy& proxy, CHttpRsp& response,
             const uint8_t* body, unsigned length);
};

}  // namespace Qn::Drive::Http
