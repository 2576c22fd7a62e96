/*
 * Keeps one block of record bytes per security id and serves it behind a 20-byte head, spoiled on
 * request by a fault. A query is first resolved to an id and a stored block, and only then is a
 * fault taken, so 400 and 404 replies do not use up a counted fault. The lock covers the map
 * alone; the fault switches are called outside it.
 */
#include "services/SecurityBlockService.h"

#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

constexpr size_t kSecurityBlockHeadSize = 20;

// The security id of "fid=<id>.dat".
bool ReadSecurityId(const Query& query, int32_t& id) {
  const std::string* fid = Param(query, "fid");
  constexpr std::string_view kSuffix = ".dat";
  // The size test demands at least one character before the suffix: "600.dat" leaves "600", while
  // ".dat" alone is refused.
  return fid && fid->size() > kSuffix.size() && fid->ends_with(kSuffix) &&
         ReadInteger(fid->substr(0, fid->size() - kSuffix.size()), id);
}

std::string SecurityBlock(int32_t count, const std::string& records) {
  std::string block;
  AppendLittleEndian(block, count);
  // The count fills the first 4 bytes and the resize adds 16 zeros, so the records start at offset
  // 20.
  block.resize(kSecurityBlockHeadSize, '\0');
  return block + records;
}

}  // namespace

void SecurityBlockService::SetBlock(int32_t securityId, int32_t count, std::string records) {
  const std::lock_guard guard(m_lock);
  // Replaces an earlier block of the same id. The count is not checked against the length of the
  // records.
  m_blocks[securityId] = {count, std::move(records)};
}

ScriptedAnswer SecurityBlockService::Answer(const Query& query) {
  int32_t id = 0;
  if (!ReadSecurityId(query, id))
    return StatusOnly(400);
  std::pair<int32_t, std::string> found;
  {
    const std::lock_guard guard(m_lock);
    const auto block = m_blocks.find(id);
    if (block == m_blocks.end())
      return StatusOnly(404);
    // Copied so that the body can be built after the lock is released, even if the block is
    // replaced meanwhile.
    found = block->second;
  }
  const SecurityBlockFault fault = m_faults.Take(0);
  ScriptedAnswer answer;
  if (fault == SecurityBlockFault::kEmpty)
    return answer;
  answer.body = SecurityBlock(found.first + (fault == SecurityBlockFault::kCountAbove ? 1 : 0), found.second);
  // The size test keeps the head whole: a block without records goes out unchanged under this
  // fault.
  if (fault == SecurityBlockFault::kCutShort && answer.body.size() > kSecurityBlockHeadSize)
    answer.body.pop_back();
  return answer;
}

void SecurityBlockService::SetFault(SecurityBlockFault fault, int times) { m_faults.Set(0, fault, times); }

void SecurityBlockService::Clear() {
  m_faults.Clear();
  const std::lock_guard guard(m_lock);
  m_blocks.clear();
}

bool ControlSecurityBlocks(const Query& query, SecurityBlockService& service, std::string& error) {
  static const std::pair<const char*, SecurityBlockFault> kNames[] = {
      {"none", SecurityBlockFault::kNone},
      {"count", SecurityBlockFault::kCountAbove},
      {"cut", SecurityBlockFault::kCutShort},
      {"empty", SecurityBlockFault::kEmpty},
  };
  return ControlFaults<SecurityBlockFault>(query, kNames, 0, service.m_faults, [&service] { service.Clear(); },
                                           nullptr, error);
}

}  // namespace Qn::Services
