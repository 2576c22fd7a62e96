#pragma once
// The intraday-history queries of the stand-in (t=4), answered from the files
// of its data folder (IntradayFiles) as plain update packets:
//   st=0&code=C          the index of C's dates
//   st=2&code=C&date=D   the .deal file of C on D
//   st=1&code=C&date=D   the .hr5 file
//   st=4&code=C&date=D   the .mik file
// A missing file or another st is answered 404, a query without st or with a
// bad number 400; parameter names count in any case.
//
// Faults, one per query type, are played on purpose until cleared or for a
// number of queries. Thread-safe.
#include <string>

#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

inline constexpr int kIntradayServiceType = 4;

// The query types, by their st value.
enum class IntradayQuery { kIndex = 0, kDaySnapshot = 1, kDeals = 2, kMinutes = 4 };

enum class IntradayFault {
  kNone,
  kZipped,    // the file comes zipped (flags 0x20), which the client cannot take
  kNotFound,  // status 404
  kNoAnswer,  // the connection closes without an answer
};

class IntradayService {
 public:
  explicit IntradayService(const std::string& dataFolder);

  ScriptedAnswer Answer(const Query& query);

  // The fault for the next `times` queries of the type (0: until cleared).
  void SetFault(IntradayQuery query, IntradayFault fault, int times = 0);
  void Clear();

 private:
  friend bool ControlIntraday(const Query&, IntradayService&, std::string&);

  const std::string m_folder;
  FaultSwitches<IntradayFault> m_faults;
};

// Sets the service from the query of a control request (POST
// /_control/intraday): "st=2&fault=zip&times=1", "clear=1". Fault names:
// none, zip, 404, drop. False, with the reason, for anything else.
bool ControlIntraday(const Query& query, IntradayService& service, std::string& error);

}  // namespace Qn::Services
