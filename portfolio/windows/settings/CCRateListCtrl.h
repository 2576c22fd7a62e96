#pragma once
// The charge-rate page's report list: a scroll of the list first goes to its
// in-place editor, which hides, so that no editor stays over a cell that
// moved away.
#include "platform/mfc/CListCtrl.h"

namespace Qn::AM::UI::DLG {

class CEditListCtrl;

class CCRateListCtrl : public CListCtrl {
 public:
  CEditListCtrl* m_editor = nullptr;  // not owned

 protected:
  LRESULT OnScroll(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
