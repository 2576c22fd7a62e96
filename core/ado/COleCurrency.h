#pragma once
// COleCurrency: a money amount as ADO exchanges it, a 64-bit count of
// ten-thousandths, with a status.
#include <cstdint>

struct CURRENCY {
  int64_t int64 = 0;
};

class COleCurrency {
 public:
  enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

  COleCurrency() = default;
  explicit COleCurrency(CURRENCY cy) : m_cur(cy) {}
  // units + fractionalUnits / 10000.
  COleCurrency(int32_t units, int32_t fractionalUnits) { m_cur.int64 = int64_t{units} * 10000 + fractionalUnits; }

  CurrencyStatus GetStatus() const { return m_status; }
  void SetStatus(CurrencyStatus status) { m_status = status; }

  CURRENCY m_cur;
  CurrencyStatus m_status = valid;
};
