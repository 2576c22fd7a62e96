// The intraday chart's series of a security and the text dump of its details.
#include <algorithm>

#include "core/table/NoValue.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/SecurityTradeDetail.h"

namespace Qn::Data {

namespace {

constexpr int kMorningOpen = 93000;

}  // namespace

bool SecurityTradeDetail::GetTradePrice(std::vector<double>& out, double& high, double& low, int step, int kind) {
  out.clear();
  if (!GetTradeDetailPointer() || !IsTrading() ||
      (!IsCustomIndexId(GetId()) && (IsFund_Open_Normal() || IsFund_QDII())))
    return false;
  high = low = 0;
  if (!GetReload() && GetVolume(false) > 0)
    GetTradeDetail(0, true, false);
  high = GetHighPrice();
  low = GetLowPrice();
  const float preClose = GetPreClosePrice();
  if (preClose > 0) {
    high = std::max<double>(high, preClose);
    low = low > 0 ? std::min<double>(low, preClose) : preClose;
  }
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  TradeDetail* detail = ReadyDetail(false);
  return detail && detail->GetTradePrice(preClose, out, step, kind);
}

bool SecurityTradeDetail::ModifyTradePrice(int kind, std::vector<double>& out, int count, int) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  TradeDetail* detail = ReadyDetail(false);
  if (!detail || detail->GetTrdaeDetailDataCount() == 0 || out.empty())
    return false;
  if (kind == 0) {
    const MorLib::Time first = detail->GetTrdaeDetailData(0)->time;
    int minutes = std::max(0, (first.GetTotalSec() - MorLib::Time(kMorningOpen).GetTotalSec()) / 60);
    if (count > 0)
      minutes %= count;
    const float preClose = GetPreClosePrice();
    out.insert(out.begin(), static_cast<size_t>(minutes), preClose);
    return true;
  }
  if (kind == 1)
    return detail->GetTrdaeDetailData(0)->time.GetInt() <= kMorningClose;
  return kind == 2;
}

bool SecurityTradeDetail::ExportTradeDetail(bool second) {
  const CString code = GetCode(true);
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  TradeDetail* detail = GetClearFlag() ? nullptr : Detail(second);
  return detail && detail->ExportTradeDetail(code);
}

}  // namespace Qn::Data
