// Wildcard matching of typed texts and filling the list.
#include "core/ui/KBWizardDictionary.h"

#include <gtest/gtest.h>

#include "core/tests/KBWizardTestDictionary.h"
#include "platform/mfc/CListBox.h"

namespace Qn::Core {
namespace {

TEST(KBWizardDictionaryTest, CheckWordMatchesWithWildcards) {
  const struct {
    const char16_t* typed;
    const char16_t* candidate;
    bool leading;
    bool match;
  } cases[] = {
      {u"ABC", u"XABCY", true, true},   // contained anywhere
      {u"ABC", u"XABCY", false, false}, // at the start only without the leading wildcard
      {u"ABC", u"ABCY", false, true},
      {u"A?C", u"ABC", true, true},
      {u"A?C", u"AXCD", true, true},
      {u"A?C", u"AC", true, false},     // "?" is exactly one character
      {u"?B", u"AB", true, true},       // a leading "?" anchors one character in
      {u"?B", u"ABC", true, true},
      {u"?B", u"BA", true, false},
      {u"A?", u"A", true, false},       // a trailing "?" needs one more character
      {u"A?", u"AB", true, true},
      {u"**A", u"XA", true, true},      // "**" is "*"
      {u"*A", u"XA", false, true},
      {u"A*C", u"ABBBC", false, true},
      {u"A*C", u"ABBB", false, false},
      {u"*A?C", u"AXAYC", true, false}, // the first A is taken, without backtracking
      {u"*A?C", u"XAYC", true, true},
      {u"", u"A", true, false},         // an empty pattern matches nothing
      {u"A", u"", true, false},         // nor does an empty candidate
      {u"a", u"A", true, false},        // case-sensitive
      {u"基金", u"华夏基金A", true, true},
  };
  KBWizardDictionary dict;
  int row = 0;
  for (const auto& c : cases) {
    dict.leadingWildcard = c.leading;
    EXPECT_EQ(dict.CheckWord(c.candidate, c.typed), c.match) << "row " << row;
    ++row;
  }
  // The trailing wildcard changes nothing, since a candidate's end is never anchored.
  dict.leadingWildcard = true;
  dict.trailingWildcard = false;
  EXPECT_TRUE(dict.CheckWord(u"XABCY", u"ABC"));
}

TEST(KBWizardDictionaryTest, DoSearchFillsTheListInDictionaryOrder) {
  test::ListDictionary dict;
  dict.entries = {{u"600001", 11}, {u"HXCZ", 12}, {u"000600", 13}, {u"", 14}};
  CWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr);
  CListBox list;
  list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 100), &parent, 1);
  list.AddString(u"old line");
  dict.DoSearch(u"600", &list);
  ASSERT_EQ(list.GetCount(), 2);
  CString line;
  list.GetText(1, line);
  EXPECT_EQ(line, CString(u"13"));
  EXPECT_EQ(list.GetItemData(0), 11u);
  EXPECT_EQ(list.GetItemHeight(0), 14);
  EXPECT_EQ(list.GetCurSel(), 0);
  dict.skipAll = true;
  dict.DoSearch(u"600", &list);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetCurSel(), LB_ERR);
  dict.DoSearch(u"600", nullptr);  // no list: nothing happens
}

}  // namespace
}  // namespace Qn::Core
