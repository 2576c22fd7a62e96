// The authentication service's reply as the logon reads it: any bytes. A
// parsed logon answer has a session of letters and digits within its bound
// and a network id the server lists can name.
#include <cctype>
#include <cstdint>
#include <string_view>

#include "app/AuthClient.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  const auto reply = Qn::App::ParseAuthReply(xml);
  if (!reply)
    return 0;
  FUZZ_CHECK(size <= Qn::App::kMaxReplyBytes, "an oversized reply parsed");
  FUZZ_CHECK(reply->session.size() <= 64 && reply->token.size() <= 64, "a session or token past its bound");
  for (const char c : reply->session + reply->token)
    FUZZ_CHECK(std::isalnum(static_cast<unsigned char>(c)) || c == '-', "markup in a session or token");
  FUZZ_CHECK(reply->netId >= 0 && reply->netId <= 99, "a network id no server list has");
  return 0;
}
