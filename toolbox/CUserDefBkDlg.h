#pragma once
// The user-defined block entry that other modules call to add securities to
// one of the user's blocks. The blocks themselves are not kept by this
// library: the entry takes the ids and does nothing.
#include <vector>

namespace Qn::UsBk {

class CUserDefBkDlg {
 public:
  // Returns at once: nothing is added and nothing is reported.
  static void QuickAddToBk(const std::vector<int>& securityIds);
};

}  // namespace Qn::UsBk
