// The data layer's start, end and setters as members of the status object.
#include "data/dictionary/CollectionManager.h"
#include "data/securities/DataLayer.h"
#include "data/status/DataStatus.h"

namespace Qn::Data {

bool DataStatus::_gDataInit() { return DataInit(); }
bool DataStatus::_gTradeStart() { return TradeStart(); }
bool DataStatus::_gBusinessStart() { return BusinessStart(); }
bool DataStatus::_gSecurityStart() { return SecurityStart(); }
bool DataStatus::_gDataUnInit() { return SecurityEnd(); }

bool DataStatus::_gReLoadCollection() {
  CollectionManager* collections = CollectionManager::GetInstance();
  return collections && collections->ReLoadCollection();
}

void DataStatus::_gSetResetMaxCount(int16_t count) { SetResetMaxCount(count); }
void DataStatus::_gSetResetWhenTimeout(bool on) { SetResetWhenTimeout(on); }
void DataStatus::_gSetSecurityMaxCount(long count) { SetSecurityMaxCount(count); }

}  // namespace Qn::Data
