#pragma once
// A self-contained grid window over a display table: title row, serial
// numbers, locked rows and columns, its own scroll bars, mouse and keyboard
// selection, column sizing, a column toolbar that sorts and moves columns,
// and an XML export.
#include <memory>

#include "platform/mfc/CScrollBar.h"
#include "platform/mfc/CWnd.h"
#include "widgets/grid/CQNGridPopToolbarWnd.h"
#include "widgets/grid/IGridGdiObjects.h"
#include "widgets/grid/IGridLayout.h"

class CTestGrid : public CWnd, public IGridLayout, public IGridGdiObjects {
  DECLARE_DYNAMIC(CTestGrid)

 public:
  static constexpr UINT kHScrollId = 1001;
  static constexpr UINT kVScrollId = 1002;
  // Posted to the parent on a double click: wParam row, lParam column.
  static constexpr UINT kCellDoubleClicked = 1807;
  static constexpr UINT kSortAscending = 1725, kSortDescending = 1726, kMoveLeft = 1727, kMoveRight = 1728,
                        kMoveFirst = 1729, kMoveLast = 1730, kSaveXml = 1734;

  CTestGrid();
  ~CTestGrid() override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void SetDataBuffer(Qn::Core::Table_Display* table);
  CString GetDisplayStr(int row, int col) override;
  void PostLayoutChanged() override;
  int GetTextAlign(int col) const;
  void LockData(bool lock);
  void SetSortable(bool sortable) { m_sortable = sortable; }
  // The grid as an XML document: a Row per layout row (titles first), an
  // element per data column named after its title.
  CString GetXMLString();
  CString Convert(const CString& text, UINT fromCodePage, UINT toCodePage) const;

  CQNGridPopToolbarWnd& GetToolbar() { return m_toolbar; }
  int GetToolbarCol() const { return m_toolbarCol; }
  int GetSortedCol() const { return m_sortedCol; }
  bool IsAscending() const { return m_ascending; }
  CScrollBar& GetVScrollBar() { return m_vBar; }
  CScrollBar& GetHScrollBar() { return m_hBar; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool HasColumns() const;
  void OnSize();
  void OnPaint();
  void DrawCells(CDC* dc);
  void DrawColumn(CDC* dc, int col, int left, int kind);
  void OnVScroll(int code, int pos);
  void OnHScroll(int code, int pos);
  void OnMouseWheel(int delta);
  void OnLButtonDown(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnRButtonDown(POINT point);
  void OnLButtonDblClk(POINT point);
  void OnKeyDown(UINT key);
  void OnKeyUp(UINT key);
  void OnGridCommandRange(UINT id);
  void SetSel(bool finished);
  void DrawSizeLine(int x);
  void ShowToolbarFor(int col);
  void HideToolbar();
  void SaveXml();
  void RepaintGrid();
  // The row offset of a vertical thumb position.
  int ThumbToRowOffset(int pos) const;

  CScrollBar m_hBar, m_vBar;
  CRect m_drag;  // cells: left/top start, right/bottom current
  bool m_sortable = true;
  int m_dragMode = 0;
  bool m_captured = false;
  bool m_thumbTracking = false;
  HCURSOR m_arrow, m_sizer;
  int m_sizingCol = -1;
  int m_dragStartX = 0, m_lastDragX = 0;
  bool m_extending = false;
  int m_rowExtent = 0, m_colExtent = 0;
  CQNGridPopToolbarWnd m_toolbar;
  int m_toolbarCol = -1;
  bool m_dataLocked = false;
  int m_sortedCol = -1;
  bool m_ascending = true;
};
