#include "driver/http/HttpUrl.h"

#include <gtest/gtest.h>

#include "platform/base/TextConvert.h"

namespace {

using Qn::Drive::Http::HttpUrl;
using Qn::Drive::Http::ParseHttpUrl;
using Qn::Drive::Http::WireUrl;

TEST(HttpUrlTest, SplitsServerObjectAndPort) {
  struct Case {
    const char16_t* url;
    const char16_t* server;
    const char16_t* object;
    int32_t port;
    bool secure;
  };
  const Case cases[] = {
      {u"http://data.example/QnExFile/5/1.dat?v=2", u"data.example", u"/QnExFile/5/1.dat?v=2", 80, false},
      {u"HTTP://Host:8080", u"Host", u"/", 8080, false},
      {u"https://secure.example/a", u"secure.example", u"/a", 443, true},
      {u"https://secure.example:8443/a", u"secure.example", u"/a", 8443, true},
      {u"http://ann:secret@host:81/p#part", u"host", u"/p", 81, false},
      {u"http://[::1]:8080/x", u"[::1]", u"/x", 8080, false},
      {u"http://host?q=1", u"host", u"/?q=1", 80, false},
      {u"http://host:/p", u"host", u"/p", 80, false},
      {u"http://a_b~c-d.e9/q?k=基金", u"a_b~c-d.e9", u"/q?k=基金", 80, false},
      {u"http://[::ffff:127.0.0.1]/", u"[::ffff:127.0.0.1]", u"/", 80, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.url));
    HttpUrl parts;
    ASSERT_TRUE(ParseHttpUrl(c.url, parts));
    EXPECT_EQ(parts.server, c.server);
    EXPECT_EQ(parts.object, c.object);
    EXPECT_EQ(parts.port, c.port);
    EXPECT_EQ(parts.secure, c.secure);
  }
}

TEST(HttpUrlTest, RefusesWhatIsNoHttpUrlOrDoesNotFit) {
  const std::u16string longest(HttpUrl::kLimit - 1, u'a');
  const std::u16string cases[] = {
      u"data.dat",
      u"ftp://host/a",
      u"http://",
      u"http://:80/a",
      u"http://ann@/a",
      u"http://host:0/",
      u"http://host:65536/",
      u"http://host:8x/",
      u"http://[::1/x",
      u"http://host/a\r\nX-Injected: 1",
      // Servers the wire would spell as another host, port or account.
      u"http://基金.example/",
      u"http://host\uFFFD:8080/",
      u"http://%41host/",
      u"http://a:b:80/",
      u"http://ho st/",
      u"http://[zz]/",
      u"http://[fe80::1%25eth0]/",
      // Objects with a character the code page cannot write.
      u"http://host/q?k=한",
      u"http://host/\xD800",
      u"http://host/" + longest.substr(11),  // 1024 characters
  };
  for (const std::u16string& url : cases) {
    HttpUrl parts;
    EXPECT_FALSE(ParseHttpUrl(url.c_str(), parts)) << ToUtf8(url);
  }
  HttpUrl parts;
  EXPECT_TRUE(ParseHttpUrl((u"http://host/" + longest.substr(12)).c_str(), parts));
}

// The stand-in reached by the request tests listens on 127.0.0.1 over plain
// http only; these are the other shapes of a server.
TEST(HttpUrlTest, TheWireFormNamesServerAndPortAndEscapesTheObject) {
  const struct {
    const char16_t* url;
    const char* wire;
  } cases[] = {
      {u"https://Secure.example/a b", "https://Secure.example:443/a%20b"},
      {u"http://[::1]/数据?%41", "http://[::1]:80/%CA%FD%BE%DD?%41"},
      {u"http://host:8080?%4", "http://host:8080/?%254"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.url));
    HttpUrl parts;
    ASSERT_TRUE(ParseHttpUrl(c.url, parts));
    EXPECT_EQ(WireUrl(parts), c.wire);
  }
}

}  // namespace
