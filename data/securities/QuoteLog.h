#pragma once
// What the quote classes' log lines begin with: the server date (yyyymmdd)
// and time (hhmmss) of a market.
#include <cstdint>

#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"

namespace Qn::Data {

struct ServerStamp {
  int date = 0;
  int time = 0;
};

inline ServerStamp ServerStampOf(int32_t market) {
  const MorLib::DateTime now = gpSecurityDataMem ? MorLib::DateTime(gpSecurityDataMem->GetServerCurDateTime(market))
                                                 : MorLib::DateTime::getCurrentTime();
  return {now.GetDate().GetInt(), now.GetTime().GetInt()};
}

}  // namespace Qn::Data
