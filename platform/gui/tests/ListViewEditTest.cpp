// The list view's label editor and its image lists, through messages and
// injected keys.
#include "GuiTestSupport.h"

#include "platform/gui/Input.h"
#include "platform/gui/controls/ImageList.h"
#include "platform/gui/controls/ListView.h"

namespace guitest {
namespace {

// A parent that records the two label-edit notifications and answers them from beginAnswer and
// endAnswer. Each test calls Make itself, because the list's style is part of what is tested.
class ListViewEditTest : public GuiTest {
 protected:
  Window parent{WS_POPUP | WS_VISIBLE, {100, 100, 500, 500}};
  HWND list = nullptr;
  std::vector<std::pair<UINT, CString>> heard;  // code, text (or "<null>")
  // FALSE lets an edit start and TRUE forbids it. For the end it is the other way round: TRUE
  // accepts the new text and FALSE keeps the old.
  LRESULT beginAnswer = FALSE;
  LRESULT endAnswer = TRUE;

  void Make(DWORD style) {
    list = CreateWindowEx(0, u"SysListView32", nullptr, WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 200, parent,
                          reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    for (const char16_t* text : {u"甲委托", u"乙委托"}) {
      LVITEM item;
      item.mask = LVIF_TEXT | LVIF_IMAGE;
      // An index past the end appends, so the two items get indices 0 and 1 in this order.
      item.iItem = 9;
      item.pszText = const_cast<LPTSTR>(text);
      item.iImage = 3;
      SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
  }
  void SetUp() override {
    GuiTest::SetUp();
    SetHandler([this](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
      if (message != WM_NOTIFY) return false;
      // The code is read through the common header, which comes first in every notification. The
      // item is touched only after the code has shown that this is a label-edit one.
      const auto* nm = reinterpret_cast<const NMLVDISPINFOW*>(lParam);
      if (nm->hdr.code != LVN_BEGINLABELEDITW && nm->hdr.code != LVN_ENDLABELEDITW) return false;
      heard.emplace_back(nm->hdr.code, nm->item.pszText ? CString(nm->item.pszText) : CString(u"<null>"));
      // Holds for the tests here: the edits that get as far as asking the parent are those of item
      // 1.
      EXPECT_EQ(nm->item.iItem, 1);
      *result = nm->hdr.code == LVN_BEGINLABELEDITW ? beginAnswer : endAnswer;
      return true;
    });
  }
  void TearDown() override {
    DestroyWindow(list);
    GuiTest::TearDown();
  }
  CString Text(int item) {
    // Zeroed, so that an unanswered message reads as empty text.
    char16_t buffer[64] = {};
    LVITEM lv;
    lv.iItem = item;
    lv.pszText = buffer;
    lv.cchTextMax = 64;
    SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
    return CString(buffer);
  }
  // Returns the editor's window, or null when the edit is refused.
  HWND Edit(int item) { return reinterpret_cast<HWND>(SendMessage(list, LVM_EDITLABELW, item, 0)); }
  void Type(const char16_t* text) {
    // Characters go to the window with the focus, so an edit has to be open before this is called.
    for (const char16_t* c = text; *c; ++c) InjectChar(*c);
    Pump();
  }
  void Key(UINT vk) {
    InjectKey(WM_KEYDOWN, vk);
    InjectKey(WM_KEYUP, vk);
    Pump();
  }
};

// Each case opens the editor on item 1, types one character and ends the edit in its own way. Then
// the editor must be gone, both notifications heard in order, and the item's text be the new or
// the old one.
TEST_F(ListViewEditTest, EnterAndFocusLossOfferTheTextAndEscapeDropsIt) {
  Make(LVS_ICON | LVS_EDITLABELS);
  const struct {
    const char* name;
    int end;  // a key, or 0 for the focus moving away
    LRESULT endAnswer;
    const char16_t* heardAtEnd;
    const char16_t* textAfter;
  } cases[] = {{"Enter, taken", VK_RETURN, TRUE, u"丙", u"丙"},
               {"Enter, refused by the parent", VK_RETURN, FALSE, u"丙", u"乙委托"},
               {"the focus moves away", 0, TRUE, u"丙", u"丙"},
               {"Escape", VK_ESCAPE, TRUE, u"<null>", u"乙委托"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LVITEM reset;
    reset.pszText = const_cast<LPTSTR>(u"乙委托");
    // The accepted cases change the text, so it is put back before the next round.
    SendMessage(list, LVM_SETITEMTEXT, 1, reinterpret_cast<LPARAM>(&reset));
    heard.clear();
    endAnswer = c.endAnswer;
    HWND edit = Edit(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(list, LVM_GETEDITCONTROL, 0, 0)), edit);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(GetWindowTextString(edit), u"乙委托");
    // The one character replaces the whole label, as the expected texts show: the editor opens
    // with its text selected.
    Type(u"丙");
    if (c.end)
      Key(static_cast<UINT>(c.end));
    else
      SetFocus(list);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0);
    EXPECT_EQ(heard, (std::vector<std::pair<UINT, CString>>{{LVN_BEGINLABELEDITW, u"乙委托"},
                                                            {LVN_ENDLABELEDITW, c.heardAtEnd}}));
    EXPECT_EQ(Text(1), c.textAfter);
  }
}

// Three refusals come first: a list without LVS_EDITLABELS, a parent that forbids the edit, and an
// index that does not exist.
TEST_F(ListViewEditTest, EditsNeedTheStyleAndTheParentsConsent) {
  Make(LVS_ICON);
  EXPECT_EQ(Edit(0), nullptr);
  // Make overwrites the handle, so the first list has to be destroyed before the second is made.
  DestroyWindow(list);
  Make(LVS_ICON | LVS_EDITLABELS);
  beginAnswer = TRUE;
  EXPECT_EQ(Edit(1), nullptr);
  EXPECT_EQ(Edit(5), nullptr);
  beginAnswer = FALSE;
  ASSERT_NE(Edit(1), nullptr);
  // Deleting the item drops its edit without asking.
  heard.clear();
  // The edit of item 1 is still open here. It goes with its item, and not even the end
  // notification is sent.
  SendMessage(list, LVM_DELETEITEM, 1, 0);
  EXPECT_EQ(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0);
  EXPECT_TRUE(heard.empty());
}

TEST_F(ListViewEditTest, ItemsKeepTheirImageAndTheListItsImageLists) {
  Make(LVS_ICON);
  LVITEM item;
  item.mask = LVIF_IMAGE;
  item.iItem = 0;
  ASSERT_TRUE(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(item.iImage, 3);
  HIMAGELIST large = ImageList_Create(32, 32, ILC_COLOR32, 1, 1);
  HIMAGELIST small = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  // Setting returns the previous list, and there was none yet.
  EXPECT_EQ(SendMessage(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(large)), 0);
  SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small));
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessage(list, LVM_GETIMAGELIST, LVSIL_NORMAL, 0)), large);
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessage(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0)), small);
  DestroyWindow(list);
  // TearDown destroys this handle again; clearing it keeps the destroyed one from being used.
  list = nullptr;
  // The lists belong to whoever set them.
  EXPECT_EQ(ImageList_GetImageCount(large), 0);
  ImageList_Destroy(large);
  ImageList_Destroy(small);
}

}  // namespace
}  // namespace guitest
