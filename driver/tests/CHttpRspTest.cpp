/*
 * Tests how a response finds a value in its raw header text, and how copies share one body until a
 * holder lets go of it. SetHeader writes the text straight into the header buffer of the response,
 * so no connection is needed. The body lies in a reference-counted arena buffer, so the arena is
 * declared before the responses and outlives them.
 */
#include "driver/http/CHttpRsp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "driver/tests/ArenaScope.h"
#include "platform/base/TextConvert.h"

namespace {

using Qn::Drive::Http::CHttpRsp;

// The text must leave room for its terminator, so at most 2047 characters fit. A failed ASSERT_EQ
// leaves only this helper, not the calling test.
void SetHeader(CHttpRsp& response, const std::u16string& text) {
  unsigned capacity = 0;
  WCHAR* header = response.HeaderPtr(capacity);
  ASSERT_EQ(capacity, 2048u);
  std::copy(text.begin(), text.end(), header);
  header[text.size()] = 0;
}

TEST(CHttpRspTest, QueryHeaderFindsTheFirstNameAndTrimsItsValue) {
  CHttpRsp response;
  SetHeader(response,
            u"HTTP/1.1 200 OK\r\nX-Token-Id: 9\r\nToken: 2\r\nContent-Length: 1234\r\nETag:\"e1\"  \r\nTail: z");
  struct Case {
    const char16_t* name;
    unsigned capacity;
    int found;
    std::u16string value;
  };
  // The untrimmed value has to fit: with capacity 5 the search fails, although "1234" and a
  // terminator would need no more.
  const Case cases[] = {
      {u"Content-Length", 64, 1, u"1234"},
      {u"Content-Length", 6, 1, u"1234"},  // " 1234" and its terminator
      {u"Content-Length", 5, 0, u""},
      {u"Content-Length", 4, 0, u""},
      {u"content-length", 64, 0, u""},
      {u"ETag", 64, 1, u"\"e1\""},
      {u"Token", 64, 0, u""},  // first met inside X-Token-Id, without ':'
      {u"Tail", 64, 0, u""},   // no CR LF behind the value
      {u"Server", 64, 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ToUtf8(c.name) << " in " << c.capacity);
    WCHAR value[64] = {};
    unsigned length = c.capacity;
    EXPECT_EQ(response.QueryHeader(c.name, value, length), c.found);
    if (c.found) {
      EXPECT_EQ(std::u16string(value), c.value);
      // The length goes in as the capacity and comes back as the trimmed length without
      // terminator, here 64 in and 4 out.
      EXPECT_EQ(length, c.value.size());
    }
  }
}

TEST(CHttpRspTest, CopiesShareTheBodyAndDisposeEmptiesOne) {
  const ArenaScope arena;
  CHttpRsp response;
  SetHeader(response, u"HTTP/1.1 404 Not Found\r\n");
  response.StatusCode(404);
  const uint8_t body[] = {'n', 'o'};
  response.BodyRef().CpyFrom(body, 2);

  CHttpRsp copy(response);
  EXPECT_EQ(std::u16string(copy.Header()), u"HTTP/1.1 404 Not Found\r\n");
  EXPECT_EQ(copy.StatusCode(), 404u);
  EXPECT_FALSE(copy.IsSuccess());
  EXPECT_EQ(copy.Body().DataPtr(), response.Body().DataPtr());
  EXPECT_EQ(RefCount(copy.Body().DataPtr()), 2);

  copy.Dispose();
  EXPECT_EQ(copy.StatusCode(), 0u);
  EXPECT_EQ(copy.Header()[0], 0);
  EXPECT_TRUE(copy.Body().IsEmpty());
  EXPECT_EQ(RefCount(response.Body().DataPtr()), 1);
  EXPECT_EQ(response.Body().DataPtr()[1], 'o');

  copy = response;
  // The assignment made the copy a second holder again, so the body must survive the disposal of
  // the original.
  response.Dispose();
  EXPECT_EQ(copy.Body().DataPtr()[0], 'n');
  response.StatusCode(200);
  EXPECT_TRUE(response.IsSuccess());
}

}  // namespace
