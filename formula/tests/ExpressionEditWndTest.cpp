// The formula editor's surface on the headless screen, in a plain host
// window and on a clock that stands still: the palette, the flow layout of
// the items, the caret and the hit test, placing items with the mouse, the
// quick second click, the keys and the picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formula/editor/ExpressionEditWnd.h"
#include "formula/parser/ExprParser.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "widgets/tests/PumpSupport.h"

namespace {

using pumptest::Pump;

// Entries of the palette, counted from 0.
constexpr int kEntry1 = 0;
constexpr int kEntry3 = 2;
constexpr int kEntryPlus = 20;
constexpr int kEntryGroup = 24;
constexpr int kEntryAnd = 25;
constexpr int kEntryOr = 26;
constexpr int kEntryFunction = 34;

// What an item is, in the tables: its kind and text.
using Shown = std::pair<int, std::string>;

std::vector<ExprEditItem> Items(const std::vector<Shown>& shown) {
  std::vector<ExprEditItem> items;
  for (const auto& [kind, text] : shown) items.emplace_back(kind, FromUtf8(text));
  return items;
}

std::vector<ExprEditItem> Conditions(int count) {
  std::vector<ExprEditItem> items;
  for (int i = 0; i < count; ++i) items.emplace_back(kExprVariable, FromUtf8("#" + std::to_string(i % 9 + 1)));
  return items;
}

class ExpressionEditWndTest : public testing::Test {
 protected:
  void SetUp() override {
    host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, 0, 0, 700, 400, nullptr, nullptr);
    host.SetActiveWindow();
  }
  void TearDown() override {
    editor.reset();
    host.DestroyWindow();
    Pump();
  }

  // The editor at the host's top-left corner, client size width x height.
  ExpressionEditWnd& Make(int conditions, const std::vector<ExprEditItem>& items, int width = 640, int height = 300) {
    editor = std::make_unique<ExpressionEditWnd>();
    editor->SetConditionCount(conditions);
    editor->SetItems(items);
    editor->CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, width, height), &host,
                     4097);
    Pump();
    return *editor;
  }

  std::vector<Shown> Texts() const {
    std::vector<Shown> shown;
    for (const auto& item : editor->GetItems()) shown.emplace_back(item->kind, ToUtf8(item->text.View()));
    return shown;
  }
  HWND Button(int entry) const { return ::GetDlgItem(editor->m_hWnd, ExpressionEditWnd::kFirstPaletteId + entry); }
  HWND Label() const { return ::GetDlgItem(editor->m_hWnd, ExpressionEditWnd::kFloatingLabelId); }
  bool Checked(int entry) const { return ::SendMessage(Button(entry), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  // A client rectangle of the editor's child.
  CRect Placed(HWND child) const {
    CRect r;
    ::GetWindowRect(child, &r);
    editor->ScreenToClient(&r);
    return r;
  }
  CRect ItemRect(int index) const { return editor->GetItems()[index]->rect; }

  void Mouse(UINT message, CPoint client) {
    ::InjectMouse(message, pumptest::ScreenPoint(*editor, client.x, client.y));
    Pump();
  }
  void Click(CPoint client) {
    Mouse(WM_LBUTTONDOWN, client);
    Mouse(WM_LBUTTONUP, client);
  }
  void ClickPalette(int entry) { Click(Placed(Button(entry)).CenterPoint()); }
  // A palette click, a move to the point and a click there; later than a quick second click.
  void Place(int entry, CPoint at) {
    ClickPalette(entry);
    clock.Advance(1000);
    Mouse(WM_MOUSEMOVE, at);
    Click(at);
  }

  SimulatedClock clock{SYSTEMTIME{2024, 3, 2, 5, 10, 0, 0, 0}};
  CWnd host;
  std::unique_ptr<ExpressionEditWnd> editor;
};

TEST_F(ExpressionEditWndTest, ThePaletteHasItsEntriesWhereTheyBelongAndOnlyTheFormulasConditionsEnabled) {
  Make(3, {});
  ASSERT_EQ(editor->GetPaletteEntries().size(), 35u);
  const struct {
    int entry;
    const char* text;
    int kind;
    CRect place;
  } cells[] = {
      {0, "#1", kExprVariable, {0, 0, 32, 32}},          {9, "#10", kExprVariable, {288, 0, 320, 32}},
      {10, "#11", kExprVariable, {0, 32, 32, 64}},       {19, "#20", kExprVariable, {288, 32, 320, 64}},
      {20, "+", kExprOperator, {336, 0, 368, 32}},       {23, "/", kExprOperator, {432, 0, 464, 32}},
      {24, "( )", kExprOpen, {480, 0, 512, 32}},         {27, "NOT", kExprOperator, {576, 0, 608, 32}},
      {28, "=", kExprOperator, {336, 32, 368, 64}},      {33, ">=", kExprOperator, {496, 32, 528, 64}},
      {34, "函数", kExprKeyword, {544, 32, 608, 64}},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ToUtf8(::GetWindowTextString(Button(c.entry)).View()), c.text);
    EXPECT_EQ(editor->GetPaletteEntries()[c.entry].kind, c.kind);
    EXPECT_EQ(Placed(Button(c.entry)), c.place);
  }
  for (int entry = 0; entry < 35; ++entry) {
    SCOPED_TRACE(entry);
    const bool enabled = entry < 3 || (entry >= 20 && entry < kEntryFunction);
    EXPECT_EQ(::IsWindowEnabled(Button(entry)) != FALSE, enabled);
    EXPECT_EQ(::IsWindowVisible(Button(entry)) != FALSE, entry != kEntryFunction);
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtr(Button(entry), GWL_STYLE));
    EXPECT_EQ(style & (BS_TYPEMASK | BS_PUSHLIKE), BS_AUTORADIOBUTTON | BS_PUSHLIKE);
    EXPECT_EQ((style & WS_GROUP) != 0, entry == 0) << "one group";
  }
  ASSERT_NE(Label(), nullptr);
  EXPECT_FALSE(::IsWindowVisible(Label()));
  EXPECT_EQ(editor->GetExpressionRect(), CRect(0, 72, 640, 300));
}

// Items of 32 pixels with 6-pixel gaps, lines 24 high with 6-pixel gaps,
// from (6, 78) of an area that starts at y = 72.
TEST_F(ExpressionEditWndTest, ItemsFlowInLinesAndThoseBeyondTheLastFullLineHaveNoPlace) {
  const CRect none;
  const struct {
    const char* name;
    int width, height;
    std::vector<ExprEditItem> items;
    std::vector<CRect> rects;
  } cases[] = {
      {"parentheses are 16 wide", 200, 138, Items({{15, "("}, {4, "#1"}, {16, ")"}}),
       {{6, 78, 22, 102}, {28, 78, 60, 102}, {66, 78, 82, 102}}},
      {"five to a line, two lines, the rest beyond", 200, 138, Conditions(12),
       {{6, 78, 38, 102},
        {44, 78, 76, 102},
        {82, 78, 114, 102},
        {120, 78, 152, 102},
        {158, 78, 190, 102},
        {6, 108, 38, 132},
        {44, 108, 76, 132},
        {82, 108, 114, 132},
        {120, 108, 152, 132},
        {158, 108, 190, 132},
        none,
        none}},
      // The fifth item ends 6 pixels short of the edge, so the next line
      // starts after it; on the last line there is none, and it goes too.
      {"an item that closes the last line goes with the rest", 196, 138, Conditions(10),
       {{6, 78, 38, 102},
        {44, 78, 76, 102},
        {82, 78, 114, 102},
        {120, 78, 152, 102},
        {158, 78, 190, 102},
        {6, 108, 38, 132},
        {44, 108, 76, 132},
        {82, 108, 114, 132},
        {120, 108, 152, 132},
        none}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make(9, c.items, c.width, c.height);
    ASSERT_EQ(editor->GetItems().size(), c.rects.size());
    for (size_t i = 0; i < c.rects.size(); ++i) EXPECT_EQ(ItemRect(static_cast<int>(i)), c.rects[i]) << i;
  }
}

TEST_F(ExpressionEditWndTest, HitsFindAnItemOrTheGapAfterItAndNeverAnItemWithoutPlace) {
  Make(9, {}, 200, 138);
  EXPECT_EQ(editor->HitTest({10, 80}), (ExpressionEditWnd::CaretPlace{-1, 1})) << "no items";
  editor->SetItems(Conditions(12));  // two lines of five, two without place
  const struct {
    CPoint point;
    int index, side;
  } cases[] = {
      {{10, 80}, 0, 0},     // on the first item
      {{40, 80}, 0, 1},     // the gap after it
      {{193, 90}, 4, 1},    // the gap after the line's last item
      {{3, 80}, 0, -1},     // left of the first item, on its line
      {{3, 102}, 0, -1},    // ... down to its bottom
      {{3, 120}, 11, 1},    // left of the first item, lower: after the last
      {{10, 120}, 5, 0},    // the second line's first item
      {{100, 105}, 11, 1},  // between the lines
      {{1, 1}, 0, -1},      // above the area, left of the first item
      {{0, 0}, 0, -1},      // where the items without place would be
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(editor->HitTest(c.point), (ExpressionEditWnd::CaretPlace{c.index, c.side}));
  }
}

TEST_F(ExpressionEditWndTest, TheCaretSettlesOnAGapOrAnItem) {
  Make(9, {}, 200, 138);
  editor->SetCaret(0, 5);
  EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{-1, 1})) << "no items: the area's start";
  EXPECT_EQ(editor->GetCaretRect(), CRect(6, 78, 12, 102));
  editor->SetItems(Conditions(3));  // at 6, 44 and 82
  const struct {
    int side, index;
    int wantIndex, wantSide;
    CRect rect;
  } cases[] = {
      {0, -1, 0, -1, {0, 78, 6, 102}},  {1, -7, 0, -1, {0, 78, 6, 102}},  {0, 3, 2, 1, {114, 78, 120, 102}},
      {-1, 9, 2, 1, {114, 78, 120, 102}}, {0, 1, 1, 0, {}},                 {1, 1, 1, 1, {76, 78, 82, 102}},
      {-1, 2, 2, -1, {76, 78, 82, 102}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << ", index " << c.index);
    editor->SetCaret(c.side, c.index);
    EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{c.wantIndex, c.wantSide}));
    EXPECT_EQ(editor->GetCaretRect(), c.rect);
  }
}

// A resize wraps the items anew, but the caret used to keep the rectangle of
// its old line. Seven conditions make two lines at 200 pixels and one at 400,
// so each caret moves between lines as the editor widens and narrows again.
TEST_F(ExpressionEditWndTest, TheCaretKeepsItsPlaceInTheTextWhenAResizeWrapsTheItems) {
  const struct {
    int side, index;
    CRect narrow, wide;
  } cases[] = {
      {1, 5, {38, 108, 44, 132}, {228, 78, 234, 102}},   // the gap after the second line's first item
      {-1, 5, {0, 108, 6, 132}, {190, 78, 196, 102}},    // the gap before it
      {1, 6, {76, 108, 82, 132}, {266, 78, 272, 102}},   // the gap after the last item
      {0, 3, {}, {}},                                    // a selected item has no insertion point
  };
  Make(9, Conditions(7), 200, 138);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << ", index " << c.index);
    editor->SetCaret(c.side, c.index);
    EXPECT_EQ(editor->GetCaretRect(), c.narrow);
    editor->MoveWindow(0, 0, 400, 138);
    EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{c.index, c.side}));
    EXPECT_EQ(editor->GetCaretRect(), c.wide);
    editor->MoveWindow(0, 0, 200, 138);
    EXPECT_EQ(editor->GetCaretRect(), c.narrow);
  }
}

// New items left the caret on an index of the old list, past the new one's
// end, so the next replace went nowhere and no item showed selected.
TEST_F(ExpressionEditWndTest, NewItemsKeepTheCaretWithinThem) {
  Make(3, Items({{4, "#1"}, {2, "AND"}, {4, "#2"}}));
  editor->SetCaret(0, 2);
  editor->SetItems(Items({{4, "#3"}}));
  EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{0, 1}));
  editor->InsertItem(1, std::make_unique<ExprEditItem>(kExprOperator, u"OR"));
  EXPECT_EQ(Texts(), (std::vector<Shown>{{4, "#3"}, {2, "OR"}}));
}

TEST_F(ExpressionEditWndTest, EditingOperationsKeepTheCaretOnTheChangedItem) {
  Make(3, Items({{4, "#1"}, {2, "AND"}, {4, "#2"}}));
  editor->InsertItem(-4, std::make_unique<ExprEditItem>(kExprOperator, u"NOT"));
  EXPECT_EQ(Texts(), (std::vector<Shown>{{2, "NOT"}, {4, "#1"}, {2, "AND"}, {4, "#2"}}));
  EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{0, 0}));
  editor->InsertItem(99, std::make_unique<ExprEditItem>(kExprOperator, u"OR"));
  EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{4, 0}));
  editor->ReplaceItem(2, std::make_unique<ExprEditItem>(kExprOperator, u"OR"));
  editor->ReplaceItem(5, std::make_unique<ExprEditItem>(kExprOperator, u"="));  // outside: nothing
  editor->ReplaceItem(0, nullptr);
  editor->DeleteItem(-1);
  editor->DeleteItem(5);
  EXPECT_EQ(Texts(), (std::vector<Shown>{{2, "NOT"}, {4, "#1"}, {2, "OR"}, {4, "#2"}, {2, "OR"}}));
  EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{4, 0})) << "the caret stays on the last item";

  // Deleting before the caret moves it one item back; after it, not at all.
  editor->DeleteItem(1);
  EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{3, 0}));
  editor->DeleteItem(3);
  EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{2, 0}));
  editor->SetCaret(0, 0);
  editor->DeleteItem(2);
  EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{0, 0}));
  EXPECT_EQ(Texts(), (std::vector<Shown>{{2, "NOT"}, {2, "OR"}}));
}

TEST_F(ExpressionEditWndTest, DeleteOnTheFirstOrOnlyItemLeavesAnInsertionPoint) {
  const struct {
    const char* name;
    std::vector<ExprEditItem> items;
    ExpressionEditWnd::CaretPlace caret;
    CRect rect;
  } cases[] = {
      {"the first of two: before the new first", Items({{4, "#1"}, {2, "OR"}}), {0, -1}, {0, 78, 6, 102}},
      {"the only one: the area's start", Items({{4, "#1"}}), {-1, 1}, {6, 78, 12, 102}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make(3, c.items);
    Click(ItemRect(0).CenterPoint());
    EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{0, 0}));
    EXPECT_EQ(CWnd::GetFocus(), editor.get());
    pumptest::Key(VK_DELETE);
    EXPECT_EQ(editor->GetItems().size(), c.items.size() - 1);
    EXPECT_EQ(editor->GetCaret(), c.caret);
    EXPECT_EQ(editor->GetCaretRect(), c.rect);
    pumptest::Key(VK_DELETE);  // no item is selected now
    EXPECT_EQ(editor->GetItems().size(), c.items.size() - 1);
  }
}

TEST_F(ExpressionEditWndTest, APaletteItemIsPlacedWhereTheLabelPointsOrOverTheSelectedItem) {
  Make(3, Items({{4, "#1"}, {2, "AND"}, {4, "#2"}}));
  ClickPalette(kEntryOr);
  EXPECT_TRUE(editor->IsPlacing());
  EXPECT_TRUE(Checked(kEntryOr));
  EXPECT_EQ(CWnd::GetCapture(), editor.get());
  EXPECT_EQ(ToUtf8(::GetWindowTextString(Label()).View()), "OR");
  EXPECT_FALSE(::IsWindowVisible(Label())) << "shown only once the mouse is over the items";

  // Over the top 74 pixels the label does not follow.
  Mouse(WM_MOUSEMOVE, {200, 73});
  EXPECT_FALSE(::IsWindowVisible(Label()));
  // The gap after "#2": the label stands on the insertion point, 3 pixels above it.
  const CPoint gap(ItemRect(2).right + 3, ItemRect(2).CenterPoint().y);
  Mouse(WM_MOUSEMOVE, gap);
  EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{2, 1}));
  EXPECT_TRUE(::IsWindowVisible(Label()));
  const CRect caret = editor->GetCaretRect();
  EXPECT_EQ(Placed(Label()), CRect(caret.left, caret.top - 35, caret.left + 32, caret.top - 3));
  // Over an item: on the item's corner.
  Mouse(WM_MOUSEMOVE, ItemRect(1).CenterPoint());
  EXPECT_EQ(Placed(Label()).BottomRight(), CPoint(ItemRect(1).left + 32, ItemRect(1).top - 3));
  Mouse(WM_MOUSEMOVE, gap);
  Click(gap);
  EXPECT_EQ(Texts(), (std::vector<Shown>{{4, "#1"}, {2, "AND"}, {4, "#2"}, {2, "OR"}}));
  EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{3, 0}));
  EXPECT_FALSE(editor->IsPlacing());
  EXPECT_FALSE(Checked(kEntryOr));
  EXPECT_FALSE(::IsWindowVisible(Label()));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);

  // Over the selected "AND".
  Place(kEntry3, ItemRect(1).CenterPoint());
  EXPECT_EQ(Texts(), (std::vector<Shown>{{4, "#1"}, {4, "#3"}, {4, "#2"}, {2, "OR"}}));
  EXPECT_EQ(editor->GetCaret(), (ExpressionEditWnd::CaretPlace{1, 0}));

  // "( )" places "(" before the first item, then ")" after the last.
  Place(kEntryGroup, {2, ItemRect(0).CenterPoint().y});
  EXPECT_TRUE(editor->IsPlacing()) << "the closing parenthesis is still to come";
  EXPECT_TRUE(Checked(kEntryGroup));
  EXPECT_EQ(ToUtf8(::GetWindowTextString(Label()).View()), ")");
  const CPoint end(ItemRect(4).right + 2, ItemRect(4).CenterPoint().y);
  Mouse(WM_MOUSEMOVE, end);
  Click(end);
  EXPECT_FALSE(editor->IsPlacing());
  EXPECT_EQ(editor->GetFormulaText(), CString(u"( #1 #3 #2 OR )"));

  // A click outside the area ends placing and places nothing.
  ClickPalette(kEntryPlus);
  clock.Advance(1000);
  Click({620, 50});
  EXPECT_FALSE(editor->IsPlacing());
  EXPECT_FALSE(Checked(kEntryPlus));
  EXPECT_EQ(editor->GetItems().size(), 6u);
}

// The second click arrives at the editor, which holds the mouse since the
// first; only the same button, within 400 ms, appends its item.
TEST_F(ExpressionEditWndTest, AQuickSecondClickOnTheSameButtonAppendsItsItem) {
  const struct {
    const char* name;
    int entry;
    int secondEntry;
    uint64_t wait;
    std::vector<Shown> appended;
  } cases[] = {
      {"at once", kEntryAnd, kEntryAnd, 0, {{2, "AND"}}},
      {"399 ms later", kEntry1, kEntry1, 399, {{4, "#1"}}},
      {"400 ms later: too late", kEntryAnd, kEntryAnd, 400, {}},
      {"another button", kEntryAnd, kEntryOr, 0, {}},
      {"parentheses come as a pair", kEntryGroup, kEntryGroup, 100, {{15, "("}, {16, ")"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make(3, Items({{4, "#2"}}));
    ClickPalette(c.entry);
    clock.Advance(c.wait);
    ClickPalette(c.secondEntry);
    std::vector<Shown> want{{4, "#2"}};
    want.insert(want.end(), c.appended.begin(), c.appended.end());
    EXPECT_EQ(Texts(), want);
    EXPECT_FALSE(editor->IsPlacing());
    EXPECT_FALSE(Checked(c.entry));
    EXPECT_FALSE(Checked(c.secondEntry)) << "the second click did not start another placing";
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    clock.Advance(1000);
  }
}

TEST_F(ExpressionEditWndTest, EscapeEndsPlacingAndSpaceNeverTogglesTheButtons) {
  Make(3, Items({{4, "#1"}}));
  ClickPalette(kEntryAnd);
  Mouse(WM_MOUSEMOVE, ItemRect(0).CenterPoint());
  ASSERT_TRUE(::IsWindowVisible(Label()));
  pumptest::Key(VK_ESCAPE);  // at the focused palette button
  EXPECT_FALSE(editor->IsPlacing());
  EXPECT_FALSE(::IsWindowVisible(Label()));
  EXPECT_FALSE(Checked(kEntryAnd));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);

  // Escape sent to the editor itself leaves the palette's choice checked.
  clock.Advance(1000);
  ClickPalette(kEntryOr);
  editor->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(editor->IsPlacing());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_TRUE(Checked(kEntryOr));

  clock.Advance(1000);
  ::SetFocus(Button(kEntryAnd));
  pumptest::Key(VK_SPACE);
  EXPECT_FALSE(Checked(kEntryAnd));
  EXPECT_FALSE(editor->IsPlacing());
}

TEST_F(ExpressionEditWndTest, ItemsAreDrawnOnTheTooltipColourWithTheSelectionFramedAndAnIBeamCaret) {
  Make(3, Conditions(12), 200, 138);
  editor->SetCaret(0, 1);
  editor->UpdateWindow();
  Image picture = CaptureClient(editor->m_hWnd);
  EXPECT_EQ(picture.At(2, 2), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(picture.At(2, 75), ::GetSysColor(COLOR_INFOBK));
  const CRect selected = ItemRect(1);
  EXPECT_EQ(picture.At(selected.left, selected.top), RGB(255, 0, 0));
  EXPECT_EQ(picture.At(selected.left + 3, selected.top + 3), RGB(243, 243, 243));
  const CRect plain = ItemRect(0);
  EXPECT_EQ(picture.At(plain.left, plain.top), RGB(243, 243, 243));
  EXPECT_EQ(picture.At(10, 135), ::GetSysColor(COLOR_INFOBK)) << "no item beyond the last full line";

  editor->SetCaret(1, 2);
  editor->UpdateWindow();
  picture = CaptureClient(editor->m_hWnd);
  const CRect caret = editor->GetCaretRect();
  ASSERT_EQ(caret.Width(), 6);
  EXPECT_EQ(picture.At(caret.left, caret.top), RGB(255, 0, 0)) << "top cap";
  EXPECT_EQ(picture.At(caret.right - 1, caret.bottom - 1), RGB(255, 0, 0)) << "bottom cap";
  EXPECT_EQ(picture.At(caret.left, caret.top + 5), ::GetSysColor(COLOR_INFOBK));
  EXPECT_EQ(picture.At(caret.left + 2, caret.top + 5), RGB(255, 0, 0)) << "the bar";
  EXPECT_EQ(picture.At(caret.left + 3, caret.top + 5), RGB(255, 0, 0));
  EXPECT_EQ(picture.At(caret.left + 4, caret.top + 5), ::GetSysColor(COLOR_INFOBK));
  EXPECT_EQ(picture.At(selected.left, selected.top), RGB(243, 243, 243)) << "no item is selected now";
}

TEST(ExpressionEditTextTest, ItemsJoinWithSingleSpacesAndALineRemarkKeepsItsLine) {
  const struct {
    const char* name;
    std::vector<Shown> items;
    const char16_t* text;
  } cases[] = {
      {"no items", {}, u""},
      {"one item", {{4, "#1"}}, u"#1"},
      {"spaces between", {{4, "#1"}, {2, "AND"}, {15, "("}, {4, "#2"}, {16, ")"}}, u"#1 AND ( #2 )"},
      {"a line remark in between ends its line",
       {{4, "#1"}, {10, "// A"}, {2, "OR"}, {11, "/* B */"}, {4, "#2"}},
       u"#1 // A\r\nOR /* B */ #2"},
      {"a line remark at the end", {{4, "#1"}, {10, "// A"}}, u"#1 // A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpressionEditWnd editor;
    editor.SetItems(Items(c.items));
    EXPECT_EQ(editor.GetFormulaText(), CString(c.text));
  }
}

}  // namespace
