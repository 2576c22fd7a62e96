/*
 * Works out the update service's address from two settings by letting libcurl's URL API parse
 * both, moving the host from one to the other and writing the result back as text.
 * UpdateServiceAddress reads the settings and leaves the rest to WithHostOf, where each step that
 * fails returns `provider` unchanged.
 */
#include "updater/core/ServiceAddress.h"

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

#include "app/common/INI4AllUsers.h"
#include "platform/base/TextConvert.h"

namespace Qn::Updater {

namespace {

constexpr size_t kMaxHost = 256;
constexpr size_t kMaxAddress = 1024;

using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// The parsed URL, taking http for a text without a scheme.
std::optional<Url> Parse(const CString& text) {
  Url url(curl_url(), curl_url_cleanup);
  if (!url || text.IsEmpty() ||
      curl_url_set(url.get(), CURLUPART_URL, ToUtf8(text.View()).c_str(), CURLU_DEFAULT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  return url;
}

std::optional<std::string> Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK)
    return std::nullopt;
  // Copied because libcurl allocated the text, which has to go back through curl_free.
  std::string value(text);
  curl_free(text);
  return value;
}

}  // namespace

CString WithHostOf(const CString& provider, const CString& program) {
  const std::optional<Url> programUrl = Parse(program);
  std::optional<Url> providerUrl = Parse(provider);
  if (!programUrl || !providerUrl)
    return provider;
  const std::optional<std::string> host = Part(programUrl->get(), CURLUPART_HOST);
  if (!host || host->size() > kMaxHost || curl_url_set(providerUrl->get(), CURLUPART_HOST, host->c_str(), 0) != CURLUE_OK)
    return provider;
  const std::optional<std::string> rebuilt = Part(providerUrl->get(), CURLUPART_URL);
  // Counted in UTF-8 bytes, before the conversion: 1023 pass and 1024 do not, whereas a host of
  // exactly kMaxHost bytes still passes.
  if (!rebuilt || rebuilt->size() >= kMaxAddress)
    return provider;
  // A provider of scheme and host alone comes back with "/" added, which is cut again; one that
  // ended in "/" keeps it.
  CString address = FromUtf8(*rebuilt);
  // The library writes an empty path as "/"; the requests append their own.
  if (address.Right(1) == u"/" && provider.Right(1) != u"/")
    address = address.Left(address.GetLength() - 1);
  return address;
}

CString UpdateServiceAddress(const App::INI4AllUsers& settings) {
  const CString provider = settings.ReadDeployment().provider;
  const CString program = settings.ReadServerListAddress(u"Program");
  return program.IsEmpty() ? provider : WithHostOf(provider, program);
}

}  // namespace Qn::Updater
