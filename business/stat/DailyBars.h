#pragma once
// A security's daily bars as the statistics walk them. A history holds its
// bars in one array (a fund's NAVs as bars too), which is then read
// directly; bars that do not lie in one array (a reload came between the
// first and the last) are asked bar by bar. Either way `At` gives the bar of
// an index, and the object is valid until the thread lets go of its holds
// (platform/base/ThreadHolds.h).
#include "data/records/HisTradeRecords.h"

namespace Qn::Data {
class Security;
}

namespace Qn::Business {

class DailyBars {
 public:
  // Loads the history when needed.
  explicit DailyBars(Data::Security& security);

  int Count() const { return m_count; }
  // Bar i (0 oldest); null outside the bars. Inline: the statistics walk every bar.
  const Data::HisTradeData* At(int index) const {
    if (index < 0 || index >= m_count)
      return nullptr;
    return m_array ? m_array + index : Asked(index);
  }
  int DateAt(int index) const {
    const Data::HisTradeData* bar = At(index);
    return bar ? bar->date : -1;
  }
  // The index of the latest bar on or before the date; -1 before the first.
  int LatestOnOrBefore(int date) const;

 private:
  const Data::HisTradeData* Asked(int index) const;

  Data::Security& m_security;
  const Data::HisTradeData* m_array = nullptr;  // null: asked one by one
  int m_count = 0;
};

}  // namespace Qn::Business
