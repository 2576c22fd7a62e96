#pragma once
// The texts that tell the user which trade rows the ledger would not record
// and why (the rows OrganizeTradeEvents leaves out). The dialogs refuse a
// series with such a row as a whole, so that nothing is recorded in part.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "portfolio/ledger/model/CAssetEventManager.h"

namespace Qn::AM::UI::DLG {

// The reason, written to follow the row's name ("该交易", "第3行交易记录").
const WCHAR* LeftOutReasonText(LC::LeftOutTradeRow::Reason reason);

// The heading in which the series is refused.
inline constexpr const WCHAR* kUnrecordableSeries = u"该序列中有不能记录的交易:";

// The heading and a line "<name><reason>" for each row left out, `nameOf`
// naming the row at an index, then "您可以修改后重试！".
CString LeftOutRowsText(const WCHAR* heading, const std::vector<LC::LeftOutTradeRow>& leftOut,
                        const std::function<CString(size_t index)>& nameOf);

}  // namespace Qn::AM::UI::DLG
