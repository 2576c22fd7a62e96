// Request URLs from callers, server lists and settings, as a request puts
// them on the wire. The wire form, read back with libcurl's URL parser as a
// request reads it, names exactly the scheme, host, port and path and query
// that ParseHttpUrl returned, carries no account, and escapes the object
// without changing what it names.
#include <arpa/inet.h>
#include <curl/curl.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "driver/http/HttpUrl.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"

namespace {

using Qn::Drive::Http::HttpUrl;
using Qn::Drive::Http::ParseHttpUrl;
using Qn::Drive::Http::WireUrl;

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// A part of the URL as libcurl reads it; none when the URL has no such part.
std::optional<std::string> Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK)
    return std::nullopt;
  std::string value(text);
  curl_free(text);
  return value;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         (c != 0 && std::strchr("-._~!$&'()*+,;=:@/?", c) != nullptr);
}

bool IsEscapeAt(std::string_view text, size_t i) {
  return text[i] == '%' && i + 2 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2]);
}

// The bytes the text names: each escape decoded, anything else as written.
std::string Decoded(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsEscapeAt(text, i)) {
      bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// The plain characters outside escapes: the delimiters of the path and query.
std::string PlainCharacters(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsEscapeAt(text, i))
      i += 2;
    else if (IsPlain(text[i]))
      plain += text[i];
  }
  return plain;
}

// libcurl writes a numeric address in its usual form ("127.1" as
// "127.0.0.1", IPv6 compressed); the resolver reads the server's own
// spelling as the same address.
bool SameHost(const std::string& server, const std::string& host) {
  if (server == host)
    return true;
  if (server.starts_with('[') && host.starts_with('[')) {
    in6_addr ours{};
    in6_addr theirs{};
    return inet_pton(AF_INET6, server.substr(1, server.size() - 2).c_str(), &ours) == 1 &&
           inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &theirs) == 1 &&
           std::memcmp(&ours, &theirs, sizeof ours) == 0;
  }
  in_addr ours{};
  in_addr theirs{};
  return inet_aton(server.c_str(), &ours) != 0 && inet_pton(AF_INET, host.c_str(), &theirs) == 1 &&
         ours.s_addr == theirs.s_addr;
}

void CheckUrl(const CString& text) {
  HttpUrl parts;
  if (!ParseHttpUrl(text.GetString(), parts))
    return;
  const std::string wire = WireUrl(parts);
  for (const char c : wire)
    FUZZ_CHECK(c > 0x20 && c < 0x7F, "the wire form holds a blank, a control character or a byte above 0x7F");

  // The flags of libcurl's own reading of a request's URL; the request sets "path as is".
  const UrlHandle url(curl_url(), &curl_url_cleanup);
  FUZZ_CHECK(url != nullptr, "libcurl has no URL handle");
  FUZZ_CHECK(curl_url_set(url.get(), CURLUPART_URL, wire.c_str(),
                          CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS) == CURLUE_OK,
             "libcurl refuses a wire form of a URL the parser took");
  FUZZ_CHECK(!Part(url.get(), CURLUPART_USER) && !Part(url.get(), CURLUPART_PASSWORD) &&
                 !Part(url.get(), CURLUPART_OPTIONS),
             "the wire form carries an account");
  FUZZ_CHECK(!Part(url.get(), CURLUPART_FRAGMENT), "the wire form carries a fragment");
  FUZZ_CHECK(Part(url.get(), CURLUPART_SCHEME) == (parts.secure ? "https" : "http"), "the wire names another scheme");
  FUZZ_CHECK(Part(url.get(), CURLUPART_PORT) == std::to_string(parts.port), "the wire names another port");
  const std::optional<std::string> host = Part(url.get(), CURLUPART_HOST);
  FUZZ_CHECK(host && SameHost(ToUtf8(parts.server.View()), *host), "the wire names another host");

  // What the request line sends is the object as the wire form wrote it.
  const std::string object = wire.substr(wire.find('/', wire.find("://") + 3));
  const std::optional<std::string> path = Part(url.get(), CURLUPART_PATH);
  const std::optional<std::string> query = Part(url.get(), CURLUPART_QUERY);
  FUZZ_CHECK(path && *path + (query ? "?" + *query : "") == object, "libcurl sends another path or query");
  for (size_t i = 0; i < object.size(); ++i) {
    if (IsEscapeAt(object, i))
      i += 2;
    else
      FUZZ_CHECK(IsPlain(object[i]), "the wire's object holds a character that needs an escape");
  }
  // The escapes name the object's bytes in the code page, and no delimiter moved.
  const std::string ansi = ToAnsi(parts.object.View());
  FUZZ_CHECK(Decoded(object) == Decoded(ansi), "the wire's object names other bytes");
  FUZZ_CHECK(PlainCharacters(object) == PlainCharacters(ansi), "the wire's object escapes or gains a delimiter");

  // The wire form is a URL of the same place whose wire form is itself.
  HttpUrl again;
  if (wire.size() < HttpUrl::kLimit) {
    FUZZ_CHECK(ParseHttpUrl(FromUtf8(wire).GetString(), again), "the parser refuses a wire form");
    FUZZ_CHECK(again.server == parts.server && again.port == parts.port && again.secure == parts.secure,
               "the wire form parses to another server");
    FUZZ_CHECK(WireUrl(again) == wire, "the wire form of a wire form differs");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // As UTF-8, which the seeds are written in, and as UTF-16 for lone surrogates.
  CheckUrl(FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
  std::u16string units(size / 2, u'\0');
  std::memcpy(units.data(), data, units.size() * 2);
  CheckUrl(CString(units));
  return 0;
}
