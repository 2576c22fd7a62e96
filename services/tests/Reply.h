#pragma once
// A scripted answer of the stand-in server with just a status and a body,
// for the tests of the services and of their clients.
#include <string>
#include <utility>

#include "services/ScriptedAnswer.h"

inline Qn::Services::ScriptedAnswer Reply(int status, std::string body) {
  Qn::Services::ScriptedAnswer answer;
  answer.status = status;
  answer.body = std::move(body);
  return answer;
}
