/*
 * Answers requests for the two record block files with a spoiled copy while a fault is set for
 * that block. No answer means that this class has nothing to say to the request. The file on disk
 * is read afresh and never changed.
 */
#include "services/RecordBlockFaults.h"

#include <filesystem>

#include "services/DemoRecordBlocks.h"
#include "services/FileStore.h"
#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

constexpr size_t kRecordBlockHeadSize = 20;

// The st of a block's file path; -1 for any other path.
int BlockSt(const std::string& path) {
  if (path == std::string("/") + kPriceLimitBlockFile)
    return kPriceLimitBlockSt;
  if (path == std::string("/") + kFundGrowthBlockFile)
    return kFundGrowthBlockSt;
  return -1;
}

// The head's record count replaced.
void SetCount(std::string& block, int32_t count) {
  std::string bytes;
  AppendLittleEndian(bytes, count);
  block.replace(0, bytes.size(), bytes);
}

int32_t CountOf(const std::string& block) {
  uint32_t count = 0;
  // The unsigned char cast stops bytes from 0x80 up from extending their sign: 2C 01 00 00 gives
  // 44 + 256 = 300. The block must hold at least four bytes.
  for (size_t i = 0; i < 4; ++i)
    count |= static_cast<uint32_t>(static_cast<unsigned char>(block[i])) << (8 * i);
  return static_cast<int32_t>(count);
}

}  // namespace

std::optional<ScriptedAnswer> RecordBlockFaults::Answer(const std::string& path) {
  const int st = BlockSt(path);
  if (st < 0)
    return std::nullopt;
  const RecordBlockFault fault = m_faults.Take(st);
  if (fault == RecordBlockFault::kNone)
    return std::nullopt;
  ScriptedAnswer answer;
  // Decided before the file is read, so it works without the file too.
  if (fault == RecordBlockFault::kEmpty)
    return answer;
  // The leading slash has to go, because joining an absolute path would replace the data folder.
  const auto block = ReadWholeFile(std::filesystem::path(m_dataFolder) / path.substr(1));
  if (!block || block->size() < kRecordBlockHeadSize)
    return std::nullopt;
  answer.body = *block;
  // Only the count changes: a head of 300 becomes 301 or 0 over the same records.
  SetCount(answer.body, fault == RecordBlockFault::kCountZero ? 0 : CountOf(answer.body) + 1);
  return answer;
}

bool ControlRecordBlocks(const Query& query, RecordBlockFaults& faults, std::string& error) {
  static const std::pair<const char*, RecordBlockFault> kNames[] = {
      {"none", RecordBlockFault::kNone},
      {"count", RecordBlockFault::kCountAbove},
      {"zero", RecordBlockFault::kCountZero},
      {"empty", RecordBlockFault::kEmpty},
  };
  return ControlFaults<RecordBlockFault>(query, kNames, kFundGrowthBlockSt, faults.m_faults,
                                         [&faults] { faults.Clear(); }, nullptr, error);
}

}  // namespace Qn::Services
