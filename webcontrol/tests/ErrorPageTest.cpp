// The error page built from its template, and the template resource as
// the library stores it.
#include <gtest/gtest.h>

#include "platform/base/TextConvert.h"
#include "platform/gui/Resource.h"
#include "webcontrol/ErrorPage.h"
#include "webcontrol/QNWebBrowserUResource.h"

namespace {

TEST(ErrorPage, TheTemplateIsGbkTextWithCrLfLines) {
  const std::string bytes = FindHtmlResource(QNWebBrowserULib::QNWebBrowserUModule(), QNWebBrowserULib::kErrorTemplateName);
  EXPECT_NE(bytes.find("<body>\r\n    \xCA\xFD\xBE\xDD"), std::string::npos);  // "数据" in GBK
  // The tag is six characters, so the carriage return sits at offset 6 and the first line feed at
  // offset 7. A bare line feed after the tag would be found one place earlier.
  EXPECT_EQ(bytes.find("\n", bytes.find("<body>")), bytes.find("<body>") + 7);
  const CString text = LoadErrorTemplate();
  EXPECT_NE(text.Find(u"<body>\r\n    数据访问失败 <span>Error_code</span>\r\n</body>\r\n</html>"), -1);
  EXPECT_NE(text.Find(u"/*font-family:仿宋_GB2312;*/"), -1);
  // An unknown resource name has to come back as empty text, not as an error.
  EXPECT_TRUE(FindHtmlResource(QNWebBrowserULib::QNWebBrowserUModule(), u"HTML_OTHER").empty());
}

// For 404 the body text is swapped for the message and the colours change, while other statuses
// keep the body and put the number in brackets where Error_code stood.
TEST(ErrorPage, StatusRules) {
  const CString standard = LoadErrorTemplate();
  const struct {
    const char* name;
    CString pageTemplate;
    int status;
    std::vector<const char16_t*> present;
    std::vector<const char16_t*> absent;
  } rows[] = {
      {"404",
       standard,
       404,
       {u"<body>\r没有相关数据！</body>\r\n</html>", u"background-color:#FFFFFF;", u"color:black;"},
       {u"数据访问失败", u"#000000", u"yellow"}},
      {"500", standard, 500, {u"数据访问失败 <span>[500]</span>", u"color:yellow;"}, {u"Error_code"}},
      {"no connection", standard, -1, {u"<span>[-1]</span>"}, {u"Error_code"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const CString page = ErrorPage(row.pageTemplate, row.status);
    for (const char16_t* text : row.present) EXPECT_NE(page.Find(text), -1) << ToUtf8(text);
    for (const char16_t* text : row.absent) EXPECT_EQ(page.Find(text), -1) << ToUtf8(text);
  }
}

// The 404 rows fit a head of "position of the body tag plus 7" characters. With no tag the
// position is -1, so six characters stay, "abcdef". With no closing tag the whole template follows
// the message. An empty template stays empty for both statuses.
TEST(ErrorPage, TemplatesWithoutTheBodyTags) {
  const struct {
    const char16_t* pageTemplate;
    int status;
    const char16_t* page;
  } rows[] = {
      {u"abcdefgh</body>x", 404, u"abcdef没有相关数据！</body>x"},
      {u"<body>Xyz", 404, u"<body>X没有相关数据！<body>Xyz"},
      {u"", 404, u""},
      {u"", 500, u""},
      {u"<span>Error_code</span><span>Error_code</span>", 7, u"<span>[7]</span><span>[7]</span>"},
  };
  for (const auto& row : rows) EXPECT_EQ(ErrorPage(row.pageTemplate, row.status), row.page) << ToUtf8(row.pageTemplate);
}

}  // namespace
