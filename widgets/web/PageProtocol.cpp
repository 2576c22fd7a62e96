/*
 * Turns a navigation address into a PageRequest by plain text search, keeping no state between
 * calls. ReadPageRequest strips the command prefix first and then tests what is left for the
 * pop-up prefix; HttpTarget vets and resolves the pop-up's address, and DecodeCaption unescapes
 * its title. AfterPrefix, Parameter and HttpTarget report a missing or unusable part as an empty
 * optional.
 */
#include "widgets/web/PageProtocol.h"

#include <algorithm>
#include <string>

#include "platform/base/TextConvert.h"
#include "widgets/panes/DecimalText.h"

namespace {

// The text after "http://<host>/" when the address begins with it (the host ignoring case).
std::optional<CString> AfterPrefix(const CString& url, const CString& host) {
  if (host.IsEmpty()) return std::nullopt;
  const CString prefix = u"http://" + host + u"/";
  if (url.GetLength() < prefix.GetLength() || url.Left(prefix.GetLength()).CompareNoCase(prefix) != 0)
    return std::nullopt;
  return url.Mid(prefix.GetLength());
}

// The value after the key, up to the next "!"; none when the key is missing or no "!" follows.
std::optional<CString> Parameter(const CString& text, const char16_t* key) {
  const int at = text.Find(key);
  if (at < 0) return std::nullopt;
  // The key brings its own leading "!", and the closing one is not consumed. In "!url=a!width=5!"
  // the value of "!url=" runs from 5 to 6, and the "!" at 6 also begins "!width=".
  const int start = at + static_cast<int>(std::char_traits<char16_t>::length(key));
  const int end = text.Find(u'!', start);
  if (end < 0) return std::nullopt;
  return text.Mid(start, end - start);
}

int HexDigit(char16_t ch) {
  if (ch >= u'0' && ch <= u'9') return ch - u'0';
  if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
  if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
  return -1;
}

// The byte of a valid, non-zero escape at the position, or -1.
int EscapeAt(const CString& text, int at) {
  // An escape takes three characters, so in a text of length 5 the last possible start is 2. "%4A"
  // gives 4 * 16 + 10 = 74.
  if (at + 3 > text.GetLength() || text[at] != u'%') return -1;
  const int high = HexDigit(text[at + 1]);
  const int low = HexDigit(text[at + 2]);
  if (high < 0 || low < 0) return -1;
  const int byte = high * 16 + low;
  return byte == 0 ? -1 : byte;
}

bool IsUtf8(const std::string& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // The high bits of the lead byte give the sequence's length: 0xE4 >> 4 is 14, so three bytes.
    // A stray continuation byte such as 0x80 fits no case and gives 0.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || lead == 0xC0 || lead == 0xC1 || lead > 0xF4 || i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    // A one-byte sequence at the very end has no second byte, so the index falls back to the lead
    // itself. The value matters only for the four leads tested below, whose sequences are known to
    // be complete here.
    const auto second = static_cast<unsigned char>(bytes[i + 1 < bytes.size() ? i + 1 : i]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second >= 0x90))
      return false;  // overlong forms, surrogates and code points above U+10FFFF
    i += length;
  }
  return true;
}

bool HasScheme(const CString& target) {
  const int colon = target.Find(u':');
  // A colon after "/", "?" or "#" belongs to the path or query: "a/b:c" has no scheme, "mailto:x"
  // has one.
  if (colon <= 0) return false;
  const int stop = target.FindOneOf(u"/?#");
  return stop < 0 || colon < stop;
}

bool IsHttp(const CString& url) {
  CString lower = url.Left(8);
  lower.MakeLower();
  return lower.Left(7) == u"http://" || lower == u"https://";
}

}  // namespace

CString DecodeCaption(const CString& text) {
  CString decoded;
  int i = 0;
  while (i < text.GetLength()) {
    std::string run;
    int next = i;
    // Adjacent escapes are gathered before decoding because one character may span several:
    // "%E4%B8%AD" is three bytes but one character.
    for (int byte; (byte = EscapeAt(text, next)) >= 0; next += 3) run.push_back(static_cast<char>(byte));
    if (run.empty()) {
      decoded.AppendChar(text[i++]);
      continue;
    }
    if (IsUtf8(run)) {
      decoded += FromUtf8(run);
    } else {
      // Going through unsigned char keeps byte 0xE9 as U+00E9; a signed char would be
      // sign-extended to U+FFE9.
      for (const char byte : run) decoded.AppendChar(static_cast<char16_t>(static_cast<unsigned char>(byte)));
    }
    i = next;
  }
  return decoded;
}

std::optional<CString> HttpTarget(const CString& target, const CString& pageUrl) {
  if (target.IsEmpty()) return std::nullopt;
  if (HasScheme(target)) return IsHttp(target) ? std::optional<CString>(target) : std::nullopt;
  if (!IsHttp(pageUrl)) return std::nullopt;
  const int authorityStart = pageUrl.Find(u"//") + 2;
  int authorityEnd = authorityStart;
  while (authorityEnd < pageUrl.GetLength() && CString(u"/?#").Find(pageUrl[authorityEnd]) < 0) ++authorityEnd;
  // Must be tested before the single slash: "//h/x" names its own host and takes only "http:" from
  // the page.
  if (target.Left(2) == u"//") return pageUrl.Left(authorityStart - 2) + target;
  const CString origin = pageUrl.Left(authorityEnd);
  if (target[0] == u'/') return origin + target;
  // The query is cut off first, so that a slash inside it is not taken for the end of the folder.
  const CString path = pageUrl.Mid(authorityEnd).SpanExcluding(u"?#");
  const int lastSlash = path.ReverseFind(u'/');
  return origin + (lastSlash < 0 ? CString(u"/") : path.Left(lastSlash + 1)) + target;
}

PageRequest ReadPageRequest(const CString& url, const PageHosts& hosts, const PopupLimits& limits) {
  PageRequest request;
  CString text = url;
  if (const auto rest = AfterPrefix(url, hosts.command)) {
    request.cancel = true;
    // Only the text behind the command host is kept, so a whole pop-up address nested there is
    // still recognised below.
    text = *rest;
    const int slash = text.Find(u'/');
    request.command = slash > 0 ? text.Left(slash) : text;
  }
  const auto parameters = AfterPrefix(text, hosts.popup);
  if (!parameters) return request;
  request.cancel = true;
  const auto target = Parameter(*parameters, u"!url=");
  const auto address = target ? HttpTarget(*target, limits.pageUrl) : std::nullopt;
  if (!address) return request;
  PopupRequest popup;
  popup.url = *address;
  const auto title = Parameter(*parameters, u"!title=");
  popup.caption = title ? DecodeCaption(*title) : limits.appName;
  const auto size = [&](const char16_t* key, int fallback, int largest) {
    const auto value = Parameter(*parameters, key);
    const int asked = value && !value->IsEmpty() ? Qn::UI::DecimalInt(*value) : fallback;
    // std::clamp needs its lower bound not above the upper, hence the inner max when the limit is
    // 0 or negative. With a limit of 1900, 5000 becomes 1900 and 0 becomes 1; the fallback is
    // clamped too.
    return std::clamp(asked, 1, std::max(1, largest));
  };
  popup.width = size(u"!width=", popup.width, limits.maxWidth);
  popup.height = size(u"!height=", popup.height, limits.maxHeight);
  popup.modeless = parameters->Find(u"!modeless!") >= 0;
  popup.resizable = parameters->Find(u"!resizable!") >= 0;
  request.popup = popup;
  return request;
}
