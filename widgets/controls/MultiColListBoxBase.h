#pragma once
// The skeleton of a list whose items are rows of cells in columns of given
// widths, under a header of column titles. A derived class fills the
// widths (in _ResetColWidth, called on every resize) and draws the cells
// and header cells; a click on the header names the column.
#include <vector>

#include "widgets/controls/OwnerDrawListBox.h"

class MultiColListBoxBase : public OwnerDrawListBox {
  DECLARE_DYNAMIC(MultiColListBoxBase)

 public:
  MultiColListBoxBase();

  // Asks the derived class for widths fitting the client width; repaints when it answers true.
  void ResetWidth();
  // The column whose span holds x (from 0); -1 beyond the last.
  int PtInCol(CPoint point) const;
  bool InDrawing() const { return m_inDrawing; }
  // While locked, items draw nothing.
  void LockDraw() { m_inDrawing = true; }
  void UnlockDraw() { m_inDrawing = false; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void _DrawItem(CDC* dc, const CRect& rect, int index, bool selected, bool focus) override;
  void _DrawHeader(CDC* dc, const CRect& rect) override;
  virtual bool _ResetColWidth(int) { return true; }
  virtual void _DrawCell(CDC*, const CRect&, int, int, bool, bool) {}
  virtual void _DrawHeaderCell(CDC*, const CRect&, int) {}
  virtual void _HeaderClick(int) {}

  std::vector<int> m_colWidths;
  bool m_inDrawing = false;

 private:
  // The column holding x, walking the widths from 0; -1 beyond the last.
  int ColumnAt(int x) const;
  // Whether a screen point lies in the header strip.
  bool InHeader(LPARAM screen) const;
};
