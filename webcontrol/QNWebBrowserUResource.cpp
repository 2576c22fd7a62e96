/*
 * Builds the library's resources in code and registers them under one module handle. The first
 * call of QNWebBrowserUModule does all the work; later calls return the same handle.
 */
#include "webcontrol/QNWebBrowserUResource.h"

#include <string>

#include "platform/base/TextConvert.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Resource.h"
#include "platform/gui/WindowStyles.h"

namespace QNWebBrowserULib {

namespace {

// The template as the library stores it: GBK, lines ending in CR LF.
std::string ErrorTemplateBytes() {
  // The charset named in the page must agree with the bytes made here; GBK contains all of GB2312,
  // so the two fit together.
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

HINSTANCE QNWebBrowserUModule() {
  // A static local is initialised once, even when several threads arrive together. The lambda must
  // use handle and not call QNWebBrowserUModule, which would enter the same initialisation again.
  static const HINSTANCE module = [] {
    HINSTANCE handle = RegisterResourceModule("QNWebBrowserU");
    // The property page: a child dialog without controls.
    DialogTemplateBuilder page(WS_CHILD, 133, 47, kPageCaption, 9, u"宋体");
    RegisterDialogResource(handle, kPageDialogId, page.Block());
    RegisterHtmlResource(handle, kErrorTemplateName, ErrorTemplateBytes());
    return handle;
  }();
  return module;
}

}  // namespace QNWebBrowserULib
