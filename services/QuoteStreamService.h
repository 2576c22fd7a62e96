#pragma once
// The real-time quote stream of the stand-in, on a path of its own
// (kQuoteStreamPath), asked with "V=<version the client holds>":
//   - V names an older published version: the difference from it to the
//     newest (full flag 0, the newest's version);
//   - V is the newest version: 200 with an empty body (nothing new);
//   - any other V: a full snapshot of the newest.
// Nothing published yet: 404; no V or a bad number: 400. Matrices are
// published from C++ (tests); faults spoil the next answers on purpose.
// Thread-safe.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "services/FaultSwitches.h"
#include "services/MatrixStreamWriter.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

inline constexpr const char* kQuoteStreamPath = "/realhq";

enum class QuoteStreamFault {
  kNone,
  kTooManyRowEnds,    // one row end more than rows
  kTagBeyondColumns,  // the first cell's tag names the column after the last
  kValuePastEnd,      // the last row ends in a 4-byte cell with one value byte
  kRowsAboveLength,   // the head's rows far above the payload length
  kLengthPastBody,    // the head's payload length above the bytes sent
  kNotFound,          // status 404
};

class QuoteStreamService {
 public:
  // Publishes the matrix as `version`, replacing one published under it.
  void Publish(int32_t version, QuoteMatrix matrix, int32_t date, int32_t time);
  ScriptedAnswer Answer(const Query& query);

  // The fault for the next `times` answers (0: until cleared).
  void SetFault(QuoteStreamFault fault, int times = 0);
  // Forgets the published matrices and the faults.
  void Clear();

 private:
  friend bool ControlQuoteStream(const Query&, QuoteStreamService&, std::string&);

  struct Published {
    QuoteMatrix matrix;
    int32_t date = 0;
    int32_t time = 0;
  };

  std::mutex m_lock;  // guards m_published
  std::map<int32_t, Published> m_published;
  FaultSwitches<QuoteStreamFault> m_faults;
};

// Sets the service from the query of a control request (POST
// /_control/quotes): "st=0&fault=rowends&times=1", "clear=1". Fault names:
// none, rowends, column, value, rows, length, 404.
bool ControlQuoteStream(const Query& query, QuoteStreamService& service, std::string& error);

}  // namespace Qn::Services
