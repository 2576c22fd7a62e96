/*
 * Builds the refusal text from the ledger's left-out rows, in their given order, with the caller
 * naming each row.
 */
#include "portfolio/windows/LeftOutTradeRows.h"

namespace Qn::AM::UI::DLG {

const WCHAR* LeftOutReasonText(LC::LeftOutTradeRow::Reason reason) {
  // Any reason but kDatedAfterToday reads as unsupported by the account, so a new reason needs its
  // own case here.
  return reason == LC::LeftOutTradeRow::kDatedAfterToday ? u"的日期晚于今天" : u"不被当前账户支持";
}

CString LeftOutRowsText(const WCHAR* heading, const std::vector<LC::LeftOutTradeRow>& leftOut,
                        const std::function<CString(size_t index)>& nameOf) {
  CString text = CString(heading) + u"\r\n";
  for (const LC::LeftOutTradeRow& row : leftOut) text += nameOf(row.index) + LeftOutReasonText(row.reason) + u"\r\n";
  return text + u"您可以修改后重试！";
}

}  // namespace Qn::AM::UI::DLG
