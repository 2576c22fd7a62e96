#pragma once
// The request of one HTTP mission, as the request classes fill it and a
// network thread carries it out.
#include <cstdint>

#include "driver/http/CHttpRsp.h"
#include "driver/http/HttpUrl.h"
#include "driver/mem/MemSlice.h"
#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"

namespace Qn::Drive::Http {

// The answer of an asynchronous mission, on a network thread.
using ResultCallback = void (*)(const CHttpRsp& response, void* context);
// Progress of a body: the context, the bytes received so far and the
// content length. An answer of 0 stops the transfer.
using DataCallback = int32_t (*)(void* context, uint32_t received, int32_t length);

// Where the progress of a body is reported: to a window, else to a data callback.
struct NetProgress {
  HWND window = nullptr;  // gets the message with the percent received
  UINT message = 0;
  DataCallback dataCallback = nullptr;
  void* dataContext = nullptr;
};

struct NetRequest {
  static constexpr int kHeaderLimit = 128;  // characters; the extra headers are shorter

  CString url;  // the whole URL as the caller gave it
  HttpUrl parts;
  int32_t timeout = -1;  // milliseconds; negative: none
  CString headers;       // extra request header lines, CR LF separated
  Mem::MemSlice body;
  bool post = false;  // a POST, also with an empty body
  ResultCallback callback = nullptr;  // null for a synchronous mission
  void* context = nullptr;
  NetProgress progress;
};

}  // namespace Qn::Drive::Http
