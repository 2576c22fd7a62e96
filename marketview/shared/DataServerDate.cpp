/*
 * Reduces the Shanghai data clock's date and time to an integer date.
 */
#include "marketview/shared/DataServerDate.h"

#include "data/dictionary/FunctionDataManager.h"

namespace Qn::MarketView {

int32_t DataServerDate() { return Qn::Data::FunctionDataManager().GetCurDataDateTime_ShangHai().GetDate().GetInt(); }

}  // namespace Qn::MarketView
