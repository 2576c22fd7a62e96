/*
 * Turns a menu item or a list of ids into indicator items at the end of a caller's list, then
 * passes parameter values and the fill call on to that list. The lists belong to the callers.
 */
#include "business/indicators/IndicatorFile.h"

#include "data/dictionary/MenuItemMapData.h"

namespace Qn::Business {

// The constructor is protected, so a derived local struct is needed to make the object.
IndicatorFile* IndicatorFile::GetInstance() {
  // A function-local object: made on first use, destroyed at exit.
  static struct Instance : IndicatorFile {
  } instance;
  return &instance;
}

void IndicatorFile::SetIWAP(IndicatorWithParameterArray& list, int menuItemId) {
  std::vector<int> ids;
  if (!Data::MenuItemMapData::GetInstance()->GetIndicatorByMenuItemId(ids, menuItemId))
    return;
  SetIWAP(list, ids);
}

void IndicatorFile::SetIWAP(IndicatorWithParameterArray& list, std::vector<int>& ids) {
  for (const int id : ids)
    list.emplace_back(id);
}

void IndicatorFile::SetParameter(IndicatorWithParameterArray& list, unsigned index,
                                 std::vector<Core::VariantData>& values) {
  // An index past the end is ignored.
  if (index < list.size())
    list[index].SetParameterValue(values);
}

// The ids matter only when full is false.
void IndicatorFile::GetData(IndicatorWithParameterArray& list, std::vector<int>& ids, bool full) {
  if (full)
    list.StatFull();
  else
    list.Stat(ids);
}

}  // namespace Qn::Business
