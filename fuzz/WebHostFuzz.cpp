// The host of a page's address, which decides whether the page gets the
// terminal's window.external: never a part of the address after the host
// (path, query, fragment, or what a backslash starts), no user information
// or port, lowercase, and the same when read again from a plain address.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/WebEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString url = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const CString host = WebHostOf(url);
  for (const char16_t c : host.View()) {
    FUZZ_CHECK(c != u'/' && c != u'?' && c != u'#' && c != u'\\' && c != u'@' && c != u':',
               "a host holds no separator");
    FUZZ_CHECK(!(c >= u'A' && c <= u'Z'), "a host is lowercase");
  }
  if (!host.IsEmpty())
    FUZZ_CHECK(WebHostOf(u"http://" + host + u"/") == host, "a host reads back from a plain address");
  return 0;
}
