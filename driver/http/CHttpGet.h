#pragma once
// The exchange of a mission without body: a GET, sent once more after a 401
// or 407 answer.
#include "driver/http/CHttpExchange.h"

namespace Qn::Drive::Http {

class CHttpGet : public CHttpExchange {
 public:
  CHttpGet() : CHttpExchange(Verb::kGet) {}

  // 1 when the whole body came with status 200; the response holds the
  // status whenever one came.
  int OnOpen(NetSession* session, const NetRequest& request, const NetProxy& proxy, CHttpRsp& response);
};

}  // namespace Qn::Drive::Http
