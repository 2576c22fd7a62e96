#pragma once
// A security's daily bars as the statistics walk them. A K-line history
// holds its bars in one array, which is then read directly; a history that
// makes each bar on request (a fund's NAVs) is asked bar by bar. Either way
// `At` gives the bar of an index, and the object is valid while the
// security's history stays loaded.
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
  // Bar i (0 oldest); null outside the bars. A bar asked one by one stays
  // valid only until the next request. Inline: the statistics walk every bar.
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
