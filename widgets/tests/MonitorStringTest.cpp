// The monitor list and the toolkit's string routines.
#include <gtest/gtest.h>

#include "platform/gui/backend/Headless.h"
#include "widgets/draw/MonitorInfo.h"
#include "widgets/draw/UtilityString.h"

namespace {

TEST(MonitorInfoTest, ThePrimaryComesFirstWhateverTheOrder) {
  // The list is read once per process, on first use: set the monitors first.
  SetHeadlessMonitors({{{-1280, 0, 0, 1024}, {-1280, 0, 0, 984}}, {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
  ASSERT_EQ(MonitorInfo::GetCount(), 2);
  CRect screen;
  CRect work;
  MonitorInfo::GetScreenRect(screen, 0);
  EXPECT_EQ(screen, CRect(0, 0, 1920, 1080));
  // The names follow the order in which the monitors were given, not the sorted index: the primary
  // was given second, so index 0 is DISPLAY2.
  EXPECT_EQ(MonitorInfo::GetName(0), u"\\\\.\\DISPLAY2");
  MonitorInfo::GetWorkRect(work, 1);
  EXPECT_EQ(work, CRect(-1280, 0, 0, 984));
  EXPECT_EQ(MonitorInfo::GetName(1), u"\\\\.\\DISPLAY1");
  // An index past the end or below zero falls back to entry 0, the primary.
  for (int outside : {5, -1}) {
    EXPECT_EQ(MonitorInfo::GetName(outside), MonitorInfo::GetName(0)) << outside;
    MonitorInfo::GetWorkRect(work, outside);
    EXPECT_EQ(work, CRect(0, 0, 1920, 1040)) << outside;
  }
  // Puts the default monitors back for other tests in this process; the list already read keeps
  // its two entries.
  SetHeadlessMonitors(DefaultHeadlessMonitors());
  EXPECT_EQ(MonitorInfo::GetCount(), 2);  // monitors changed later are not seen
}

// Copies the array into a vector, which can be compared with the expected pieces in one step.
std::vector<CString> Pieces(const CStringArray& a) {
  std::vector<CString> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i]);
  return out;
}

// Even when empty pieces are kept, the one after a final separator is not: "a,,b," gives a, an
// empty piece and b, but no fourth.
TEST(UtilityStringTest, SplitAndUnite) {
  const struct {
    const char* name;
    const char16_t* text;
    const char16_t* separator;
    bool skipEmpty;
    std::vector<CString> pieces;
  } cases[] = {{"keeps the empty middle", u"a,,b,", u",", false, {u"a", u"", u"b"}},
               {"drops it", u"a,,b,", u",", true, {u"a", u"b"}},
               {"leading separator", u",a", u",", false, {u"", u"a"}},
               {"empty separator", u"a,b", u"", false, {}},
               {"empty text", u"", u",", false, {}},
               {"longer separator", u"a--b", u"--", false, {u"a", u"b"}}};
  CStringArray out;
  for (const auto& c : cases) {
    // The leftover entry shows that Split empties the array first, even when the text or separator
    // is empty and no piece results.
    out.Add(u"stale");
    UtilityString::Split(c.text, out, c.separator, c.skipEmpty);
    EXPECT_EQ(Pieces(out), c.pieces) << c.name;
  }
  CStringArray parts;
  parts.Add(u"A");
  parts.Add(u"");
  parts.Add(u"B");
  // Unite writes the separator before each piece it takes, so the result starts with one.
  EXPECT_EQ(UtilityString::Unite(parts, u";", true), u";A;B");
  EXPECT_EQ(UtilityString::Unite(parts, u";", false), u";A;;B");
}

// The comparison covers only the length of the shorter text, so 基 and 基金 give 0, and a 0 does not
// mean equal texts. An empty text is the exception and sorts before any other.
TEST(UtilityStringTest, PinyinOrderAndInitials) {
  const struct {
    const char16_t* a;
    const char16_t* b;
    int expected;
  } cases[] = {{u"中国", u"基金", 1},       {u"基金", u"中国", -1},   {u"基金", u"基金", 0},
               {u"", u"基金", -1},          {u"基金", u"", 1},        {u"", u"", 0},
               {u"基", u"基金", 0},         {u"基金abc", u"基金", 0}, {u"a", u"啊", -1},
               {u"\xFF01", u"中", 1},       {u"八", u"啊", 1}};
  for (const auto& c : cases)
    EXPECT_EQ(UtilityString::ComparePinYin(c.a, c.b), c.expected) << CString(c.a).View().size() << " vs " << c.expected;
  // Each Chinese character gives the first letter of its reading, and Latin letters are kept in
  // upper case: 基金 gives JJ, then abc gives ABC.
  EXPECT_EQ(UtilityString::GetInitialPinYin(u"基金abc"), u"JJABC");
  EXPECT_EQ(UtilityString::GetInitialPinYin(CString(u"财\x3000跌")), u"CD");  // other characters are dropped
  EXPECT_EQ(UtilityString::GetInitialPinYin(u"中一啊"), u"ZYA");
}

}  // namespace
