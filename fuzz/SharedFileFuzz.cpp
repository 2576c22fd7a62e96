// Shared files of blocks {security id, n, records} on outside bytes: the
// blocks handed on are the file's own, one after another from the start, each
// with n whole records inside the file; the walk stops only at a block that
// does not fit, and a file that could be read is always answered true, and
// called whole only when the walk reached its end.
#include <cstdint>
#include <cstring>

#include "data/datafile/DataFileDivid.h"
#include "data/datafile/SecurityBlockReceiver.h"
#include "driver/engine/FileHeads.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

namespace {

#pragma pack(push, 1)
struct Record {
  static constexpr size_t kKeyOffset = 0;
  static constexpr Qn::Data::tag_DataFile_type kDividedKind{11};
  int32_t date;
  unsigned char figures[92];
};
#pragma pack(pop)

int32_t FileInt32(const uint8_t* at) {
  int32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Follows the file's blocks (`body`, the bytes after the head) as they are
// handed on; `next` is where the next block starts.
struct Checker : Qn::Data::SecurityBlockReceiver {
  Checker(const uint8_t* body, size_t length) : body(body), length(length) {}
  void ReceiveBlock(int32_t securityId, Qn::Data::tag_DataFile_type kind, unsigned char* records, int32_t count,
                    int32_t bytes) override {
    FUZZ_CHECK(kind == 11 && count > 0 && static_cast<int64_t>(count) * static_cast<int64_t>(sizeof(Record)) == bytes,
               "a block's size");
    FUZZ_CHECK(length - next >= 8 && length - next - 8 >= static_cast<size_t>(bytes), "a block past the end");
    FUZZ_CHECK(FileInt32(body + next) == securityId && FileInt32(body + next + 4) == count &&
                   std::memcmp(body + next + 8, records, static_cast<size_t>(bytes)) == 0,
               "a block that is not the file's next one");
    next += 8 + static_cast<size_t>(bytes);
    ++blocks;
  }
  const uint8_t* body;
  size_t length;
  size_t next = 0;
  int blocks = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString path = WriteFuzzFile(u"shared.dat", data, size);
  if (path.IsEmpty())
    return 0;
  const size_t head = size % 3 != 0 ? sizeof(blk_QnExFile_FileHead) : 0;
  const size_t length = size > head ? size - head : 0;
  Checker checker(data + head, length);
  Qn::Data::SetSecurityBlockReceiver(&checker);
  Qn::Data::DataFileDivid<blk_QnExFile_FileHead, Record> divid;
  const bool walked = divid.Parse2Security(path, head != 0);
  Qn::Data::SetSecurityBlockReceiver(nullptr);
  FUZZ_CHECK(walked == (length > 0), "a file answered other than by whether it could be read");
  FUZZ_CHECK(walked || checker.blocks == 0, "blocks handed on from a file that was not read");
  // Where the walk stopped, the block does not fit: too short for its id and
  // count, a count below 1, or records past the end.
  const size_t rest = length - checker.next;
  if (rest > 0) {
    const bool fits = rest > 8 && FileInt32(data + head + checker.next + 4) > 0 &&
                      int64_t{FileInt32(data + head + checker.next + 4)} * int64_t{sizeof(Record)} <=
                          static_cast<int64_t>(rest - 8);
    FUZZ_CHECK(!fits, "a block that fits left behind");
  }
  FUZZ_CHECK(divid.IsWhole() == (walked && rest == 0), "a walk called whole that did not reach the end, or the reverse");
  FUZZ_CHECK(divid.count == 0 && divid.records == nullptr, "the shared object kept records");
  return 0;
}
