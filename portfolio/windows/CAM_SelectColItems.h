#pragma once
// The column chooser ("显示设置"): one check-list row per column group, ticked
// when its columns are shown, with buttons that tick, move and reset rows.
// It works on copies of a grid's hidden columns and column order and gives
// both back rebuilt from the rows on OK; it stores nothing itself.
//
//   std::vector<int> hidden = adapter.GetHiddenCols(), order = adapter.GetColOrder();
//   if (SelectColumnItems(groups, hidden, order, this) == IDOK) Apply(hidden, order);
#include <array>
#include <vector>

#include "platform/mfc/CButton.h"
#include "portfolio/windows/AMList.h"
#include "portfolio/windows/CAM_ColGroupSet.h"
#include "widgets/controls/DialogWithoutResource.h"

namespace Qn::AM::UI::DLG {

class CAM_SelectColItems : public DialogWithoutResource {
 public:
  static constexpr UINT kListId = 4097;
  static constexpr UINT kOkId = 4102;
  static constexpr UINT kCancelId = 4104;
  static constexpr UINT kSelectAllId = 4105;
  static constexpr UINT kClearAllId = 4128;
  static constexpr UINT kUpId = 4129;
  static constexpr UINT kDownId = 4130;
  static constexpr UINT kTopId = 4131;
  static constexpr UINT kBottomId = 4132;
  static constexpr UINT kDefaultId = 4133;
  // Never listed, always hidden, always kept in the order.
  static constexpr int kReservedColumn = 2;

  // The group set must outlive the dialog.
  CAM_SelectColItems(const CAM_ColGroupSet* groups, std::vector<int> hidden, std::vector<int> order);
  ~CAM_SelectColItems() override;

  const std::vector<int>& GetHidden() const { return m_hidden; }
  const std::vector<int>& GetOrder() const { return m_order; }

 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void _CreateControls() override;

 private:
  void PlaceControls();
  // One row per listed group in the order's sequence; reset starts from the default order.
  void FillList(bool reset);
  // Both lists again from the rows.
  void CollectLists();
  void CheckMovableRows(bool check);
  // to is an insert position; false when refused.
  bool MoveRow(int from, int to);
  void OnButton(UINT id);

  const CAM_ColGroupSet* m_groups;
  std::vector<int> m_hidden;
  std::vector<int> m_order;
  int m_fixedRows = 3;
  AMList m_list;
  std::array<CButton, 9> m_buttons;
};

// Runs the chooser modally; only on IDOK are both lists replaced.
int SelectColumnItems(const CAM_ColGroupSet& groups, std::vector<int>& hidden, std::vector<int>& order, CWnd* parent);

}  // namespace Qn::AM::UI::DLG
