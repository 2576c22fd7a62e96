/*
 * Loads the error template and turns it into the page for a given status. Both steps pass
 * emptiness on: no resource gives an empty template, and that gives an empty page.
 */
#include "webcontrol/ErrorPage.h"

#include <string>

#include "platform/base/TextConvert.h"
#include "platform/gui/Resource.h"
#include "webcontrol/QNWebBrowserUResource.h"
#include "webcontrol/ResourceBufferPool.h"

CString LoadErrorTemplate() {
  const std::string bytes =
      FindHtmlResource(QNWebBrowserULib::QNWebBrowserUModule(), QNWebBrowserULib::kErrorTemplateName);
  if (bytes.empty()) return {};
  ResourceBufferPool& pool = ResourceBufferPool::Instance();
  // One byte more than the text is asked for, but length counts the text alone, so the extra byte
  // is not decoded.
  std::unique_ptr<ResourceBuffer> buffer = pool.Acquire(static_cast<int32_t>(bytes.size()) + 1);
  bytes.copy(buffer->data.get(), bytes.size());
  buffer->length = static_cast<int32_t>(bytes.size());
  CString text = FromAnsi(std::string_view(buffer->data.get(), static_cast<size_t>(buffer->length)));
  pool.Release(std::move(buffer));
  return text;
}

CString ErrorPage(const CString& pageTemplate, int status) {
  if (pageTemplate.IsEmpty()) return {};
  if (status != 404) {
    CString page = pageTemplate;
    // Only this exact span is replaced; a template without it comes back unchanged.
    page.Replace(u"<span>Error_code</span>", FormatString(u"<span>[%d]</span>", status));
    return page;
  }
  // The head runs one character past "<body>" (its first six characters
  // without one); the tail from "</body>" (the whole template without one).
  const int bodyStart = pageTemplate.Find(u"<body>");
  const int bodyEnd = pageTemplate.Find(u"</body>");
  CString page =
      pageTemplate.Left(bodyStart + 7) + u"没有相关数据！" + (bodyEnd < 0 ? pageTemplate : pageTemplate.Mid(bodyEnd));
  page.Replace(u"background-color:#000000;", u"background-color:#FFFFFF;");
  page.Replace(u"color:yellow;", u"color:black;");
  return page;
}
