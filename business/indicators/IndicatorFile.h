#pragma once
// The process-wide helper that fills indicator lists with the indicators the
// menu-item dictionary names for a menu item, and forwards parameter changes
// and the fill call. It holds no state.
#include <vector>

#include "business/indicators/IndicatorWithParameterArray.h"
#include "core/table/VariantData.h"

namespace Qn::Business {

class IndicatorFile {
 public:
  // Created on first use and destroyed at process exit.
  static IndicatorFile* GetInstance();
  IndicatorFile(const IndicatorFile&) {}
  IndicatorFile& operator=(const IndicatorFile&) { return *this; }
  virtual ~IndicatorFile() = default;

  // Appends the menu item's indicators in dictionary order; nothing when the
  // item or the dictionary is unknown.
  void SetIWAP(IndicatorWithParameterArray& list, int menuItemId);
  // Appends one item per id (without record for an unknown id); the list is not cleared.
  void SetIWAP(IndicatorWithParameterArray& list, std::vector<int>& ids);
  // The index must be below the item count.
  void SetParameter(IndicatorWithParameterArray& list, unsigned index, std::vector<Core::VariantData>& values);
  // StatFull with `full`, else Stat of the ids.
  void GetData(IndicatorWithParameterArray& list, std::vector<int>& ids, bool full);

 protected:
  IndicatorFile() = default;
};

}  // namespace Qn::Business
