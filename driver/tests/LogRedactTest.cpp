#include "driver/io/LogRedact.h"

#include <gtest/gtest.h>

#include "platform/base/TextConvert.h"

namespace {

TEST(LogRedactTest, AUrlKeepsSchemeHostPortAndPath) {
  struct Case {
    const char16_t* url;
    const char16_t* logged;
  };
  const Case cases[] = {
      {u"http://user:secret@data.example.com:8080/file/get.aspx?sid=abc&pwd=x#top",
       u"http://data.example.com:8080/file/get.aspx"},
      {u"https://host", u"https://host"},
      {u"http://127.0.0.1:41234/mission/feed?k=bond&fid=80000002", u"http://127.0.0.1:41234/mission/feed"},
      {u"http://u@host:81", u"http://host:81"},
      {u"http://[::1]:8080/a?k=v", u"http://[::1]:8080/a"},
      {u"http://host/p@th/x", u"http://host/p@th/x"},
      {u"user:pw@host/x?token=1", u"host/x"},
      {u"C:\\data\\a.dat", u"C:\\data\\a.dat"},
      {u"", u""},
      {nullptr, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url ? ToUtf8(c.url) : "null");
    EXPECT_EQ(Qn::Log::RedactUrl(c.url), c.logged);
  }
}

TEST(LogRedactTest, HeadersKeepOnlyTheirNames) {
  struct Case {
    const char16_t* headers;
    const char16_t* logged;
  };
  const Case cases[] = {
      {u"Cookie: sid=abc\r\nAuthorization: Basic dTpw\r\n", u"Cookie, Authorization"},
      {u"Range:bytes=100-", u"Range"},
      {u"secret-without-name\r\n: value\r\nX-A: 1", u"X-A"},
      {u"", u""},
      {nullptr, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headers ? ToUtf8(c.headers) : "null");
    EXPECT_EQ(Qn::Log::RedactHeaders(c.headers), c.logged);
  }
}

}  // namespace
