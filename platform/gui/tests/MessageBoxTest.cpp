// Message boxes: a test's hook answers before the backend's box; the
// backend's box gets the owner's top-level window, disabled while the box is
// up and active again after; the buttons, default and closing answer of each
// kind of box.
#include "GuiTestSupport.h"

#include "platform/gui/MessageBox.h"

namespace guitest {
namespace {

class MessageBoxTest : public GuiTest {
 protected:
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    SetBackendMessageBox(nullptr);
    GuiTest::TearDown();
  }
};

TEST_F(MessageBoxTest, TheBackendsBoxHasTheTopLevelOwnerDisabledWhileItIsUp) {
  Window main(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
  Window child(WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, main);
  Window other(WS_POPUP | WS_VISIBLE, {400, 0, 500, 100});
  HWND seenOwner = nullptr;
  bool ownerEnabled = true;
  SetBackendMessageBox([&](HWND owner, const CString& text, const CString& caption, UINT type) {
    seenOwner = owner;
    ownerEnabled = IsWindowEnabled(main) != FALSE;
    EXPECT_EQ(text, u"正文");
    EXPECT_EQ(caption, u"错误");  // a box without a caption
    EXPECT_EQ(type, MB_YESNO | MB_ICONQUESTION);
    return IDNO;
  });
  SetActiveWindow(other);
  EXPECT_EQ(MessageBox(child, u"正文", nullptr, MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(seenOwner, static_cast<HWND>(main));
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(main));

  // An owner disabled before stays disabled; no owner is none.
  EnableWindow(main, FALSE);
  MessageBox(main, u"正文", nullptr, MB_YESNO | MB_ICONQUESTION);
  EXPECT_FALSE(IsWindowEnabled(main));
  MessageBox(nullptr, u"正文", nullptr, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(seenOwner, nullptr);

  // A test's hook answers instead, and the owner is left alone.
  EnableWindow(main, TRUE);
  int hooked = 0;
  SetMessageBoxHook([&](HWND owner, const CString&, const CString&, UINT) {
    ++hooked;
    EXPECT_EQ(owner, static_cast<HWND>(child));
    EXPECT_TRUE(IsWindowEnabled(main));
    return IDYES;
  });
  seenOwner = other;
  EXPECT_EQ(MessageBox(child, u"正文", u"标题", MB_YESNO), IDYES);
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(seenOwner, static_cast<HWND>(other)) << "the backend's box was not shown";
}

TEST_F(MessageBoxTest, EachKindHasItsButtonsDefaultAndClosingAnswer) {
  const struct {
    UINT type;
    std::vector<int> buttons;
    int defaults[4];  // MB_DEFBUTTON1 to MB_DEFBUTTON4
    int closing;
  } kinds[] = {
      {MB_OK, {IDOK}, {IDOK, IDOK, IDOK, IDOK}, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, {IDOK, IDCANCEL, IDCANCEL, IDCANCEL}, IDCANCEL},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, {IDABORT, IDRETRY, IDIGNORE, IDIGNORE}, IDABORT},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, IDCANCEL, IDCANCEL}, IDCANCEL},
      {MB_YESNO, {IDYES, IDNO}, {IDYES, IDNO, IDNO, IDNO}, IDNO},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, {IDRETRY, IDCANCEL, IDCANCEL, IDCANCEL}, IDCANCEL},
      {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, {IDCANCEL, IDTRYAGAIN, IDCONTINUE, IDCONTINUE},
       IDCANCEL},
      {0x0000000E, {IDOK}, {IDOK, IDOK, IDOK, IDOK}, IDOK},  // unknown kinds are OK boxes
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.type);
    const UINT type = kind.type | MB_ICONWARNING;
    EXPECT_EQ(MessageBoxButtons(type), kind.buttons);
    for (UINT i = 0; i < 4; ++i) {
      EXPECT_EQ(MessageBoxDefaultButton(type | (i << 8)), kind.defaults[i]) << i;
      EXPECT_EQ(MessageBox(nullptr, u"?", nullptr, type | (i << 8)), kind.defaults[i]) << "no box: the default";
    }
    EXPECT_EQ(MessageBoxCloseAnswer(type), kind.closing);
  }
}

}  // namespace
}  // namespace guitest
