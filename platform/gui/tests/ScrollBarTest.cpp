// The scroll bar control: its range, page and position, and the requests
// its arrows, track and thumb send to the parent.
#include "ControlTestSupport.h"

#include "platform/gui/ControlMessages.h"
#include "platform/gui/Input.h"

namespace guitest {
namespace {

using ScrollBarTest = GuiTest;

struct Bar {
  Bar()
      : parent(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300}),
        bar(CreateWindowEx(0, u"ScrollBar", u"", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 17, 200, parent, nullptr,
                           nullptr, nullptr)) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
    SendMessage(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
    Pump();
  }
  Window parent;
  HWND bar;
};

// The WM_VSCROLL requests as (code, position).
std::vector<std::pair<WORD, WORD>> Requests() {
  std::vector<std::pair<WORD, WORD>> requests;
  for (const auto& r : Only({WM_VSCROLL})) requests.emplace_back(LOWORD(r.wParam), HIWORD(r.wParam));
  return requests;
}

void Mouse(UINT message, int y) {
  InjectMouse(message, {8, y});
  Pump();
}

TEST_F(ScrollBarTest, ClicksAskTheParentToScroll) {
  Bar b;
  const struct {
    int pos;
    int y;
    WORD code;
  } cases[] = {{0, 5, SB_LINEUP}, {0, 195, SB_LINEDOWN}, {0, 100, SB_PAGEDOWN}, {91, 50, SB_PAGEUP}};
  for (const auto& c : cases) {
    SendMessage(b.bar, SBM_SETPOS, static_cast<WPARAM>(c.pos), TRUE);
    Log().clear();
    Mouse(WM_LBUTTONDOWN, c.y);
    Mouse(WM_LBUTTONUP, c.y);
    EXPECT_EQ(Requests(), (std::vector<std::pair<WORD, WORD>>{{c.code, 0}, {SB_ENDSCROLL, 0}})) << c.y;
    EXPECT_EQ(SendMessage(b.bar, SBM_GETPOS, 0, 0), c.pos);  // the parent moves it
  }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracks) {
  Bar b;
  Log().clear();
  Mouse(WM_LBUTTONDOWN, 20);
  Mouse(WM_MOUSEMOVE, 95);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
  SendMessage(b.bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.nTrackPos, 46);
  Mouse(WM_LBUTTONUP, 95);
  EXPECT_EQ(Requests(), (std::vector<std::pair<WORD, WORD>>{{SB_THUMBTRACK, 46}, {SB_THUMBPOSITION, 46},
                                                             {SB_ENDSCROLL, 0}}));
}

TEST_F(ScrollBarTest, PositionStaysInTheRangeLessThePage) {
  Bar b;
  const struct {
    int set;
    int got;
  } cases[] = {{-5, 0}, {50, 50}, {91, 91}, {200, 91}};
  for (const auto& c : cases) {
    SendMessage(b.bar, SBM_SETPOS, static_cast<WPARAM>(c.set), FALSE);
    EXPECT_EQ(SendMessage(b.bar, SBM_GETPOS, 0, 0), c.got) << c.set;
  }
  SendMessage(b.bar, SBM_SETRANGE, 0, 20);
  EXPECT_EQ(SendMessage(b.bar, SBM_GETPOS, 0, 0), 11);
  int lo = -1;
  int hi = -1;
  SendMessage(b.bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 20);
}

}  // namespace
}  // namespace guitest
