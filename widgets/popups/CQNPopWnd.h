#pragma once
// The skinned pop-up message window: a toast that slides into a corner of
// the desktop's work area with the day's warning messages in a grid, on a
// skin bitmap or, without one, on raised and sunken edges. It keeps every
// message of the current day (the newest first, at most 51 rows), shows
// itself with one of six animations, stays for the display time and hides
// the same way; it can be dragged, and the next message then shows where it
// was left. A click posts WM_COMMAND to the notify window with the id of
// the first hot rectangle that holds the point, or the default command id.
//
// Timers: 1 a show step, 2 the display time, 3 a hide step, 4 dragging.
#include <memory>
#include <vector>

#include "driver/tables/Table_Display.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"
#include "widgets/grid/GridWnd.h"
#include "widgets/popups/WarnMessageLines.h"
#include "widgets/popups/WarnShowAdapter.h"

// How the window shows and hides (0 in a call keeps the current one).
enum POP_MODE {
  POP_MODE_AT_ONCE = 1,
  POP_MODE_FROM_LEFT = 2,
  POP_MODE_FROM_RIGHT = 3,
  POP_MODE_FROM_TOP = 4,
  POP_MODE_RISE = 5,
  POP_MODE_GROW = 6,
};

// Where the window shows in the work area (0 in a call keeps the current one).
enum POP_POSITION {
  POP_POSITION_GIVEN = 1,  // the rectangle given to On_PopWnd, or the remembered one
  POP_POSITION_TOP_LEFT = 2,
  POP_POSITION_BOTTOM_LEFT = 3,
  POP_POSITION_TOP_RIGHT = 4,
  POP_POSITION_BOTTOM_RIGHT = 5,  // 180 pixels from the right edge
  POP_POSITION_CENTRE = 6,
};

class CQNPopWnd : public CWnd {
 public:
  struct rect_cmd {
    UINT id = 0;
    CRect rect;  // client coordinates
  };

  static constexpr UINT kGridId = 4097;
  static constexpr UINT kDefaultCommand = 1847;
  static constexpr int kMaxRows = 51;
  static constexpr BYTE kAlpha = 200;
  static constexpr int kBottomRightGap = 180;
  enum Timer : UINT_PTR { kShowTimer = 1, kDisplayTimer = 2, kHideTimer = 3, kDragTimer = 4 };

  CQNPopWnd();
  ~CQNPopWnd() override;

  // A hidden pop-up of size 0 owned by parent.
  BOOL On_Create(CWnd* parent);
  // Makes the window on first use (layered at alpha 200, topmost, owned by
  // the main window), then pops the text up with the current mode and position.
  void PopMessage(const CString& text, CWnd* notify);
  // Appends text to the day's messages and shows them; see the .cpp.
  void On_PopWnd(const CString& text, int mode, int position, CRect rect);
  // Stops every timer and hides at once.
  void CloseWindow();

  // The skin: a registered bitmap resource, or a BMP file. FALSE leaves the
  // pop-up without skin (edges and the background colour instead).
  BOOL SetSkin(UINT bitmapId);
  BOOL SetSkin(LPCTSTR path);
  void SetStyle(int position, int mode) {
    m_position = position;
    m_mode = mode;
  }
  void Set_TimerElapse(UINT showStep, UINT displayTime, UINT hideStep, int step);
  void Set_TextIndent(int left, int top, int right, int bottom) { m_textIndent = CRect(left, top, right, bottom); }
  void Set_BKColor(COLORREF c) { m_bkColor = c; }
  COLORREF Get_BKColor() const { return m_bkColor; }
  void Set_TextColor(COLORREF c) { m_textColor = c; }
  COLORREF Get_TextColor() const { return m_textColor; }
  void Set_SelTextColor(COLORREF c) { m_selTextColor = c; }
  COLORREF Get_SelTextColor() const { return m_selTextColor; }
  // New plain and underlined fonts of the description (whose lfUnderline is
  // left set); they belong to the pop-up. A null font is ignored.
  void Set_Font(LOGFONT* font);
  void Set_Font(CFont* font);
  CFont* Get_Font() const { return m_font; }
  void Set_MsgText(const CString& text);
  CString Get_MsgText() const { return m_msgText; }
  void SetNotifyWnd(CWnd* notify) { m_notify = notify; }
  void Set_CommandId(UINT id) { m_defaultCommand = id; }
  void AddMouseRect(const CRect& rect, UINT id) { m_hotRects.push_back({id, rect}); }
  void ClearMouseRect() { m_hotRects.clear(); }
  // The text's extent in the DC's font, the height times (1 + its "\n"s).
  CSize Get_TextExtent(CDC* dc, const CString& text);
  // The day's rows, newest first and at most kMaxRows, as three text
  // columns: date, name, warning text. Always true.
  bool StrToTable(Qn::Core::Table_Display& table);

  // Draws the content into dc: background, then the grid over the table.
  virtual void On_Draw(CDC* dc);
  // The command id of a click at the client point: the first hot
  // rectangle's that holds it, else the default command id.
  UINT CommandAt(CPoint point) const;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

  DECLARE_MESSAGE_MAP()

  CClientDC m_screenDC{nullptr};
  CDC m_memDC;  // the drawing surface
  CBitmap m_surface;
  HGDIOBJ m_firstSurface = nullptr;  // the bitmap the drawing surface was made with
  CRect m_final;
  CRect m_current;
  CRect m_textIndent{4, 4, 4, 4};
  CFont* m_font;
  CFont* m_underlineFont;
  std::unique_ptr<CFont> m_ownFont;  // Set_Font's, when it made the fonts
  std::unique_ptr<CFont> m_ownUnderlineFont;
  COLORREF m_bkColor;
  COLORREF m_textColor;
  COLORREF m_selTextColor = RGB(0, 0, 255);
  CString m_msgText;
  WarnMessageLines m_lines;
  int m_mode = POP_MODE_RISE;
  int m_position = POP_POSITION_BOTTOM_LEFT;
  UINT m_showStep = 20;
  UINT m_displayTime = 300000;
  UINT m_hideStep = 20;
  int m_step = 10;
  UINT m_defaultCommand = kDefaultCommand;
  CWnd* m_notify = nullptr;
  HCURSOR m_hand = nullptr;
  CBitmap m_skin;
  int m_skinWidth = -1;
  int m_skinHeight = -1;
  BOOL m_skinLoaded = FALSE;
  bool m_displaying = false;
  CPoint m_dragPoint{0, 0};
  CRect m_remembered{0, 0, 0, 0};
  int m_today;
  int m_rowCount = 0;
  std::vector<rect_cmd> m_hotRects;
  std::unique_ptr<WarnShowAdapter> m_adapter;
  std::unique_ptr<GridWnd> m_grid;
  std::unique_ptr<Qn::Core::Table_Display> m_table;
  CRect m_workArea;

 private:
  BOOL TakeSkin(HBITMAP bitmap);
  void NewSurface();
  // Where a hidden window starts its show animation.
  CRect ShowStart() const;
  void ShowStep();
  void HideStep();
  void EndShow();
  // Places the window at a rectangle, shown and not activated.
  void Place(const CRect& rect, HWND after);
  // Mode 5's window: from the current top down to the final bottom.
  CRect RisingRect() const;
};
