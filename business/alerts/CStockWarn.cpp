/*
 * Reads or writes one alert record by handing its fields, in file order, to a lambda that does the
 * transfer. Both directions run over the same list, so an edit there also changes the format of
 * stored files.
 */
#include "business/alerts/CStockWarn.h"

#include "platform/base/CArchive.h"

namespace Qn::Business {

namespace {

// One order for both directions: the archive form lists the fields so.
template <class Visit>
void ForEachField(CStockWarn& w, Visit&& visit) {
  // The sizes add up to the archive form: 4 + 7 * 8 + 4 + 5 * 1 + 11 * 4 = 113 bytes.
  visit(w.m_lSecurityId);
  for (double* value : {&w.m_dHighPrice, &w.m_dLowPrice, &w.m_dChangeRate, &w.m_dVolume, &w.m_dTurnoverRate,
                        &w.m_dAmount, &w.m_dTradeCount})
    visit(*value);
  visit(w.m_lDate);
  for (bool* flag : {&w.m_bSwitch1, &w.m_bSwitch2, &w.m_bSwitch3, &w.m_bSwitch4, &w.m_bStop})
    visit(*flag);
  // Sorting these into member order would misread existing files.
  for (int32_t* value : {&w.m_nReserved1, &w.m_nReserved2, &w.m_nYear, &w.m_nMonth, &w.m_nDay, &w.m_nHour,
                         &w.m_nMinute, &w.m_nSecond, &w.m_nReserved5, &w.m_nReserved3, &w.m_nReserved4})
    visit(*value);
}

}  // namespace

void CStockWarn::Serialize(CArchive& ar) {
  if (ar.IsLoading())
    ForEachField(*this, [&ar](auto& field) { ar >> field; });
  else
    ForEachField(*this, [&ar](auto& field) { ar << field; });
}

}  // namespace Qn::Business
