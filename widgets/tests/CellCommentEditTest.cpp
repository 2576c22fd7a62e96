// The cell comment editor's frame: caption band, boxes, hover frames and
// the click zones that close it or save its text.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/controls/ControlMessages.h"
#include "widgets/grid/CellCommentEdit.h"
#include "widgets/grid/GridWnd.h"

namespace {

// Expected on all four sides of the frame and on the last row of the caption band.
constexpr COLORREF kFrame = RGB(170, 0, 0);

// Records what the editor tells its parent; the saved text is copied during
// the call, as its pointer is valid only then.
class NoteParent : public CWnd {
 public:
  NoteParent() {
    CreateEx(0, MenuWndBase::WindowClass(), nullptr, WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr);
  }
  int closed = 0;
  HWND closedFrom = nullptr;
  std::vector<CString> saved;

 protected:
  // Both messages are only noted and still go on to CWnd.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GRID_COMMENT_CLOSED) {
      ++closed;
      closedFrom = reinterpret_cast<HWND>(lParam);
    }
    if (message == WM_GRID_COMMENT_CHANGED) saved.push_back(*reinterpret_cast<const CString*>(lParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The editor is declared after its parent and so is destroyed before it.
class CellCommentEditTest : public ::testing::Test {
 protected:
  NoteParent parent;
  CellCommentEdit editor;

  void SetUp() override {
    ASSERT_TRUE(
        editor.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, CRect(10, 20, 130, 100), &parent, 0xFFFF));
    editor.SetWindowText(u"note");
    // The size and place stay as they are; SWP_FRAMECHANGED makes the window work out its client
    // area again, which the caption band depends on.
    editor.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    menutest::Pump();
  }
  // Turns a point counted from the window's outer corner, frame included, into the screen
  // coordinates that non-client mouse messages carry.
  CPoint Screen(int x, int y) {
    CRect r;
    editor.GetWindowRect(&r);
    return CPoint(r.left + x, r.top + y);
  }
  void NcMove(int x, int y) {
    const CPoint p = Screen(x, y);
    editor.SendMessage(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(p.x, p.y));
  }
  void NcPress(int x, int y) {
    const CPoint p = Screen(x, y);
    editor.SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(p.x, p.y));
  }
  // Probes the middle of the left side and the bottom right corner. Right and bottom are
  // exclusive, hence the - 1: for the box (107, 1, 118, 12) the pixels are (107, 6) and (117, 11).
  bool Framed(const CRect& box) {
    const Image shot = CaptureWindow(editor.m_hWnd);
    const COLORREF back = ::GetSysColor(COLOR_INFOBK);
    return shot.At(box.left, box.top + box.Height() / 2) == back && shot.At(box.right - 1, box.bottom - 1) == back;
  }
};

// The window is 120 x 80. The band takes rows 0 to 12, so the client area starts at 13, and the
// other sides lose one pixel each.
TEST_F(CellCommentEditTest, TheClientAreaLiesBelowTheCaptionBand) {
  CRect client;
  editor.GetClientRect(&client);
  editor.ClientToScreen(&client);
  CRect window;
  editor.GetWindowRect(&window);
  EXPECT_EQ(client, CRect(window.left + 1, window.top + 13, window.right - 1, window.bottom - 1));
  EXPECT_EQ(editor.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 5, window.top + 5)), HTBORDER);
  EXPECT_EQ(editor.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 5, window.top + 30)), HTCLIENT);

  // A wParam of 1 asks for the whole frame. The boxes are read after this paint: each is 11 pixels
  // square, the first ends 2 pixels before the right edge at 118, and each next one lies 15
  // further left.
  editor.SendMessage(WM_NCPAINT, 1);
  EXPECT_EQ(editor.GetCloseBox(), CRect(107, 1, 118, 12));
  EXPECT_EQ(editor.GetSaveBox(), CRect(92, 1, 103, 12));
  EXPECT_EQ(editor.GetThirdBox(), CRect(77, 1, 88, 12));
  const Image shot = CaptureWindow(editor.m_hWnd);
  const struct {
    const char* where;
    int x, y;
    COLORREF colour;
  } pixels[] = {
      {"caption corner", 0, 0, kFrame},    {"left side", 0, 50, kFrame},
      {"right side", 119, 50, kFrame},     {"bottom", 60, 79, kFrame},
      {"band's last row", 60, 12, kFrame}, {"close box cross", 110, 4, ::GetSysColor(COLOR_INFOBK)},
  };
  for (const auto& p : pixels) {
    SCOPED_TRACE(p.where);
    EXPECT_EQ(shot.At(p.x, p.y), p.colour);
  }
}

TEST_F(CellCommentEditTest, HoverFramesOneBoxAtATime) {
  editor.SendMessage(WM_NCPAINT, 1);
  // The value before the mouse has moved over the frame.
  EXPECT_EQ(editor.GetHoverPart(), -2);
  NcMove(112, 6);
  EXPECT_EQ(editor.GetHoverPart(), CellCommentEdit::kClosePart);
  EXPECT_TRUE(Framed(editor.GetCloseBox()));
  NcMove(97, 6);
  EXPECT_EQ(editor.GetHoverPart(), CellCommentEdit::kSavePart);
  EXPECT_TRUE(Framed(editor.GetSaveBox()));
  // Moving on to the next box must also wipe the frame of the one just left.
  EXPECT_FALSE(Framed(editor.GetCloseBox()));
  NcMove(40, 6);
  EXPECT_EQ(editor.GetHoverPart(), CellCommentEdit::kNoPart);
  EXPECT_FALSE(Framed(editor.GetSaveBox()));
}

// The zones are not the boxes: 90 saves although the save box starts at 92. The press alone acts,
// without a button release, and saving leaves the editor open.
TEST_F(CellCommentEditTest, TheClickZonesSaveAndClose) {
  const struct {
    const char* where;
    int x;
    int saved, closed;
  } cases[] = {
      {"left of the save zone", 84, 0, 0},
      {"the save zone", 90, 1, 0},
      {"between the zones", 105, 0, 0},
      {"the close zone", 115, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    parent.saved.clear();
    parent.closed = 0;
    // Closing only hides the editor, so each case makes sure it is visible again.
    editor.ShowWindow(SW_SHOW);
    NcPress(c.x, 5);
    menutest::Pump();
    EXPECT_EQ(static_cast<int>(parent.saved.size()), c.saved);
    EXPECT_EQ(parent.closed, c.closed);
    EXPECT_EQ(editor.IsWindowVisible() != 0, c.closed == 0);
  }
  EXPECT_EQ(parent.closedFrom, editor.m_hWnd);
  // A double click on the frame closes it too.
  editor.ShowWindow(SW_SHOW);
  // x = 40 lies on the band but on none of the boxes.
  const CPoint p = Screen(40, 5);
  editor.SendMessage(WM_NCLBUTTONDBLCLK, HTBORDER, MAKELPARAM(p.x, p.y));
  menutest::Pump();
  EXPECT_FALSE(editor.IsWindowVisible());
  // One from the last case of the table, which reset the count before its press, and one from the
  // double click.
  EXPECT_EQ(parent.closed, 2);
}

}  // namespace
