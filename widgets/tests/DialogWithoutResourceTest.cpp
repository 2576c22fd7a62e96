// The resource-less dialog on the headless screen: its template, the modal
// size and centring, the modeless window that Cancel hides and the next
// show reuses, the hooks that refuse OK and Cancel, styles and auto-delete.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "widgets/controls/DialogWithoutResource.h"

namespace {

using dialogtest::DialogScript;
using dialogtest::OwnerWnd;
using dialogtest::Press;

// Keeps a copy of each template it is created from, and can refuse OK and Cancel.
class ProbeDialog : public DialogWithoutResource {
 public:
  using DialogWithoutResource::DialogWithoutResource;
  std::vector<BYTE> lastTemplate;
  bool refuseOk = false;
  bool refuseCancel = false;
  int controlsMade = 0;
  int controlsDestroyed = 0;
  // Shared by all instances, and every destructor adds to it, so a test that reads it has to set
  // it to 0 first.
  static inline int deleted = 0;
  ~ProbeDialog() override { ++deleted; }

  // Copies the template before passing it on, because its memory is the caller's. The template has
  // no length field, so the size is found by walking the two strings.
  BOOL CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent, void* initData) override {
    // The header, two zero words, the caption, the point size and the face.
    const auto* bytes = reinterpret_cast<const BYTE*>(dialogTemplate);
    // The fixed header is 18 bytes, and the empty menu and class take one zero word each, which
    // puts the caption at byte 22.
    const auto* words = reinterpret_cast<const char16_t*>(bytes + 22);
    const size_t captionWords = std::char_traits<char16_t>::length(words) + 1;
    // Skips the caption with its terminator and the one word of the font size to reach the face
    // name.
    const size_t faceWords = std::char_traits<char16_t>::length(words + captionWords + 1) + 1;
    // For a caption and a face of two characters each this is 3 + 1 + 3 = 7 words, so 22 + 14 = 36
    // bytes, and the last terminator lies at offset 34.
    lastTemplate.assign(bytes, bytes + 22 + 2 * (captionWords + 1 + faceWords));
    return DialogWithoutResource::CreateIndirect(dialogTemplate, parent, initData);
  }
  bool Modaless() const { return m_modaless; }

 protected:
  // Setting the flag to true keeps the dialog open. It is written on each call, so a test can
  // change its answer while the dialog runs.
  void _BeforeOnOK(bool& cancel) override { cancel = refuseOk; }
  void _BeforeOnCancel(bool& cancel) override { cancel = refuseCancel; }
  // Runs once for each window created, so controlsMade tells a reused window from a new one. The
  // single child has the id 7, by which the font tests find it.
  void _CreateControls() override {
    ++controlsMade;
    m_child.Create(u"Static", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, 7);
  }
  void _DestroyControls() override { ++controlsDestroyed; }

 private:
  CWnd m_child;
};

class DialogWithoutResourceTest : public ::testing::Test {
 protected:
  // Declared in the fixture, so it outlives the dialogs that the tests create on the stack with it
  // as parent.
  OwnerWnd owner;
};

TEST_F(DialogWithoutResourceTest, TheTemplateCarriesTheStylesCaptionAndFontHeightWithoutControls) {
  ProbeDialog dialog(&owner);
  CRect rect(10, 10, 110, 60);
  dialog.ShowModaless(&owner, u"标题", rect, false, false);
  ASSERT_TRUE(::IsWindow(dialog.m_hWnd));
  const std::vector<BYTE>& t = dialog.lastTemplate;
  // Copies the two bytes out, so reading a word from the byte buffer does not depend on its
  // alignment or type.
  const auto word = [&t](size_t at) {
    WORD w;
    std::memcpy(&w, &t[at], 2);
    return w;
  };
  DWORD style;
  DWORD exStyle;
  std::memcpy(&style, &t[0], 4);
  std::memcpy(&exStyle, &t[4], 4);
  // WS_POPUP, WS_CAPTION and WS_SYSMENU together with DS_MODALFRAME and DS_SETFONT. DS_SETFONT
  // (0x40) has to be there for the font size and face to follow the caption. The extended style 1
  // is WS_EX_DLGMODALFRAME.
  EXPECT_EQ(style, 0x80C800C0u);
  EXPECT_EQ(exStyle, 1u);
  for (size_t at = 8; at < 22; at += 2) EXPECT_EQ(word(at), 0) << "offset " << at;  // count, position, menu, class
  EXPECT_EQ(word(22), u'标');
  EXPECT_EQ(word(24), u'题');
  EXPECT_EQ(word(26), 0);
  // The field normally holds a point size. Here it holds a negative LOGFONT height, so the word is
  // read as signed.
  EXPECT_EQ(static_cast<short>(word(28)), -12) << "the font's height, unchanged";
  EXPECT_EQ(word(30), u'宋');
  EXPECT_EQ(word(32), u'体');
  EXPECT_EQ(word(34), 0);
  // Every control has the dialog's font.
  const HFONT font = reinterpret_cast<HFONT>(::SendMessage(::GetDlgItem(dialog, 7), WM_GETFONT, 0, 0));
  LOGFONT lf{};
  ASSERT_NE(font, nullptr);
  ::GetObject(font, sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(CString(lf.lfFaceName), CString(u"宋体"));
}

TEST_F(DialogWithoutResourceTest, AModalDialogIsCentredOnItsParentAtItsSize) {
  const struct {
    const char* name;
    bool show;  // through ShowModal with the rectangle, else DoModal with the defaults
    bool clientSize;
    CSize expected;  // the window's size, or the client's with clientSize
  } cases[] = {
      {"default DoModal: a 240 x 160 window", false, false, CSize(240, 160)},
      {"ShowModal with a client size", true, true, CSize(200, 66)},
      {"ShowModal with a window size", true, false, CSize(200, 66)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeDialog dialog(&owner);
    // DoModal takes no caption, so the first row relies on this one, while ShowModal is given its
    // own.
    dialog.SetCaption(u"默认");
    CRect window;
    CRect client;
    CString caption;
    int children = -1;
    // The script runs while the modal call below is still waiting. It stores what it measures in
    // locals, because the window is gone once the call returns.
    DialogScript script({[&](HWND d) {
      window = dialogtest::WindowRect(d);
      client = dialogtest::ClientRect(d);
      caption = ::GetWindowTextString(d);
      // Gives 1 when there is a first child with no sibling after it, and 0 for none or for
      // several.
      children = ::GetWindow(d, GW_CHILD) && !::GetWindow(::GetWindow(d, GW_CHILD), GW_HWNDNEXT) ? 1 : 0;
      Press(VK_ESCAPE);
    }});
    // 200 x 66, the size that both ShowModal rows expect, once for the client area and once for
    // the whole window.
    CRect rect(700, 500, 900, 566);  // placed anywhere: the dialog is centred all the same
    const int result = c.show ? dialog.ShowModal(&owner, u"默认", rect, false, c.clientSize)
                              : static_cast<int>(dialog.DoModal());
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(c.clientSize ? client.Size() : window.Size(), c.expected);
    EXPECT_EQ(window.CenterPoint().x, owner.Centre().x);
    // Centring halves the difference of the heights, and an odd difference can put the centre one
    // pixel off.
    EXPECT_NEAR(window.CenterPoint().y, owner.Centre().y, 1);
    EXPECT_EQ(caption, CString(u"默认"));
    EXPECT_EQ(children, 1) << "only the control the derived class made";
    EXPECT_EQ(dialog.controlsDestroyed, 1);
    EXPECT_FALSE(dialog.Modaless());
  }
}

TEST_F(DialogWithoutResourceTest, TheHooksKeepAModalDialogOpen) {
  ProbeDialog dialog(&owner);
  dialog.refuseOk = true;
  dialog.refuseCancel = true;
  bool openAfterRefusals = false;
  // The first two steps are refused by the hooks, and the third runs only if the dialog survived
  // them. It lifts the refusal of OK alone, so the dialog can end with nothing but IDOK.
  DialogScript script({[](HWND) { Press(VK_RETURN); },
                       [](HWND d) { ::SendMessage(d, WM_COMMAND, IDCANCEL, 0); },
                       [&](HWND d) {
                         openAfterRefusals = ::IsWindowVisible(d) && d == dialog.m_hWnd;
                         dialog.refuseOk = false;
                         Press(VK_RETURN);
                       }});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(openAfterRefusals);
  // The object runs again after its window went.
  DialogScript again({[](HWND) { Press(VK_RETURN); }});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Two runs make two windows, and the controls are created again for each.
  EXPECT_EQ(dialog.controlsMade, 2);
}

TEST_F(DialogWithoutResourceTest, AModelessDialogIgnoresOkHidesOnCancelAndIsShownAgainByTheNextCall) {
  ProbeDialog dialog(&owner);
  CRect first(50, 60, 250, 126);
  dialog.ShowModaless(&owner, u"第一次", first, false, true);
  // Kept to prove that later calls show this same window and do not create another.
  const HWND hwnd = dialog.m_hWnd;
  ASSERT_TRUE(::IsWindowVisible(hwnd));
  EXPECT_TRUE(dialog.Modaless());
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_EQ(dialogtest::ClientRect(hwnd).Size(), CSize(200, 66));
  CRect placedClient = dialogtest::ClientRect(hwnd);
  dialog.ClientToScreen(&placedClient);
  // Sizes and position are checked in screen coordinates: the frame lies outside the requested
  // rectangle when the client size is asked for.
  EXPECT_EQ(placedClient.TopLeft(), first.TopLeft()) << "the client rectangle lies where it was asked";

  dialog.SendMessage(WM_COMMAND, IDOK);
  EXPECT_TRUE(::IsWindowVisible(hwnd)) << "OK does nothing";
  dialog.SendMessage(WM_COMMAND, IDCANCEL);
  EXPECT_FALSE(::IsWindowVisible(hwnd));

  CRect second(300, 200, 420, 280);
  dialog.ShowModaless(&owner, u"第二次", second, false, false);
  EXPECT_EQ(dialog.m_hWnd, hwnd) << "the same window";
  EXPECT_TRUE(::IsWindowVisible(hwnd));
  // Without the client flag the rectangle is the outer one, so the window has to match it exactly.
  EXPECT_EQ(dialogtest::WindowRect(hwnd), second);
  EXPECT_EQ(dialog.GetWindowTextString(), CString(u"第二次"));

  dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  EXPECT_FALSE(::IsWindowVisible(hwnd)) << "the close box hides";
  EXPECT_TRUE(::IsWindow(hwnd));

  dialog.refuseCancel = true;
  // Asks for centring, which overrides the position in the rectangle. Its size is still used.
  dialog.ShowModaless(&owner, u"第三次", second, true, false);
  EXPECT_EQ(dialogtest::WindowRect(hwnd).CenterPoint().x, owner.Centre().x) << "centred when asked";
  dialog.SendMessage(WM_COMMAND, IDCANCEL);
  EXPECT_TRUE(::IsWindowVisible(hwnd)) << "a refused Cancel leaves it shown";
  // Three calls and two hidings in between, yet the controls were made once.
  EXPECT_EQ(dialog.controlsMade, 1);
}

TEST_F(DialogWithoutResourceTest, StyleChangesReachTheNextCreationOrTheShownWindow) {
  ProbeDialog plain(&owner);
  // The first argument is taken out of the style and the second added. 0x00CC0000 covers the
  // caption, the system menu and the sizing frame, so 0x80C800C0 becomes 0x800000C0, which the
  // call returns.
  EXPECT_EQ(plain.ModfyDialogStyle(0x00CC0000, 0), 0x800000C0u);
  CRect rect(0, 0, 200, 100);
  plain.ShowModaless(&owner, u"", rect, false, false);
  EXPECT_EQ(plain.GetStyle() & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME), 0u);
  EXPECT_FALSE(plain.IsSizeable());

  plain.SetSizeable(true);
  EXPECT_NE(plain.GetStyle() & WS_THICKFRAME, 0u) << "at once on a visible dialog";
  EXPECT_TRUE(plain.IsSizeable());
  // The true asks for a client size, so the sizing frame added above does not count towards the
  // 300 x 120.
  plain.SetDialogSize(CSize(300, 120), true);
  EXPECT_EQ(dialogtest::ClientRect(plain).Size(), CSize(300, 120));

  CFont big;
  big.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"黑体");
  plain.SetDialogFont(&big);
  // Compares handles: the control has to use the caller's own font, not another one that looks the
  // same.
  EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessage(::GetDlgItem(plain, 7), WM_GETFONT, 0, 0)), HFONT(big));
  plain.SetDialogFont(nullptr);  // the default font is made again
  const HFONT again = reinterpret_cast<HFONT>(::SendMessage(::GetDlgItem(plain, 7), WM_GETFONT, 0, 0));
  LOGFONT lf{};
  ::GetObject(again, sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, -12);
}

TEST_F(DialogWithoutResourceTest, AnAutoDeleteDialogFreesItselfWithItsWindow) {
  // The dialogs of earlier tests have already added to the count.
  ProbeDialog::deleted = 0;
  auto* dialog = new ProbeDialog(&owner, true);
  CRect rect(0, 0, 100, 100);
  dialog->ShowModaless(&owner, u"", rect, false, false);
  // The handle is saved while the object still exists. Destroying the window deletes the object,
  // so the pointer must not be used after that, and the test does not delete it.
  const HWND hwnd = dialog->m_hWnd;
  ASSERT_TRUE(::IsWindow(hwnd));
  ::DestroyWindow(hwnd);
  EXPECT_EQ(ProbeDialog::deleted, 1);
}

}  // namespace
