/*
 * Defines the entry point with an empty body; the ids go unused.
 */
#include "toolbox/CUserDefBkDlg.h"

namespace Qn::UsBk {

void CUserDefBkDlg::QuickAddToBk(const std::vector<int>&) {}

}  // namespace Qn::UsBk
