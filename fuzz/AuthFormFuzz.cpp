// A request to the stand-in's authentication service: any form body on each
// of its paths. Every answer is a reply document with a code.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "services/AuthService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Qn::Services::AuthService service("fuzz-secret");
  const std::string body(reinterpret_cast<const char*>(data), size);
  for (const char* path : {"/auth/Logon", "/auth/Logout", "/auth/Heartbeat"}) {
    const auto answer = service.Answer(path, body);
    FUZZ_CHECK(answer.has_value(), "a path of the service without an answer");
    FUZZ_CHECK(answer->body.find("<Code>") != std::string::npos, "an answer without a code");
  }
  return 0;
}
