#pragma once
// The table-update queries of the stand-in (t=0), answered from the piece
// files of its data folder (TableFiles) in update packets, zipped (flags 32)
// when the query asks zip=1 and zipping is on, else plain:
//   st=0&mf=V               the PF index; an empty body when V is its version
//   st=1&mf=V               the table-update index; the same
//   st=2&tid=T&mf=V         the table index of T; the same; 404 for an
//                           unknown table
//   st=3&tid=T&fid=F&v=V&s=S the piece file F of T, always whole; 404 when
//                           missing
// Tails are sent only by scripted answers. A query without st, or with a bad
// or missing number, is answered 400; parameter names count in any case.
//
// Faults, one per query type, are played on purpose until cleared or for a
// number of queries. Thread-safe.
#include <atomic>
#include <string>

#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

inline constexpr int kTableServiceType = 0;

// The query types, by their st value.
enum class TableQuery { kPfIndex = 0, kUpdateIndex = 1, kTableIndex = 2, kPiece = 3 };

enum class TableFault {
  kNone,
  kDuplicateKey,  // an index repeats its first key with other values last; a
                  // key index file's second record repeats its first
  kHighFlags,     // packet bytes 9-11 not zero
  kAppend,        // the packet carries the append flag
  kOneByteOff,    // a piece file one byte longer than its head says
  kHeadLength,    // a piece file whose head length does not match its column count
  kEmptyTail,     // an append packet without payload
  kEmptyBody,     // status 200, no body
  kNotFound,      // status 404
  kNoAnswer,      // the connection closes without an answer
};

class TableService {
 public:
  explicit TableService(const std::string& dataFolder);

  ScriptedAnswer Answer(const Query& query);

  // The fault for the next `times` queries of the type (0: until cleared).
  void SetFault(TableQuery query, TableFault fault, int times = 0);
  void SetZip(bool zip);
  // No faults, zipping on.
  void Clear();

 private:
  friend bool ControlTables(const Query&, TableService&, std::string&);

  const std::string m_folder;
  FaultSwitches<TableFault> m_faults;
  std::atomic<bool> m_zip{true};
};

// Sets the service from the query of a control request (POST /_control/table):
// "st=3&fault=onebyte&times=1", "zip=0", "clear=1". Fault names: none,
// duplicate, flags, append, onebyte, headlength, emptytail, empty, 404, drop.
// False, with the reason, for anything else.
bool ControlTables(const Query& query, TableService& service, std::string& error);

}  // namespace Qn::Services
