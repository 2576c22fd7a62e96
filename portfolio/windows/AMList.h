#pragma once
// The column chooser's check list: the rows of the first groups (item data,
// the group index, at most the lock limit) keep their check state, so clicks
// in their squares and the space bar on them are swallowed.
#include "platform/mfc/CCheckListBox.h"

namespace Qn::AM::UI::DLG {

class AMList : public CCheckListBox {
 public:
  int GetLockLimit() const { return m_lockLimit; }
  bool IsLocked(int index) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int m_lockLimit = 3;
};

}  // namespace Qn::AM::UI::DLG
