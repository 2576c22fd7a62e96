// The reference trade date of the NAV growth pages.
#include "business/fund/VaZero.h"
#include "business/stat/MixTradeDay.h"
#include "data/dictionary/FunctionDataManager.h"
#include "platform/mfc/AfxMessageBox.h"

namespace Qn::Business {

bool VaZero::GetReferenceTradeDate(int requested, int& date) {
  if (!GetHuShenTradeDate()) {
    AfxMessageBox(u"大盘交易日序列数据错误！", MB_OK);
    return false;
  }
  const MixTradeDay& days = *m_pMixTradeDay;
  if (requested > 0 && days.GetIndexByDate(requested) >= 0) {
    date = requested;
    return true;
  }
  // Today's NAVs are not out while today is still trading: the day before is the last complete one.
  const int32_t today =
      m_pFunctionDataManager->GetServerCurDateTime(m_pFunctionDataManager->GetBourseId_ShangHai()).GetDate().GetInt();
  const int n = days.GetTradeDayCount();
  date = days.GetDateByIndex(days.GetDateByIndex(n - 1) == today ? n - 2 : n - 1);
  return true;
}

}  // namespace Qn::Business
