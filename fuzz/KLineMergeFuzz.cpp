// The merge of a K-line answer with the local day file, on outside bytes.
// The first byte gives the local file's bars (below 8; any other value: no
// local file), the rest is the answer. What comes out is always a day file
// that counts its bars; an appended one starts with the local bars unchanged.
#include <cstdint>
#include <cstring>
#include <string>

#include "driver/engine/KLineMerge.h"
#include "driver/engine/KLinePacket.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

using namespace Qn::Drive;

namespace {

constexpr int32_t kSecurity = 1000001;
constexpr int32_t kLocalVersion = 5;
constexpr int32_t kIndexVersion = 9;
constexpr size_t kHead = sizeof(blk_KLine_File_Header);

std::string LocalFile(int bars) {
  const blk_KLine_File_Header head{32, 0, 0, Engine::kKLineBarSize, bars, 0, 0, kLocalVersion};
  std::string file(reinterpret_cast<const char*>(&head), sizeof head);
  for (int i = 0; i < bars * Engine::kKLineBarSize; ++i)
    file += static_cast<char>(i * 31 + 7);
  return file;
}

const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const std::string localBytes = data[0] < 8 ? LocalFile(data[0]) : std::string();
  const Mem::MemSlice local(Bytes(localBytes), static_cast<unsigned>(localBytes.size()));
  const Mem::MemSlice body(data + 1, static_cast<unsigned>(size - 1));
  // The index expects two more bars than the local file holds.
  const Engine::KLineIndexEntry entry{kSecurity, kIndexVersion,
                                      static_cast<int32_t>(localBytes.size()) + 2 * Engine::kKLineBarSize};
  Mem::MemSlice merged;
  const Engine::KLineMerge result = Engine::MergeKLineAnswer(kSecurity, local, body, &entry, merged);
  FUZZ_CHECK(local.Size() == localBytes.size() &&
                 (localBytes.empty() || std::memcmp(local.DataPtr(), localBytes.data(), local.Size()) == 0),
             "the local bytes changed");
  if (result == Engine::KLineMerge::Failed) {
    FUZZ_CHECK(merged.IsEmpty(), "a failed merge gave bytes");
    return 0;
  }
  FUZZ_CHECK(Engine::IsDayFile(merged.DataPtr(), merged.Size()), "the merge is not a day file");
  Mem::MemSlice unpacked;
  FUZZ_CHECK(Engine::UnpackKLinePacket(body, unpacked), "a merged answer does not unpack");
  if (result == Engine::KLineMerge::WholeFile) {
    FUZZ_CHECK(merged.Size() == unpacked.Size() && std::memcmp(merged.DataPtr(), unpacked.DataPtr(), merged.Size()) == 0,
               "a whole file differs from the answer's data");
    return 0;
  }
  FUZZ_CHECK(!localBytes.empty(), "bars were appended to nothing");
  FUZZ_CHECK(merged.Size() == local.Size() + unpacked.Size(), "the merge is not the local file plus the bars");
  FUZZ_CHECK(std::memcmp(merged.DataPtr() + kHead, localBytes.data() + kHead, localBytes.size() - kHead) == 0,
             "the local bars changed");
  blk_KLine_File_Header head;
  std::memcpy(&head, merged.DataPtr(), sizeof head);
  const int32_t expected = merged.Size() == static_cast<unsigned>(entry.size) ? kIndexVersion : kLocalVersion;
  FUZZ_CHECK(head.version == expected, "the version is not the index's exactly when the size is");
  return 0;
}
