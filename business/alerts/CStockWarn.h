#pragma once
// One price alert on a security, and at the same time one hit of such an
// alert: the alert list holds the thresholds, the hit history the value seen
// and the time of the hit. Both files store the record in its archive form
// of 113 bytes (Serialize), whose trailing integers are not in member order.
#include <cstdint>

class CArchive;

namespace Qn::Business {

class CStockWarn {
 public:
  static constexpr uint32_t kArchiveSize = 113;

  CStockWarn() = default;
  CStockWarn(const CStockWarn&) = default;
  CStockWarn& operator=(const CStockWarn&) = default;
  virtual ~CStockWarn() = default;

  // Loading reads the 25 fields (a switch byte other than 0 is true) and
  // throws CArchiveException endOfFile when the archive ends first, with the
  // record then partly filled; storing writes them (a switch as 0 or 1).
  void Serialize(CArchive& ar);

  bool operator==(const CStockWarn&) const = default;

  int32_t m_lSecurityId = 0;
  double m_dHighPrice = 0;     // alert: the NAV must rise above it (0 = off); hit: the NAV seen
  double m_dLowPrice = 0;      // alert: the NAV must fall below it (0 = off); hit: the NAV seen
  double m_dChangeRate = 0;    // alert: the change in percent (0 = off); hit: the change seen
  double m_dVolume = 0;        // shown in the hit list; 0 from the checker
  double m_dTurnoverRate = 0;  // as the volume
  double m_dAmount = 0;        // as the volume
  double m_dTradeCount = 0;    // as the volume
  int32_t m_lDate = 0;         // yyyymmdd; 0 shows empty
  bool m_bSwitch1 = false;
  bool m_bSwitch2 = false;
  bool m_bSwitch3 = false;
  bool m_bSwitch4 = false;
  bool m_bStop = false;  // the checker skips the alert
  int32_t m_nReserved1 = 1;
  int32_t m_nReserved2 = 5;
  int32_t m_nReserved3 = 0;
  int32_t m_nSecond = 0;  // the hit time
  int32_t m_nMinute = 0;
  int32_t m_nHour = 0;
  int32_t m_nDay = 0;
  int32_t m_nMonth = 0;  // 1 to 12
  int32_t m_nYear = 0;   // the full year
  int32_t m_nReserved4 = 0;
  int32_t m_nReserved5 = 0;
};

}  // namespace Qn::Business
