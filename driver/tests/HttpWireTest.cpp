// What a request puts on the wire: the host, port and path and query the
// URL names, with the path and query in the code page and escaped, and
// nothing else: no account, no other host or port.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "driver/http/CSyncDnload.h"
#include "driver/tests/HttpTestSupport.h"
#include "platform/base/TextConvert.h"

namespace {

using Qn::Drive::Http::CSyncDnload;

using HttpWireTest = HttpTest;

TEST_F(HttpWireTest, TheRequestNamesTheHostPortAndObjectOfTheUrl) {
  struct Case {
    const char* name;
    std::u16string authority;  // before the stand-in's port
    std::u16string object;
    std::optional<std::string> target;  // none: refused before anything is sent
  };
  const Case cases[] = {
      {"plain", u"127.0.0.1", u"/QnExFile/5/1.dat?v=2&t=5", "/QnExFile/5/1.dat?v=2&t=5"},
      {"account dropped", u"ann:secret@127.0.0.1", u"/p", "/p"},
      {"Chinese in the query", u"127.0.0.1", u"/q?name=基金", "/q?name=%BB%F9%BD%F0"},
      {"Chinese in the path", u"127.0.0.1", u"/数据/a.dat", "/%CA%FD%BE%DD/a.dat"},
      {"a trail byte '@' in the query", u"127.0.0.1", u"/q?k=丂", "/q?k=%81@"},
      {"escapes kept", u"127.0.0.1", u"/q?c=%E4%BB%A3%e7&d=a%2Fb", "/q?c=%E4%BB%A3%e7&d=a%2Fb"},
      {"blank and stray percent", u"127.0.0.1", u"/a b?p=100%&q=%G1", "/a%20b?p=100%25&q=%25G1"},
      {"other unsafe characters", u"127.0.0.1", u"/x|y\\z?k={1}^`\"<>[]", "/x%7Cy%5Cz?k=%7B1%7D%5E%60%22%3C%3E%5B%5D"},
      {"dot segments as written", u"127.0.0.1", u"/a/./../b?c=1", "/a/./../b?c=1"},
      {"empty query", u"127.0.0.1", u"?", "/?"},
      // The code page writes U+FFFD as '?', which would end the host.
      {"a server the code page cannot write", u"127.0.0.1\uFFFD", u"/x", std::nullopt},
      // 丂 is 0x81 0x40 in the code page: the '@' would make a user name.
      {"a server whose bytes hold '@'", u"丂127.0.0.1", u"/x", std::nullopt},
      {"a character the code page cannot write", u"127.0.0.1", u"/q?k=한", std::nullopt},
  };
  const std::u16string kRefusal = u"fail to format url before Dnload: ";
  const std::u16string port = FromUtf8(":" + std::to_string(server.Port())).Str();
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string url = u"http://" + c.authority + port + c.object;
    const int refusalsBefore = Logged(kRefusal);
    CSyncDnload().Open(url.c_str());
    const auto requests = server.Requests();
    if (!c.target) {
      EXPECT_EQ(Logged(kRefusal), refusalsBefore + 1);
      EXPECT_EQ(requests.size(), sent);
      continue;
    }
    ASSERT_EQ(requests.size(), ++sent);
    EXPECT_EQ(requests.back().target, *c.target);
    EXPECT_FALSE(requests.back().HasHeader("Authorization"));
    EXPECT_EQ(requests.back().Header("Host"), "127.0.0.1" + ToUtf8(port));
  }
}

}  // namespace
