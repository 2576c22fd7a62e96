/*
 * Checks that an Exception keeps its code, text, source and mode, and that the mode decides how
 * GetErrorMessage combines them. Texts are compared character by character, so a change of wording
 * or punctuation fails here. A derived class supplies its own wording for the Custom mode through
 * a virtual method.
 */
#include "core/base/Exception.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/base/TextConvert.h"

using MorLib::Exception;

namespace {

class TestException : public Exception {
 public:
  TestException() = default;
  TestException(uint32_t code, Mode mode) : Exception(code, CString(u"here"), mode) {}

 protected:
  CString GetCustomErrorMessage() const override { return u"own text"; }
};

TEST(ExceptionTest, MessageFollowsTheMode) {
  struct Case {
    // Held by value, so the TestException in the first row is cut down to its Exception part and
    // its override plays no role in this table.
    Exception exception;
    const char16_t* message;
  };
  // A system code without a known text, such as 99999, leaves the part after the bracket empty. A
  // mode outside the enumeration gets a fixed fallback text. The code prints as signed, so
  // 0xFFFFFFFF shows as -1.
  const Case cases[] = {
      {TestException(), u"[无错误抛出]"},
      {Exception(CString(u"abc")), u"[Error]abc"},
      {Exception(5, u"src", Exception::CodeOnly), u"[Error(5]"},
      {Exception(ENOENT), u"[Error(2)]No such file or directory"},
      {Exception(99999), u"[Error(99999)]"},
      {Exception(7, u"src", Exception::ResourceString), u"[Error(7)]未知错误！"},
      {Exception(404, u"src", Exception::HttpStatus), u"Http(404)object not found"},
      {Exception(306, u"src", Exception::HttpStatus), u"Http(306)==Unknown status code=="},
      {Exception(8, u"src", Exception::Custom), u"Error(8)用户错误未定义"},
      {Exception(9, u"src", static_cast<Exception::Mode>(9)), u"Error(9)未定义的错误!"},
      {Exception(0xFFFFFFFF, u"src", Exception::CodeOnly), u"[Error(-1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.message));
    EXPECT_EQ(c.exception.GetErrorMessage(), c.message);
  }
}

TEST(ExceptionTest, DerivedExceptionGivesItsOwnCustomText) {
  const TestException derived(12, Exception::Custom);
  // Calling through the base reference shows that the override is reached by virtual dispatch.
  const Exception& base = derived;
  EXPECT_EQ(base.GetErrorMessage(), u"Error(12)own text");
  EXPECT_EQ(base.GetErrorSource(), u"here");
}

TEST(ExceptionTest, KeepsAndCopiesItsParts) {
  const Exception original(42, CString(u"text"), CString(u"source"), Exception::Text);
  Exception copy(CString(u"other"));
  // Assignment must replace the mode as well as the strings and the code; in Text mode the message
  // leaves out the 42.
  copy = original;
  EXPECT_EQ(copy.GetErrorCode(), 42u);
  EXPECT_EQ(copy.GetOriginalErrorString(), u"text");
  EXPECT_EQ(copy.GetErrorSource(), u"source");
  EXPECT_EQ(copy.GetErrorMessage(), u"[Error]text");
}

TEST(ExceptionTest, HttpStatusTexts) {
  EXPECT_EQ(Exception::GetHttpStatusInfo(100), u"OK to continue with request");
  EXPECT_EQ(Exception::GetHttpStatusInfo(206), u"partial GET furfilled");
  EXPECT_EQ(Exception::GetHttpStatusInfo(416), u"Requested Range Not Satisfiable");
  EXPECT_EQ(Exception::GetHttpStatusInfo(505), u"HTTP version not supported");
  // Codes outside the table give the fallback text instead of failing.
  EXPECT_EQ(Exception::GetHttpStatusInfo(0), u"==Unknown status code==");
}

}  // namespace
