#pragma once
// The per-security record blocks of the stand-in's file service, on a path
// of their own (kSecurityBlockPath), asked by "fid=<security id>.dat": a
// 20-byte head whose first int32 is the record count (the rest 0), then the
// records of one kind. A security without a block is answered 404, a query
// without a readable fid 400. Blocks are set from C++ (tests); faults give a
// count or a length that does not match and an empty body. Thread-safe.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

inline constexpr const char* kSecurityBlockPath = "/secdata";

enum class SecurityBlockFault {
  kNone,
  kCountAbove,  // the head counts one record more than follow
  kCutShort,    // the last record lacks its last byte
  kEmpty,       // status 200 with no body
};

class SecurityBlockService {
 public:
  // The block of the security: `count` records in `records`.
  void SetBlock(int32_t securityId, int32_t count, std::string records);
  ScriptedAnswer Answer(const Query& query);
  // The fault for the next `times` answers (0: until cleared).
  void SetFault(SecurityBlockFault fault, int times = 0);
  // Forgets the blocks and the faults.
  void Clear();

 private:
  friend bool ControlSecurityBlocks(const Query&, SecurityBlockService&, std::string&);

  std::mutex m_lock;  // guards m_blocks
  std::map<int32_t, std::pair<int32_t, std::string>> m_blocks;  // count and records
  FaultSwitches<SecurityBlockFault> m_faults;
};

// Sets the service from the query of a control request (POST
// /_control/secdata): "st=0&fault=count&times=1", "clear=1". Fault names:
// none, count, cut, empty.
bool ControlSecurityBlocks(const Query& query, SecurityBlockService& service, std::string& error);

}  // namespace Qn::Services
