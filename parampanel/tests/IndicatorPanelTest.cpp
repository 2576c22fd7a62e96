// The indicator picker panel on the headless backend: its children and
// layout over the process's (demo) dictionary, its painting, the search
// edit's hint and keys, the text search (over the small catalogue, with the
// message boxes answered by the hook) and the quick find's choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/indicator/IndInfoManager.h"
#include "parampanel/common/CalcGDI.h"
#include "parampanel/picker/IndicatorTreeCtrlPanel.h"
#include "parampanel/tests/CalcDemoFolders.h"
#include "parampanel/tests/IndicatorPickerFixture.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"

namespace {

using pickertest::ItemNamed;
using pickertest::Utf8;
using pumptest::Pump;

// Gives the tests the panel's own children, so that they can set up the tree and the edit and
// watch the quick find.
class IndicatorPanelProbe : public IndicatorTreeCtrlPanel {
 public:
  IndicatorTreeCtrl& Tree() { return m_tree; }
  FindEdit& Edit() { return m_edit; }
  QFindWnd& QuickFind() { return m_quickFind; }
};

// Keeps the text and the type of a message box but not its caption. The defaulted comparison lets
// a test compare whole lists of boxes.
struct AskedBox {
  std::string text;
  UINT type;
  bool operator==(const AskedBox&) const = default;
};

class IndicatorPanelWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the panel exists, so that no box can stop a test to wait for an answer. Each box
    // is noted and answered with OK.
    SetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT type) {
      asked.push_back({Utf8(text), type});
      return IDOK;
    });
    host.CreateEx(0, nullptr, u"选股", WS_POPUP | WS_VISIBLE, 100, 100, 600, 560, nullptr, nullptr);
    ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 200, 500), &host,
                             4100));
    Pump();
  }
  void TearDown() override {
    panel.DestroyWindow();
    host.DestroyWindow();
    Pump();
    // The hook holds a pointer to this fixture, so it must not outlast the test. It goes last,
    // after the windows and their remaining messages.
    SetMessageBoxHook(nullptr);
  }

  std::string EditText() { return Utf8(panel.Edit().GetWindowTextString()); }
  std::string Caret() { return Utf8(panel.Tree().GetItemText(panel.Tree().GetSelectedItem())); }
  // Turns the child's screen rectangle into the panel's client coordinates, which the layout is
  // given in.
  CRect ChildRect(UINT id) const {
    CRect rect;
    ::GetWindowRect(::GetDlgItem(panel.m_hWnd, static_cast<int>(id)), &rect);
    panel.ScreenToClient(&rect);
    return rect;
  }
  // The small catalogue in place of the process's.
  void UseSmallCatalogue() {
    // Empties the tree first, so that searches meet the small catalogue's items only.
    panel.Tree().DeleteAllItems();
    panel.Tree().Fill(pickertest::SmallDictionary::Get());
  }

  // Declared before the panel and so destroyed after it, as fits a parent window.
  pickertest::IndicatorRecorder host;
  IndicatorPanelProbe panel;
  std::vector<AskedBox> asked;
};

TEST_F(IndicatorPanelWindows, MakesItsChildrenAndLaysThemOut) {
  // From top to bottom: 23 pixels for the title, 27 for the tabs, the tree, a gap of 6 and the
  // edit with 21 at the lower edge. The tree takes whatever height remains.
  EXPECT_EQ(ChildRect(IndicatorTreeCtrlPanel::kTabId), CRect(0, 23, 200, 50));
  EXPECT_EQ(ChildRect(IndicatorTreeCtrlPanel::kTreeId), CRect(0, 50, 200, 473));
  EXPECT_EQ(ChildRect(IndicatorTreeCtrlPanel::kEditId), CRect(0, 479, 200, 500));
  const HWND button = ::GetDlgItem(panel.m_hWnd, IndicatorTreeCtrlPanel::kFindButtonId);
  ASSERT_NE(button, nullptr);
  // The find button exists but stays hidden.
  EXPECT_FALSE(::IsWindowVisible(button));
  EXPECT_EQ(Utf8(::GetWindowTextString(button)), "查找");
  EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessage(button, WM_GETFONT, 0, 0)), static_cast<HFONT>(*CalcGDI::Font()));
  EXPECT_EQ(EditText(), "输入指标的拼音首字母查找指标");

  // The tree: filled from the process's dictionary, without the header band,
  // answering its own font.
  IndicatorTreeCtrl& tree = panel.Tree();
  EXPECT_NE(tree.FindNode(1001), nullptr);
  EXPECT_EQ(tree.FindNode(1), nullptr);
  CRect window;
  CRect client;
  tree.GetWindowRect(&window);
  tree.GetClientRect(&client);
  tree.ClientToScreen(&client);
  // A header band would push the client area down by its own height, beyond the width of the edge.
  EXPECT_EQ(client.top - window.top, GetSystemMetrics(SM_CYEDGE)) << "only the client edge above the items";
  EXPECT_EQ(reinterpret_cast<HFONT>(tree.SendMessage(WM_GETFONT)), static_cast<HFONT>(tree.TreeFont()));
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(tree.SendMessage(TVM_GETIMAGELIST, TVSIL_NORMAL)), tree.Images().m_hImageList);

  // A size change lays the children out again.
  panel.MoveWindow(0, 0, 240, 400);
  // With 100 pixels less height, the tree's bottom and the edit both move up by 100, while the
  // tree's top stays at 50. Both follow the new width.
  EXPECT_EQ(ChildRect(IndicatorTreeCtrlPanel::kTreeId), CRect(0, 50, 240, 373));
  EXPECT_EQ(ChildRect(IndicatorTreeCtrlPanel::kEditId), CRect(0, 379, 240, 400));
}

TEST_F(IndicatorPanelWindows, PaintsTheTitleBandOverThePanel) {
  // Paints at once, children included, so that the capture does not depend on queued paint
  // messages.
  panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const Image pixels = CaptureClient(panel.m_hWnd);
  EXPECT_EQ(pixels.At(150, 3), GetSysColor(COLOR_BTNSHADOW)) << "the title band";
  EXPECT_EQ(pixels.At(150, 22), RGB(212, 208, 200)) << "the panel between band and tabs";
  // Counts the pixels whose green is clearly above the band's. A count does not depend on the
  // exact shape of the letters.
  int lighter = 0;  // the title's white text, smoothed at its edges
  const COLORREF band = GetSysColor(COLOR_BTNSHADOW);
  for (int x = 4; x < 80; ++x)
    for (int y = 2; y < 19; ++y)
      lighter += GetGValue(pixels.At(x, y)) > GetGValue(band) + 40 ? 1 : 0;
  EXPECT_GT(lighter, 20) << "the title's white text";
}

TEST_F(IndicatorPanelWindows, TheSearchEditShowsItsHintOnlyWithoutTheFocus) {
  // Gaining the focus removes the hint. This must not count as typing, or the quick find would
  // open on an edit nobody has touched.
  panel.Edit().SetFocus();
  Pump();
  EXPECT_EQ(EditText(), "");
  EXPECT_FALSE(panel.QuickFind().IsDoing()) << "emptied quietly";
  panel.Tree().SetFocus();
  Pump();
  EXPECT_EQ(EditText(), "输入指标的拼音首字母查找指标");
  EXPECT_FALSE(panel.QuickFind().IsDoing());
  // The edit's colours: white text on dark blue.
  CDC* dc = panel.Edit().GetDC();
  // Sends by hand the message an edit sends its parent before painting. The panel sets the colours
  // on the given device context and returns the background brush.
  const auto brush = reinterpret_cast<HBRUSH>(
      panel.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc->GetSafeHdc()),
                        reinterpret_cast<LPARAM>(panel.Edit().m_hWnd)));
  EXPECT_NE(brush, nullptr);
  EXPECT_EQ(dc->GetTextColor(), RGB(255, 255, 255));
  EXPECT_EQ(dc->GetBkColor(), RGB(0, 0, 160));
  panel.Edit().ReleaseDC(dc);
}

TEST_F(IndicatorPanelWindows, FindItemSearchesOnFromTheCaretAndWrapsRound) {
  UseSmallCatalogue();
  // The search begins at the item after the caret and goes on from the first root when it reaches
  // the end. Without a caret it starts at the top. When nothing is found the caret stays where it
  // was.
  const struct {
    const char* name;
    const char* caret;  // nullptr: none
    const char16_t* text;
    const char* found;  // the caret afterwards
    std::vector<AskedBox> boxes;
  } cases[] = {
      {"lower case finds upper case", nullptr, u"alpha", "Alpha收益", {}},
      {"trimmed", nullptr, u"  夏普 ", "夏普比率", {}},
      {"categories are searched too, after the caret", "Alpha收益", u"收益", "收益", {}},
      {"on past the end to the first root", "近一年收益", u"收益", "Alpha收益", {}},
      {"blank", "规模", u"   ", "规模", {{"请输入关键字", MB_OK}}},
      {"empty", "规模", u"", "规模", {{"请输入关键字", MB_OK}}},
      {"nothing holds it", "规模", u"不存在", "规模", {{"没找到类似指标", MB_OK}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    panel.Tree().SelectItem(c.caret ? ItemNamed(panel.Tree(), c.caret) : nullptr);
    // Set quietly, so that the text does not open the quick find, which would take the focus.
    panel.Edit().SetTextQuietly(c.text);
    asked.clear();
    panel.FindItem();
    Pump();
    EXPECT_EQ(Caret(), c.found);
    EXPECT_EQ(asked, c.boxes);
    if (c.boxes.empty()) {
      // A hit moves the focus to the tree, and the edit, now without it, shows its hint again.
      EXPECT_EQ(::GetFocus(), panel.Tree().m_hWnd);
      EXPECT_EQ(EditText(), "输入指标的拼音首字母查找指标");
    }
    // After a request for a keyword the focus is in the edit, ready for typing.
    if (!c.boxes.empty() && c.boxes[0].text == "请输入关键字") EXPECT_EQ(::GetFocus(), panel.Edit().m_hWnd);
  }
  // An empty tree: nothing at all.
  panel.Tree().DeleteAllItems();
  panel.Edit().SetTextQuietly(u"收益");
  asked.clear();
  panel.FindItem();
  // With no items there is no message either, not even the one for a text that was not found.
  EXPECT_TRUE(asked.empty());
}

TEST_F(IndicatorPanelWindows, KeysOfTheSearchEdit) {
  UseSmallCatalogue();
  panel.Edit().SetFocus();
  Pump();
  panel.Edit().SetTextQuietly(u"alpha");
  // Enter in the edit takes the same path as FindItem, so the lower case text finds the upper case
  // name.
  pumptest::Key(VK_RETURN);
  EXPECT_EQ(Caret(), "Alpha收益") << "Enter searches";

  panel.Edit().SetFocus();
  Pump();
  panel.Edit().SetTextQuietly(u"规模");
  // Holds Ctrl down around one key. It has to be released again, or the keys that follow would
  // count as shortcuts too.
  const auto ctrl = [](UINT vk) {
    ::InjectKey(WM_KEYDOWN, VK_CONTROL);
    pumptest::Key(vk);
    ::InjectKey(WM_KEYUP, VK_CONTROL);
    Pump();
  };
  ctrl('A');
  int start = -1;
  int end = -1;
  panel.Edit().GetSel(start, end);
  // Both characters of 规模 are selected, from 0 to 2.
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 2));
  // The cut also puts the text on the clipboard, where the paste below gets it from.
  ctrl('X');
  EXPECT_EQ(EditText(), "");
  EXPECT_FALSE(panel.QuickFind().IsDoing()) << "nothing left to look up";
  ctrl('V');
  EXPECT_TRUE(panel.QuickFind().IsDoing()) << "the pasted text is looked up like typed text";
  pumptest::Key(VK_ESCAPE);
  EXPECT_FALSE(panel.QuickFind().IsDoing());
}

TEST_F(IndicatorPanelWindows, TheQuickFindsChoiceSelectsTheIndicator) {
  // Typed initials open the pop-up over the edit; its choice comes back as
  // WM_INDICATOR_QUICKFIND with the indicator's id.
  panel.Edit().SetFocus();
  Pump();
  // Pumps after every character, because the pop-up opens during the typing and takes the focus.
  // The remaining characters have to reach it and not the edit.
  for (char16_t ch : std::u16string(u"DWJZ")) {
    ::InjectChar(ch);
    Pump();
  }
  ASSERT_TRUE(panel.QuickFind().IsDoing());
  EXPECT_EQ(EditText(), "输入指标的拼音首字母查找指标") << "the pop-up took the typing and the focus";
  // Enter takes the pop-up's current choice, which the panel then selects in the tree, giving the
  // tree the focus.
  pumptest::Key(VK_RETURN);
  Pump();
  const HTREEITEM unitNav = panel.Tree().FindNode(1001);
  ASSERT_NE(unitNav, nullptr);
  EXPECT_EQ(panel.Tree().GetSelectedItem(), unitNav);
  EXPECT_EQ(::GetFocus(), panel.Tree().m_hWnd);

  // A cancel, or an id the dictionary lacks, changes nothing but the hint.
  for (WPARAM id : {WPARAM{0}, WPARAM{99999}}) {
    // Some other text is put in first, so that the hint seen afterwards must have been set by the
    // message.
    panel.Edit().SetTextQuietly(u"x");
    EXPECT_EQ(panel.SendMessage(WM_INDICATOR_QUICKFIND, id), 0);
    EXPECT_EQ(panel.Tree().GetSelectedItem(), unitNav);
    EXPECT_EQ(EditText(), "输入指标的拼音首字母查找指标");
  }
  // An id found in the tree answers 1 and moves the selection, in contrast to the 0 above.
  EXPECT_EQ(panel.SendMessage(WM_INDICATOR_QUICKFIND, 1303), 1);
  EXPECT_EQ(panel.Tree().GetSelectedItem(), panel.Tree().FindNode(1303));
}

}  // namespace
