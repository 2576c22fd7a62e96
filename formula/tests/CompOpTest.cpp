// The comparison operators: their texts, the lists made from masks and the
// combo box of a mask.
#include <gtest/gtest.h>

#include <vector>

#include "formula/condition/CompOp.h"
#include "platform/mfc/CComboBox.h"

namespace {

TEST(CompOpTest, TextsOfEachBitAndNothingElse) {
  struct Case {
    int bit;
    const char16_t* symbol;
    const char16_t* word;
  };
  const Case cases[] = {
      {kCompEqual, u"＝", u"等于"},       {kCompNotEqual, u"≠", u"不等于"},
      {kCompLess, u"＜", u"小于"},        {kCompLessEqual, u"≤", u"小于等于"},
      {kCompGreater, u"＞", u"大于"},     {kCompGreaterEqual, u"≥", u"大于等于"},
      {kCompContains, u"包含", u"包含"},  {kCompNotContains, u"不含", u"不含"},
      {kCompBetween, u"介于", u"介于"},   {kCompNone, u"", u""},
      {3, u"", u""},                      {512, u"", u""},
      {-1, u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bit);
    EXPECT_EQ(CompOp::GetText(c.bit), CString(c.symbol));
    EXPECT_EQ(CompOp::GetChineseText(c.bit), CString(c.word));
  }
}

TEST(CompOpTest, ListsOfAMask) {
  std::vector<int> ids{99};
  CompOp::ConvertId(0x21, ids);
  EXPECT_EQ(ids, (std::vector<int>{1, 32, 256}));
  // Bits above the low 16 are ignored; 介于 is listed once when both are set.
  CompOp::ConvertId(0x10000 | 0x120, ids);
  EXPECT_EQ(ids, (std::vector<int>{32, 256}));
  CompOp::ConvertId(0, ids);
  EXPECT_TRUE(ids.empty());

  std::vector<CString> texts{CString(u"old")};
  CompOp::ConvertText(0x21, texts);
  EXPECT_EQ(texts, (std::vector<CString>{CString(u"＝"), CString(u"≥")}));
  CompOp::ConvertChineseText(0x8000 | 0x44, texts);
  EXPECT_EQ(texts, (std::vector<CString>{CString(u"小于"), CString(u"包含"), CString()}));
}

class CompOpComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
    ASSERT_TRUE(m_box.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 160, 34), &m_parent, 4097));
  }
  void TearDown() override { m_parent.DestroyWindow(); }

  struct Line {
    CString text;
    DWORD_PTR data;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> Lines() const {
    std::vector<Line> lines;
    for (int i = 0; i < m_box.GetCount(); ++i) {
      Line line{CString(), m_box.GetItemData(i)};
      m_box.GetLBText(i, line.text);
      lines.push_back(line);
    }
    return lines;
  }

  CWnd m_parent;
  CComboBox m_box;
};

TEST_F(CompOpComboTest, OffersTheMaskWithBetweenAfterGreaterOrEqual) {
  m_box.AddString(u"stale");
  CompOp::FillToComboBox(0x20, &m_box, kCompBetween);
  EXPECT_EQ(Lines(), (std::vector<Line>{{CString(u"无条件"), 0}, {CString(u"大于等于"), 32}, {CString(u"介于"), 256}}));
  EXPECT_EQ(m_box.GetCurSel(), 2);
}

TEST_F(CompOpComboTest, AnEmptyMaskOrAnUnofferedCurrentSelectsNoCondition) {
  CompOp::FillToComboBox(0, &m_box, kCompGreater);
  EXPECT_EQ(Lines(), (std::vector<Line>{{CString(u"无条件"), 0}}));
  EXPECT_EQ(m_box.GetCurSel(), 0);

  CompOp::FillToComboBox(kCompEqual | kCompGreater, &m_box, kCompLess);
  EXPECT_EQ(m_box.GetCount(), 3);
  EXPECT_EQ(m_box.GetCurSel(), 0);
}

TEST_F(CompOpComboTest, AnUnknownBitGivesALineWithoutAWord) {
  CompOp::FillToComboBox(512 | kCompEqual, &m_box, 512);
  EXPECT_EQ(Lines(), (std::vector<Line>{{CString(u"无条件"), 0}, {CString(u"等于"), 1}, {CString(), 512}}));
  EXPECT_EQ(m_box.GetCurSel(), 2);
}

TEST_F(CompOpComboTest, NothingHappensWithoutAWindow) {
  CompOp::FillToComboBox(0x20, nullptr, 0);
  CComboBox unmade;
  CompOp::FillToComboBox(0x20, &unmade, 0);
  EXPECT_EQ(unmade.GetSafeHwnd(), nullptr);
}

}  // namespace
