// What a navigation asks of the program: the command and pop-up links, the
// size and caption rules, and the malformed and unsafe forms.
#include <gtest/gtest.h>

#include "platform/base/TextConvert.h"
#include "widgets/web/PageProtocol.h"

namespace {

// Feeds addresses to ReadPageRequest and compares three outcomes: whether the navigation is
// cancelled, which command it carries and which pop-up it asks for. The host decides the kind of
// link, and the limits supply what a pop-up link leaves out. The other two tests take address
// resolution and caption decoding on their own, through HttpTarget and DecodeCaption. The tests
// share only the constants below and can run in any order.
const PageHosts kHosts{u"cmd.invalid", u"pop.invalid"};
// The caption used when a link gives none, the page that relative addresses resolve against, and
// the largest width and height.
const PopupLimits kLimits{u"Vantor", u"http://127.0.0.1:8080/web/popups.htm?x=1", 1900, 1000};

TEST(PageProtocolTest, RequestsOfNavigations) {
  // An unset command differs from an empty one: the command host with nothing after its slash
  // yields an empty command, an ordinary page yields none. Cancel can be true with neither command
  // nor pop-up, as when a pop-up link has no usable address.
  struct Row {
    const char* name;
    CString url;
    bool cancel;
    std::optional<CString> command;
    std::optional<PopupRequest> popup;
  };
  const auto popup = [](const char16_t* url, const char16_t* caption, int width, int height, bool modeless = false,
                        bool resizable = false) {
    return std::optional<PopupRequest>(PopupRequest{url, caption, width, height, modeless, resizable});
  };
  // What page.htm resolves to against the page in kLimits: the last segment, popups.htm, is
  // replaced and the query ?x=1 is dropped.
  const CString page = u"http://127.0.0.1:8080/web/page.htm";
  // Ends with the "!" that closes a parameter, so rows can append a further one such as
  // "modeless!".
  const CString sized = u"http://pop.invalid/!url=page.htm!title=%41%42!width=300!height=200!";
  // A command runs to the next slash, except that a slash in first place does not end it:
  // "10445/x" gives 10445, "/x" stays whole. A pop-up value counts only when closed by "!": an
  // unclosed width of 300 falls back to 640, and an unclosed address means no pop-up. An empty
  // title is kept as empty, while an empty width takes the default. Sizes are clamped, so 99999
  // becomes 1900 and -5 becomes 1.
  const Row rows[] = {
      {"ordinary page", u"http://127.0.0.1/web/page.htm", false, {}, {}},
      {"command 101", u"http://cmd.invalid/101", true, u"101", {}},
      {"command 101 and a slash", u"http://cmd.invalid/101/", true, u"101", {}},
      {"command with more text", u"http://cmd.invalid/10445/x", true, u"10445", {}},
      {"slash first keeps all", u"http://cmd.invalid//x", true, u"/x", {}},
      {"empty command", u"http://cmd.invalid/", true, u"", {}},
      {"host in another case", u"HTTP://CMD.Invalid/101", true, u"101", {}},
      {"host only as a prefix", u"http://cmd.invalid.example/101", false, {}, {}},
      {"https is no command", u"https://cmd.invalid/101", false, {}, {}},
      {"modal sized", sized, true, {}, popup(page, u"AB", 300, 200)},
      {"modeless", sized + u"modeless!", true, {}, popup(page, u"AB", 300, 200, true)},
      {"resizable", sized + u"resizable!", true, {}, popup(page, u"AB", 300, 200, false, true)},
      {"parameters in any order", u"http://pop.invalid/!height=200!modeless!url=page.htm!", true, {},
       popup(page, u"Vantor", 640, 200, true)},
      {"title without its end", u"http://pop.invalid/!url=page.htm!title=x", true, {}, popup(page, u"Vantor", 640, 480)},
      {"empty title", u"http://pop.invalid/!url=page.htm!title=!", true, {}, popup(page, u"", 640, 480)},
      {"empty width", u"http://pop.invalid/!url=page.htm!width=!height=200!", true, {},
       popup(page, u"Vantor", 640, 200)},
      {"width without its end", u"http://pop.invalid/!url=page.htm!width=300", true, {},
       popup(page, u"Vantor", 640, 480)},
      {"size clamped to the work area", u"http://pop.invalid/!url=page.htm!width=99999!height=-5!", true, {},
       popup(page, u"Vantor", 1900, 1)},
      {"absolute https", u"http://pop.invalid/!url=https://example.invalid/a!", true, {},
       popup(u"https://example.invalid/a", u"Vantor", 640, 480)},
      {"root-relative", u"http://pop.invalid/!url=/b.htm!", true, {},
       popup(u"http://127.0.0.1:8080/b.htm", u"Vantor", 640, 480)},
      {"no address", u"http://pop.invalid/!title=x!", true, {}, {}},
      {"address without its end", u"http://pop.invalid/!url=page.htm", true, {}, {}},
      {"empty address", u"http://pop.invalid/!url=!", true, {}, {}},
      {"script address", u"http://pop.invalid/!url=javascript:alert(1)!", true, {}, {}},
      {"file address", u"http://pop.invalid/!url=file:///etc/passwd!", true, {}, {}},
      {"command then pop-up", u"http://cmd.invalid/http://pop.invalid/!url=page.htm!", true, u"http:",
       popup(page, u"Vantor", 640, 480)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PageRequest request = ReadPageRequest(row.url, kHosts, kLimits);
    EXPECT_EQ(request.cancel, row.cancel);
    EXPECT_EQ(request.command, row.command);
    // Fatal on a mismatch, because the lines below dereference both optionals.
    ASSERT_EQ(request.popup.has_value(), row.popup.has_value());
    if (!row.popup) continue;
    EXPECT_EQ(ToUtf8(request.popup->url.View()), ToUtf8(row.popup->url.View()));
    EXPECT_EQ(ToUtf8(request.popup->caption.View()), ToUtf8(row.popup->caption.View()));
    EXPECT_EQ(request.popup->width, row.popup->width);
    EXPECT_EQ(request.popup->height, row.popup->height);
    EXPECT_EQ(request.popup->modeless, row.popup->modeless);
    EXPECT_EQ(request.popup->resizable, row.popup->resizable);
  }
}

TEST(PageProtocolTest, RelativeTargetsNeedAnHttpPage) {
  // A copy, so that changing pageUrl leaves the other limits as the first test has them.
  PopupLimits limits = kLimits;
  for (const char16_t* pageUrl : {u"", u"about:blank", u"file:///tmp/a.htm"}) {
    limits.pageUrl = pageUrl;
    EXPECT_FALSE(ReadPageRequest(u"http://pop.invalid/!url=page.htm!", kHosts, limits).popup) << ToUtf8(pageUrl);
  }
  // An address starting with two slashes takes only the scheme from the page, here https.
  EXPECT_EQ(HttpTarget(u"//other.invalid/x", u"https://a.invalid/b/c"), CString(u"https://other.invalid/x"));
  EXPECT_EQ(HttpTarget(u"d.htm", u"http://a.invalid"), CString(u"http://a.invalid/d.htm"));
  // The fragment is dropped and c.htm replaced, keeping the folder /b/; the page above, which has
  // no path, gets a slash first.
  EXPECT_EQ(HttpTarget(u"d.htm", u"http://a.invalid/b/c.htm#top"), CString(u"http://a.invalid/b/d.htm"));
}

// Text that is not a full escape of two hex digits stays as written. Decoded bytes are read
// together as UTF-8, so six escapes make the two characters of the fund caption, while a lone E9
// is no valid sequence and becomes U+00E9. For "%2541", the "%25" yields "%" and the "41" after it
// is plain text, giving "%41" and not "A".
TEST(PageProtocolTest, CaptionsDecodeInOnePassAndKeepWhatIsNoEscape) {
  const struct {
    const char16_t* text;
    const char16_t* caption;
  } rows[] = {
      {u"%41%42", u"AB"},
      {u"%2541", u"%41"},  // a decoded "%" starts no new escape
      {u"%zz%4", u"%zz%4"},
      {u"a%00b", u"a%00b"},  // no U+0000 in a caption
      {u"%E5%9F%BA%E9%87%91", u"基金"},
      {u"%E9", u"\u00e9"},  // not UTF-8: the character of the code
      {u"100%", u"100%"},
      {u"", u""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(ToUtf8(row.text));
    EXPECT_EQ(ToUtf8(DecodeCaption(row.text).View()), ToUtf8(row.caption));
  }
}

}  // namespace
