/*
 * Stands in for a browser: documents lie in one table shared by the engines, keyed by address, and
 * an engine keeps a copy of the one it shows. A navigation goes through FollowLink, which asks the
 * owner, looks the address up and passes the bytes to Show; ShowHtml goes to Show without asking.
 * Show also decides whether the page gets the external object, whose values CallExternal and
 * ExternalValueChanged then use. The lock guards the table only, not an engine's own members.
 */
#include "platform/gui/backend/NullWebEngine.h"

#include <mutex>

#include "platform/base/Clock.h"
#include "platform/base/TextConvert.h"

namespace {

struct NullDocument {
  std::string bytes;
  CString charset;
};

struct NullDocuments {
  std::mutex lock;
  std::map<CString, NullDocument> byUrl;
};

// Never destroyed: engines may outlive static objects.
NullDocuments& TheNullDocuments() {
  static NullDocuments* documents = new NullDocuments;
  return *documents;
}

// The text between the body's start tag and its end tag (both included),
// found ignoring case; empty without a body.
CString NullBodyOf(const CString& html) {
  CString lower = html;
  // Only the copy is lowered: the positions found in it cut the text out of html, which keeps its
  // case. This relies on lowering not changing the length.
  lower.MakeLower();
  // Searched without the closing bracket, so that a body tag with attributes is found too.
  const int start = lower.Find(u"<body");
  if (start < 0) return {};
  const int end = lower.Find(u"</body>", start);
  // 7 is the length of the end tag: in "<body>hi</body>" it starts at 8, so 15 characters are
  // taken. Without an end tag the rest of the text is the body.
  return end < 0 ? html.Mid(start) : html.Mid(start, end + 7 - start);
}

}  // namespace

void NullWebEngine::SetDocument(const CString& url, const CString& html) {
  SetDocumentBytes(url, ToUtf8(html.View()), u"UTF-8");
}

void NullWebEngine::SetDocumentBytes(const CString& url, std::string bytes, const CString& charset) {
  std::lock_guard<std::mutex> guard(TheNullDocuments().lock);
  // Replaces an earlier document for the address. A page already shown keeps its own copy until
  // the next navigation.
  TheNullDocuments().byUrl[url] = {std::move(bytes), charset};
}

void NullWebEngine::ClearDocuments() {
  std::lock_guard<std::mutex> guard(TheNullDocuments().lock);
  TheNullDocuments().byUrl.clear();
}

NullWebEngine* NullWebEngine::Of(HWND host) {
  NullWebEngine* found = nullptr;
  ForEachWebEngine([&](WebEngine* engine) {
    if (engine->Host() == host && !found) found = dynamic_cast<NullWebEngine*>(engine);
  });
  return found;
}

void NullWebEngine::ShowHtml(const CString& html) { Show(u"about:blank", ToUtf8(html.View()), u"UTF-8"); }

CString NullWebEngine::BodyHtml() { return NullBodyOf(Source()); }

CString NullWebEngine::Source() { return FromCharset(m_bytes, ToUtf8(m_charset.View())); }

bool NullWebEngine::CanRun(WebCommand command) {
  const auto it = m_enabled.find(command);
  // A command without an entry counts as enabled.
  return it == m_enabled.end() || it->second;
}

bool NullWebEngine::FollowLink(const CString& url) {
  // Recorded before the owner is asked, so that refused addresses are listed as well.
  m_asked.push_back(url);
  if (!AllowNavigation(url)) return false;
  m_loaded.push_back(url);
  // Stays empty for an address without a document, which still loads, as an empty page.
  NullDocument document;
  {
    std::lock_guard<std::mutex> guard(TheNullDocuments().lock);
    const auto it = TheNullDocuments().byUrl.find(url);
    if (it != TheNullDocuments().byUrl.end()) document = it->second;
  }
  // Runs after the table's lock is released: Show reports the end of the load, and a receiver that
  // set a document in answer would otherwise block on the mutex, which is not recursive.
  Show(url, std::move(document.bytes), document.charset);
  return true;
}

bool NullWebEngine::OpenWindow(const CString& url) {
  m_asked.push_back(url);
  return AllowNavigation(url);
}

void NullWebEngine::FailNavigation(const CString& url, int status, Frame frame) {
  if (frame != Frame::Top) return;
  ReportNavigationError(url, status);
  ReportLoadEnd(url);
}

std::optional<CString> NullWebEngine::CallExternal(const CString& member, const std::vector<CString>& arguments) {
  // The page's values are present exactly while the page has the external object, so they also
  // serve as the test for it.
  if (!m_pageValues || member.IsEmpty()) return std::nullopt;
  const WebExternal& external = External();
  // Script passes missing arguments as undefined, which the members take as "".
  const auto argument = [&](size_t i) { return i < arguments.size() ? arguments[i] : CString(); };
  if (member == external.getter) {
    const auto it = m_pageValues->find(argument(0));
    // An unknown key answers "", unlike an unknown member, which answers none.
    return it == m_pageValues->end() ? CString() : it->second;
  }
  if (member == external.setter) {
    (*m_pageValues)[argument(0)] = argument(1);
    // The page's copy is changed before the report, so a getter called from there sees the new
    // value.
    ReportExternalSet(argument(0), argument(1));
    return CString(u"1");
  }
  if (member == external.clock) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The time as one decimal number without leading zeros: 14:05:09 gives 140509 and 00:07:03
    // gives 703.
    return FromUtf8(std::to_string(now.wHour * 10000 + now.wMinute * 100 + now.wSecond));
  }
  return std::nullopt;
}

void NullWebEngine::Show(const CString& url, std::string bytes, const CString& charset) {
  m_url = url;
  m_bytes = std::move(bytes);
  m_charset = charset;
  // Each page shown starts from a fresh copy of the values, so what an earlier page held is not
  // carried over.
  if (OffersExternal(url))
    m_pageValues = External().values;
  else
    m_pageValues.reset();
  // Comes last, so that whoever hears of the load finds the new address, text and values in place.
  ReportLoadEnd(url);
}

void NullWebEngine::ExternalValueChanged(const CString& key, const CString& value) {
  if (m_pageValues) (*m_pageValues)[key] = value;
}
