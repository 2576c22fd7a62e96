#pragma once
// The grid of every portfolio page: the toolkit's grid with a page kind that
// decides its right-button menu and its menu-bar entries. The menus' command
// ids are the portfolio's private messages (0x484 to 0x496); a chosen one
// goes to the grid's parent, the page's data window, as a message of that
// number.
#include "widgets/grid/GridWnd.h"

namespace Qn::AM::UI {

class CQnAMGridWnd : public GridWnd {
 public:
  // Page kinds: what the grid shows.
  static constexpr int kNoKind = 0;
  static constexpr int kCashRecords = 1;
  static constexpr int kTradeRecords = 2;
  static constexpr int kHoldings = 4;
  static constexpr int kDividendsAndRights = 6;
  static constexpr int kInterestInfo = 10;
  static constexpr int kNavAnalysis = 15;

  int GetPageKind() const { return m_pageKind; }
  // Rebuilds the menu bar when the grid has a window.
  void SetPageKind(int kind);
  // The row of the last left click or SelectRow; -1 for none.
  int GetClickedRow() const { return m_clickedRow; }
  // A negative row clears the clicked row and changes nothing else; a row
  // past the last becomes the last (-1 without an adapter). The row is
  // scrolled to the top when it is row 0 or out of view, and its cells are
  // selected.
  void SelectRow(int row);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // 0x484 to 0x496 are sent to the parent as messages with wParam and
  // lParam 0, then the CWnd handling follows.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool _OnUserCommand(unsigned id) override;
  void _AddMenuBarMenu(MenuNode* root) override;

 private:
  void OnRButtonUp(CPoint point);

  int m_pageKind = kNoKind;
  int m_clickedRow = -1;
};

}  // namespace Qn::AM::UI
