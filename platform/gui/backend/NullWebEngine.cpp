#include "platform/gui/backend/NullWebEngine.h"

#include <mutex>

namespace {

struct Documents {
  std::mutex lock;
  std::map<CString, CString> byUrl;
};

// Never destroyed: engines may outlive static objects.
Documents& TheDocuments() {
  static Documents* documents = new Documents;
  return *documents;
}

// The text between the body's start tag and its end tag (both included),
// found ignoring case; empty without a body.
CString BodyOf(const CString& html) {
  CString lower = html;
  lower.MakeLower();
  const int start = lower.Find(u"<body");
  if (start < 0) return {};
  const int end = lower.Find(u"</body>", start);
  return end < 0 ? html.Mid(start) : html.Mid(start, end + 7 - start);
}

}  // namespace

void NullWebEngine::SetDocument(const CString& url, const CString& html) {
  std::lock_guard<std::mutex> guard(TheDocuments().lock);
  TheDocuments().byUrl[url] = html;
}

void NullWebEngine::ClearDocuments() {
  std::lock_guard<std::mutex> guard(TheDocuments().lock);
  TheDocuments().byUrl.clear();
}

NullWebEngine* NullWebEngine::Of(HWND host) {
  NullWebEngine* found = nullptr;
  ForEachWebEngine([&](WebEngine* engine) {
    if (engine->Host() == host && !found) found = dynamic_cast<NullWebEngine*>(engine);
  });
  return found;
}

void NullWebEngine::ShowHtml(const CString& html) {
  m_url = u"about:blank";
  m_document = html;
}

CString NullWebEngine::BodyHtml() { return BodyOf(m_document); }

bool NullWebEngine::FollowLink(const CString& url) {
  m_asked.push_back(url);
  if (!AllowNavigation(url)) return false;
  m_loaded.push_back(url);
  m_url = url;
  std::lock_guard<std::mutex> guard(TheDocuments().lock);
  const auto it = TheDocuments().byUrl.find(url);
  m_document = it == TheDocuments().byUrl.end() ? CString() : it->second;
  return true;
}
