// The tree view's label editor, its info tips and its insert mark, through
// messages, injected input and pixels.
#include "GuiTestSupport.h"

#include "platform/base/SimulatedClock.h"
#include "platform/gui/Input.h"
#include "platform/gui/Paint.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/TreeView.h"

namespace guitest {
namespace {

class TreeViewEditTest : public GuiTest {
 protected:
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  Window parent{WS_POPUP | WS_VISIBLE, {100, 100, 500, 500}};
  HWND tree = nullptr;
  HTREEITEM a = nullptr, b = nullptr;
  // What the parent heard and how it answers.
  std::vector<std::pair<UINT, CString>> heard;  // code, text (or "<null>")
  LRESULT beginAnswer = FALSE;
  LRESULT endAnswer = TRUE;
  CString infoTip = u"提示";

  void Make(DWORD style) {
    tree = CreateWindowEx(0, u"SysTreeView32", nullptr, WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 200, parent,
                          reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(tree, nullptr);
    a = Insert(u"基金净值");
    b = Insert(u"债券");
  }
  void SetUp() override {
    GuiTest::SetUp();
    SetHandler([this](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
      if (message != WM_NOTIFY) return false;
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      if (hdr->code == TVN_BEGINLABELEDIT || hdr->code == TVN_ENDLABELEDIT) {
        const auto* nm = reinterpret_cast<const NMTVDISPINFO*>(lParam);
        heard.emplace_back(hdr->code, nm->item.pszText ? CString(nm->item.pszText) : CString(u"<null>"));
        *result = hdr->code == TVN_BEGINLABELEDIT ? beginAnswer : endAnswer;
        return true;
      }
      if (hdr->code == TVN_GETINFOTIP) {
        auto* nm = reinterpret_cast<NMTVGETINFOTIP*>(const_cast<NMHDR*>(hdr));
        heard.emplace_back(hdr->code, CString(nm->pszText));
        std::copy_n(infoTip.GetString(), infoTip.GetLength() + 1, nm->pszText);
        return true;
      }
      return false;
    });
  }
  void TearDown() override {
    DestroyWindow(tree);
    GuiTest::TearDown();
  }
  HTREEITEM Insert(const char16_t* text) {
    TVINSERTSTRUCT ins{TVI_ROOT, TVI_LAST, {}};
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = const_cast<LPTSTR>(text);
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins)));
  }
  CString Text(HTREEITEM item) {
    char16_t buffer[64] = {};
    TVITEM tv;
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buffer;
    tv.cchTextMax = 64;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv));
    return CString(buffer);
  }
  RECT Label(HTREEITEM item) {
    RECT r;
    *reinterpret_cast<HTREEITEM*>(&r) = item;
    SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // The tip window the tree made (owned by the tree or its top-level window).
  HWND OwnedTip() {
    struct Search {
      HWND owners[2];
      HWND found;
    } search{{tree, parent}, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM p) {
          auto* s = reinterpret_cast<Search*>(p);
          const HWND owner = GetWindow(hwnd, GW_OWNER);
          if (owner && (owner == s->owners[0] || owner == s->owners[1])) s->found = hwnd;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
  HWND Edit(HTREEITEM item) {
    return reinterpret_cast<HWND>(SendMessage(tree, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(item)));
  }
  void Type(const char16_t* text) {
    for (const char16_t* c = text; *c; ++c) InjectChar(*c);
    Pump();
  }
  void Key(UINT vk) {
    InjectKey(WM_KEYDOWN, vk);
    InjectKey(WM_KEYUP, vk);
    Pump();
  }
};

TEST_F(TreeViewEditTest, EnterKeepsTheTextTheParentTakesAndEscapeDropsIt) {
  Make(TVS_EDITLABELS);
  const struct {
    const char* name;
    UINT endKey;
    LRESULT endAnswer;
    const char16_t* heardAtEnd;
    const char16_t* textAfter;
  } cases[] = {{"Enter, taken", VK_RETURN, TRUE, u"货币", u"货币"},
               {"Enter, refused by the parent", VK_RETURN, FALSE, u"货币", u"基金净值"},
               {"Escape", VK_ESCAPE, TRUE, u"<null>", u"基金净值"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SendMessage(tree, TVM_SETITEM, 0, [&] {
      static TVITEM tv;
      tv = {};
      tv.mask = TVIF_TEXT;
      tv.hItem = a;
      tv.pszText = const_cast<LPTSTR>(u"基金净值");
      return reinterpret_cast<LPARAM>(&tv);
    }());
    heard.clear();
    endAnswer = c.endAnswer;
    HWND edit = Edit(a);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(tree, TVM_GETEDITCONTROL, 0, 0)), edit);
    EXPECT_EQ(GetParent(edit), tree);
    EXPECT_EQ(GetFocus(), edit);
    // The editor lies over the label and starts with the whole text selected.
    RECT er;
    GetWindowRect(edit, &er);
    MapWindowPoints(nullptr, tree, reinterpret_cast<POINT*>(&er), 2);
    EXPECT_EQ(er.left, Label(a).left);
    EXPECT_EQ(er.top, Label(a).top);
    Type(u"货币");
    Key(c.endKey);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(SendMessage(tree, TVM_GETEDITCONTROL, 0, 0), 0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_pair(TVN_BEGINLABELEDIT, CString(u"基金净值")));
    EXPECT_EQ(heard[1], std::make_pair(TVN_ENDLABELEDIT, CString(c.heardAtEnd)));
    EXPECT_EQ(Text(a), CString(c.textAfter));
  }
}

TEST_F(TreeViewEditTest, ARefusedStartMakesNoEditorAndLosingTheFocusKeepsTheText) {
  Make(TVS_EDITLABELS);
  beginAnswer = TRUE;
  EXPECT_EQ(Edit(a), nullptr);
  EXPECT_EQ(heard.size(), 1u);
  beginAnswer = FALSE;
  HWND edit = Edit(b);
  ASSERT_NE(edit, nullptr);
  Type(u"1");
  SetFocus(tree);
  Pump();
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(Text(b), CString(u"1"));
  // An edit whose item is deleted ends without asking the parent.
  heard.clear();
  edit = Edit(a);
  SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a));
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(TreeViewEditTest, DoubleClickAnsweredByTheParentLeavesTheItemAsItIs) {
  Make(TVS_HASBUTTONS);
  TVINSERTSTRUCT ins{a, TVI_LAST, {}};
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = const_cast<LPTSTR>(u"子");
  SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins));
  LRESULT dblAnswer = 1;
  int doubleClicks = 0;
  SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != NM_DBLCLK) return false;
    ++doubleClicks;
    *result = dblAnswer;
    return true;
  });
  const auto expanded = [&] {
    TVITEM tv;
    tv.mask = TVIF_STATE;
    tv.hItem = a;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv));
    return (tv.state & TVIS_EXPANDED) != 0;
  };
  RECT label = Label(a);
  POINT pt{label.left + 3, label.top + 3};
  ClientToScreen(tree, &pt);
  for (const LRESULT answer : {1, 0}) {
    dblAnswer = answer;
    InjectMouse(WM_LBUTTONDOWN, pt);
    InjectMouse(WM_LBUTTONUP, pt);
    InjectMouse(WM_LBUTTONDOWN, pt);
    InjectMouse(WM_LBUTTONUP, pt);
    Pump();
    EXPECT_EQ(expanded(), answer == 0) << "answer " << answer;
  }
  EXPECT_EQ(doubleClicks, 2);
}

TEST_F(TreeViewEditTest, AnInfoTipShowsTheParentsTextForTheItemUnderThePointer) {
  Make(TVS_INFOTIP);
  RECT label = Label(b);
  POINT pt{label.left + 3, label.top + 3};
  ClientToScreen(tree, &pt);
  InjectMouse(WM_MOUSEMOVE, pt);
  Pump();
  clock.Advance(2000);
  Pump();
  ASSERT_EQ(heard.size(), 1u);
  // The parent finds the item's own text in the buffer.
  EXPECT_EQ(heard[0], std::make_pair(TVN_GETINFOTIP, CString(u"债券")));
  HWND tip = OwnedTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(IsWindowVisible(tip));
  // No text, no tip.
  infoTip = u"";
  label = Label(a);
  pt = {label.left + 3, label.top + 3};
  ClientToScreen(tree, &pt);
  InjectMouse(WM_MOUSEMOVE, pt);
  Pump();
  clock.Advance(2000);
  Pump();
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(TreeViewEditTest, TheInsertMarkIsALineInItsColourByTheLabel) {
  Make(0);
  const COLORREF red = RGB(255, 0, 0);
  SendMessage(tree, TVM_SETINSERTMARKCOLOR, 0, static_cast<LPARAM>(red));
  const RECT label = Label(a);
  const auto pixelAt = [&](int x, int y) {
    UpdateWindow(tree);
    POINT pt{x, y};
    ClientToScreen(tree, &pt);
    const Image screen = CaptureScreen();
    return screen.At(pt.x, pt.y);
  };
  const int x = label.left + 10;
  EXPECT_NE(pixelAt(x, label.bottom - 1), red);
  EXPECT_TRUE(SendMessage(tree, TVM_SETINSERTMARK, TRUE, reinterpret_cast<LPARAM>(a)));
  EXPECT_EQ(pixelAt(x, label.bottom - 1), red) << "below the item";
  EXPECT_EQ(pixelAt(250, label.bottom - 1), red) << "out to the right";
  EXPECT_TRUE(SendMessage(tree, TVM_SETINSERTMARK, FALSE, reinterpret_cast<LPARAM>(a)));
  EXPECT_EQ(pixelAt(x, label.top), red) << "above the item";
  EXPECT_NE(pixelAt(x, label.bottom - 1), red);
  EXPECT_TRUE(SendMessage(tree, TVM_SETINSERTMARK, 0, 0));
  EXPECT_NE(pixelAt(x, label.top), red) << "taken away";
}

}  // namespace
}  // namespace guitest
