#include "webcontrol/ErrorPage.h"

#include <string>

#include "platform/base/TextConvert.h"
#include "platform/gui/Resource.h"
#include "webcontrol/ResourceBufferPool.h"

namespace {

// The template as the library stores it: GBK, lines ending in CR LF.
std::string ErrorTemplateBytes() {
  return ToAnsi(
      u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
      u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
      u"<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
      u"<head>\r\n"
      u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r\n"
      u"<title></title>\r\n"
      u"<style type=\"text/css\">\r\n"
      u"body {\r\n"
      u"\tcolor:yellow;\r\n"
      u"\tbackground-color:#000000;\r\n"
      u"\t/*font-family:仿宋_GB2312;*/\r\n"
      u"\tfont-size:16px;\r\n"
      u"\ttext-align:center;\r\n"
      u"}\r\n"
      u"</style>\r\n"
      u"</head>\r\n"
      u"\r\n"
      u"<body>\r\n"
      u"    数据访问失败 <span>Error_code</span>\r\n"
      u"</body>\r\n"
      u"</html>\r\n");
}

}  // namespace

HINSTANCE WebControlModule() {
  static const HINSTANCE module = [] {
    HINSTANCE handle = RegisterResourceModule("QNWebBrowserU");
    RegisterHtmlResource(handle, kErrorTemplateName, ErrorTemplateBytes());
    return handle;
  }();
  return module;
}

CString LoadErrorTemplate() {
  const std::string bytes = FindHtmlResource(WebControlModule(), kErrorTemplateName);
  if (bytes.empty()) return {};
  CResourceBufferPool& pool = CResourceBufferPool::Instance();
  std::unique_ptr<CResourceBuffer> buffer = pool.Acquire(static_cast<int32_t>(bytes.size()) + 1);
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
