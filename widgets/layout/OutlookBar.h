#pragma once
// OutlookBar: panels stacked in one host window, each a caption band with a
// hosted child window below it and, between open panels, a splitter. Panels
// open and close, are resized at their splitters, reordered by dragging a
// caption with Ctrl held, and one of them is current (bold caption). The bar
// owns no window: its host passes messages to WindowProc and falls back to
// its own handling when the bar does not take them (OutlookBarWnd is such a
// host). Heights are shared out automatically only in bars of one or two
// panels. Invalid panel indexes change nothing.
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/mfc/CImageList.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"

class CDC;

// Posted to the host after a resize of a bar with one open panel holding a
// window: wParam = the window's height << 16 | its width.
constexpr UINT WM_OUTLOOKBAR_SINGLE_SIZE = 1801;
// Sent to the host: panel index, new fit height.
constexpr UINT WM_OUTLOOKBAR_SET_FIT = 1157;

class OutlookBar {
 public:
  struct OutlookBarItem {
    virtual ~OutlookBarItem() = default;
    CString caption;
    HWND hwnd = nullptr;
    bool hasSplitter = false;  // open and not the last open panel
    bool closed = false;
    int height = 0;  // below the caption: window and splitter
    int top = 0;     // of the caption band
    CRect wndRect{0, 0, 0, 0};
    CRect captionRect{0, 0, 0, 0};
    CRect buttonRect{0, 0, 0, 0};
    CRect splitterRect{0, 0, 0, 0};
    int fitHeight = 200;
    int minHeight = 50;
  };
  // Hit parts.
  enum { kPartCaption = 1, kPartButton = 2, kPartSplitter = 3 };
  // Signs drawn at the right of a caption.
  enum { kSignNone = 0, kSignMinus = 1, kSignPlus = 2 };

  OutlookBar();
  virtual ~OutlookBar();
  OutlookBar(const OutlookBar&) = delete;
  OutlookBar& operator=(const OutlookBar&) = delete;

  // Both make the new panel current and lay nothing out.
  unsigned AddBar(const CString& caption);
  unsigned InsertBar(unsigned index, const CString& caption);
  // The panel's window, hidden; null for an invalid index.
  HWND DeleteBar(unsigned index);
  bool MoveBar(unsigned from, unsigned to);
  bool MoveBarUp(unsigned index);
  bool MoveBarTop(unsigned index);
  bool MoveBarDown(unsigned index);
  bool MoveBarBottom(unsigned index);
  bool SetHwnd(unsigned index, HWND hwnd);
  bool SetMinHeight(unsigned index, int height);
  bool SetFitHeight(unsigned index, int height);
  bool SetHeight(unsigned index, int height);
  bool SetHeightToFit(unsigned index);
  bool SetHeightToMin(unsigned index);
  // Moves the splitter below the panel by delta pixels.
  bool ChangeHeight(unsigned index, int delta);
  bool ExpandBar(unsigned index, bool closeOthers);
  bool CloseBar(unsigned index);
  // Flips the panel's state and tells its window (IDCANCEL opened, IDOK
  // closed); heights and places stay.
  void ToggleBar(unsigned index);
  void SetCurrent(int index);
  bool IsOpened(unsigned index) const;
  unsigned GetCount() const { return static_cast<unsigned>(m_items.size()); }
  CString GetBarCaption(unsigned index) const;
  void SetBarCaption(unsigned index, const CString& caption);

  void SetRect(const CRect& rect);
  void RecalcHeight();
  void RecalcHeight1(int height);
  void RecalcRect();
  void ResetOpenItems();
  void ResetWnd();
  // The panel index hit and its part, or -1.
  int HitTest(CPoint point, int& part) const;
  virtual void Draw(CDC* dc);
  // True when the bar handled the message.
  bool WindowProc(HWND host, UINT message, WPARAM wParam, LPARAM lParam);
  void SetParent1(HWND host);

 protected:
  static void DrawBarCaption(CDC* dc, const CRect& rect, const CString& text, int sign, bool bold);
  static void DrawButton(CDC* dc, const CRect& rect, int kind);

  CRect m_rect{0, 0, 0, 0};
  std::vector<OutlookBarItem*> m_items;      // owned
  std::vector<OutlookBarItem*> m_openItems;  // open panels in order
  OutlookBarItem* m_current = nullptr;
  HWND m_host = nullptr;
  int m_captionHeight = 24;
  int m_splitterHeight = 4;
  int m_minOpenHeight = 50;
  bool m_dragging = false;
  int m_dragKind = 0;  // 1 moving a panel, 3 resizing at a splitter
  CPoint m_dragStart{0, 0};
  int m_dragIndex = -1;
  std::unique_ptr<CImageList> m_dragImage;

 private:
  static constexpr int kDragMove = 1;
  static constexpr int kDragResize = 3;

  OutlookBarItem* Item(unsigned index) const { return index < m_items.size() ? m_items[index] : nullptr; }
  int OpenIndex(const OutlookBarItem* item) const;
  void CloseAll();
  void Relayout();
  void OnSize(HWND host);
  void OnPaint(HWND host);
  void OnMouseMove(HWND host, WPARAM keys, CPoint point);
  bool OnLButtonDown(HWND host, WPARAM keys, CPoint point);
  void OnLButtonUp(HWND host, CPoint point);
  void StartMoveDrag(HWND host, int index, CPoint point);
};

// A window hosting an OutlookBar; double clicks and right presses are not
// passed to the bar.
class OutlookBarWnd : public CWnd {
  DECLARE_DYNAMIC(OutlookBarWnd)

 public:
  OutlookBarWnd();
  ~OutlookBarWnd() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::unique_ptr<OutlookBar> m_bar;
};
