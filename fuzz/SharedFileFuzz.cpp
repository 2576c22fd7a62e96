// Shared files of blocks {security id, n, records} on outside bytes: every
// block handed on lies inside the file and holds n whole records, the blocks
// come in file order without overlap, and a file is handed on whole or not at
// all.
#include <cstdint>
#include <vector>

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

struct Checker : Qn::Data::SecurityBlockReceiver {
  void ReceiveBlock(int32_t, Qn::Data::tag_DataFile_type kind, unsigned char* records, int32_t count,
                    int32_t bytes) override {
    FUZZ_CHECK(kind == 11 && count > 0 && static_cast<int64_t>(count) * static_cast<int64_t>(sizeof(Record)) == bytes,
               "a block's size");
    FUZZ_CHECK(end == nullptr || records >= end + 8, "blocks out of order or overlapping");
    end = records + bytes;
    blocks.push_back({records, end});
  }
  const unsigned char* end = nullptr;
  std::vector<std::pair<const unsigned char*, const unsigned char*>> blocks;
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
  Checker checker;
  Qn::Data::SetSecurityBlockReceiver(&checker);
  Qn::Data::DataFileDivid<blk_QnExFile_FileHead, Record> divid;
  const bool walked = divid.Parse2Security(path, size % 3 != 0);
  Qn::Data::SetSecurityBlockReceiver(nullptr);
  FUZZ_CHECK(walked || checker.blocks.empty(), "blocks handed on from a file that was not read");
  size_t handed = 0;
  for (const auto& [begin, end] : checker.blocks)
    handed += static_cast<size_t>(end - begin) + 8;
  FUZZ_CHECK(handed <= size, "more bytes handed on than the file holds");
  const size_t head = size % 3 != 0 ? sizeof(blk_QnExFile_FileHead) : 0;
  FUZZ_CHECK(!walked || handed + head == size, "a file handed on in part");
  FUZZ_CHECK(divid.count == 0 && divid.records == nullptr, "the shared object kept records");
  return 0;
}
