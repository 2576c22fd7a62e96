#pragma once
// CellCommentEdit: the note window in which the grid shows and edits a cell's
// comment. A multi-line edit under a 13-pixel dark red caption band reading
// "注释" with three small boxes: close, save and a third without an action.
// Closing it posts WM_GRID_COMMENT_CLOSED to the parent (lParam its handle);
// saving sends WM_GRID_COMMENT_CHANGED with a pointer to its text, valid
// during the call. The click zones are the caption's right-most 10 pixels
// (close) and the 15 pixels from 35 to 20 pixels left of its right edge
// (save), 10 pixels high, not the drawn boxes.
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CGdiObject.h"

class CellCommentEdit : public CEdit {
  DECLARE_DYNCREATE(CellCommentEdit)

 public:
  static constexpr int kCaptionHeight = 13;
  enum Part { kNoPart = 0, kClosePart = 1, kSavePart = 2, kThirdPart = 3 };

  CellCommentEdit();
  ~CellCommentEdit() override;

  // Window coordinates; empty until the frame is first painted.
  const CRect& GetCloseBox() const { return m_closeBox; }
  const CRect& GetSaveBox() const { return m_saveBox; }
  const CRect& GetThirdBox() const { return m_thirdBox; }
  int GetHoverPart() const { return m_hoverPart; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void PaintFrame();
  void OnNcMouseMove(CPoint screen);
  void OnNcLButtonDown(CPoint screen);
  void CloseSelf();

  CRect m_closeBox;
  CRect m_saveBox;
  CRect m_thirdBox;
  int m_hoverPart = -2;
  COLORREF m_textColor = RGB(0, 0, 170);
  COLORREF m_backColor;
  CBrush m_backBrush;
  CFont* m_font;
};
