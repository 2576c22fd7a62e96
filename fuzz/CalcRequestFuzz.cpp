// A request to the stand-in's calculation service: any body. It is read as
// UTF-16LE XML or refused with 400; a read request gets a framed reply with
// an even unpacked length (whole characters and the terminating zero).
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "services/CalcConfigFiles.h"
#include "services/CalcService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Qn::Services::CalcService service;
  const std::string body(reinterpret_cast<const char*>(data), size);
  const auto answer = service.Answer(Qn::Services::kCalcServicePath, body);
  FUZZ_CHECK(answer.has_value(), "the service's path without an answer");
  FUZZ_CHECK(answer->status == 200 || answer->status == 400, "an answer neither a reply nor a refusal");
  FUZZ_CHECK(answer->status == 400 || Qn::Services::ReadCalcRequest(body).has_value(), "a reply to an unread request");
  if (answer->status == 200) {
    uint32_t head = 0;
    FUZZ_CHECK(answer->body.size() > 4, "a reply without its stream");
    std::memcpy(&head, answer->body.data(), 4);
    FUZZ_CHECK(head >= 2 && head % 2 == 0, "a reply of a broken text");
  }
  return 0;
}
