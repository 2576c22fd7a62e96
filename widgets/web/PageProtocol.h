#pragma once
// How web pages talk to the program: a page navigates to an address on one
// of two reserved pseudo-hosts (WebSettings.h) and the web view cancels
// that navigation. "http://<command host>/<command>[/...]" runs a command;
// "http://<pop-up host>/" followed by "!url=<address>!", and optionally
// "!title=<caption>!", "!width=<n>!", "!height=<n>!", "!modeless!" and
// "!resizable!" in any order, opens a pop-up web window. Any other address
// is an ordinary navigation. Reading a request has no side effects, so
// tests and the fuzzer call it directly.
#include <optional>

#include "platform/base/CString.h"

struct PageHosts {
  CString command;  // host names, compared ignoring case
  CString popup;
};

struct PopupRequest {
  CString url;      // http or https only
  CString caption;  // decoded; never holds U+0000
  int width = 640;  // client size, within the largest the caller allows
  int height = 480;
  bool modeless = false;
  bool resizable = false;
};

struct PageRequest {
  bool cancel = false;             // the navigation must not go on
  std::optional<CString> command;  // the command text
  std::optional<PopupRequest> popup;
};

struct PopupLimits {
  CString appName;   // the caption when the page gives none
  CString pageUrl;   // the page's own address, against which relative targets resolve
  int maxWidth = 0;  // the largest client size that fits the work area
  int maxHeight = 0;
};

// What the navigation to the address asks of the program. A pop-up request
// without a usable target (no "!url=", no "!" after it, a scheme other than
// http and https, or a relative target on a page that is not http or https)
// cancels the navigation and opens nothing.
PageRequest ReadPageRequest(const CString& url, const PageHosts& hosts, const PopupLimits& limits);

// The caption of "!title=": escapes "%XX" decoded in one pass from left to
// right, a run of them as UTF-8 when it is valid UTF-8 and otherwise each
// as the character of its code; an escape without two hexadecimal digits,
// or one that would give U+0000, stays as written.
CString DecodeCaption(const CString& text);

// The target as an absolute http or https address, relative ones resolved
// against the page's address; none for any other target.
std::optional<CString> HttpTarget(const CString& target, const CString& pageUrl);
