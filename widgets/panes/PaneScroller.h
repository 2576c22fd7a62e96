#pragma once
// Lets a window show content larger than itself with its own scroll bars:
// the owner sets the content size and forwards WM_HSCROLL, WM_VSCROLL,
// WM_MOUSEWHEEL and WM_SIZE; the scroller keeps the bars' ranges, pages and
// positions in step and scrolls the window's contents (children included).
// A line is 60 pixels in both directions.
#include "platform/mfc/CScrollBar.h"
#include "platform/mfc/CWnd.h"

class PaneScroller {
 public:
  static constexpr int kLine = 60;

  // Not owned; the window outlives the scroller.
  explicit PaneScroller(CWnd* window) : m_window(window) {}

  void SetContentSize(int width, int height);
  // Fits both bars to the window's size with the bars' space included; an
  // offset is rescaled when the page changes, and the contents return to the
  // origin in a direction that no longer needs scrolling.
  void RefreshBars();
  // Line, page and thumb requests; top, bottom and end-scroll are ignored.
  void HandleHScroll(CScrollBar* bar, UINT code);
  void HandleVScroll(CScrollBar* bar, UINT code);
  // FALSE when the vertical bar has an empty range; nothing moves then.
  BOOL HandleWheel(short delta);
  // The position being dragged of SB_HORZ or SB_VERT of the window, or of
  // `control` when given (a separate scroll bar answers for SB_CTL).
  int TrackPosition(int bar, CWnd* control);
  // The client rectangle with the space of shown scroll bars added.
  static void ClientAreaWithBars(CWnd* window, RECT* out);

  int PageWidth() const { return m_pageWidth; }
  int PageHeight() const { return m_pageHeight; }
  int ContentWidth() const { return m_contentWidth; }
  int ContentHeight() const { return m_contentHeight; }
  int ScrollX() const { return m_scrollX; }
  int ScrollY() const { return m_scrollY; }

 private:
  struct Direction {
    int bar;
    int& page;
    int& content;
    int& offset;
  };
  Direction Along(int bar) {
    return bar == SB_HORZ ? Direction{SB_HORZ, m_pageWidth, m_contentWidth, m_scrollX}
                          : Direction{SB_VERT, m_pageHeight, m_contentHeight, m_scrollY};
  }
  int Fit(Direction d, int available);
  void Request(int bar, CScrollBar* control, UINT code);
  void Move(int bar, int change);

  CWnd* m_window;
  int m_pageWidth = 0;
  int m_pageHeight = 0;
  int m_contentWidth = 0;
  int m_contentHeight = 0;
  int m_scrollX = 0;
  int m_scrollY = 0;
};
