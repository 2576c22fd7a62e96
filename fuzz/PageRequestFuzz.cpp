// Addresses a page navigates to, as the web view reads them: a pop-up only
// ever opens an http or https address, with a caption free of U+0000 and a
// size inside the work area; anything the program acts on is cancelled.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"
#include "widgets/web/PageProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const PageHosts hosts{u"qncommand.invalid", u"qnpopup.invalid"};
  static const PopupLimits limits{u"Vantor", u"http://127.0.0.1:8080/web/popups.htm", 1800, 900};
  const CString url = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const PageRequest request = ReadPageRequest(url, hosts, limits);
  FUZZ_CHECK(request.cancel || (!request.command && !request.popup), "a request the program runs was not cancelled");
  if (!request.popup) return 0;
  CString scheme = request.popup->url.Left(8);
  scheme.MakeLower();
  FUZZ_CHECK(scheme.Left(7) == u"http://" || scheme == u"https://", "a pop-up opens an address that is not http");
  FUZZ_CHECK(request.popup->caption.Find(u'\0') < 0, "a caption holds U+0000");
  FUZZ_CHECK(request.popup->width >= 1 && request.popup->width <= limits.maxWidth, "the width leaves the work area");
  FUZZ_CHECK(request.popup->height >= 1 && request.popup->height <= limits.maxHeight, "the height leaves the work area");
  return 0;
}
