// Table piece files on outside bytes. A file opens only when its head lies
// inside it, describes its length exactly and its columns fit in a record;
// every field of an open file and its key map then read within the file,
// and a few of its records read apart read as the whole file has them.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "driver/tables/IntKeyIndex.h"
#include "driver/tables/PieceFile.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

using Qn::Drive::Engine::FileSvr::PFColDef;
using Qn::Drive::Engine::FileSvr::PFDHead;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString path = WriteFuzzFile(u"piece.dat", data, size);
  if (path.IsEmpty())
    return 0;
  CQnPieceFile file;
  if (!file.Open(path.GetString())) {
    FUZZ_CHECK(file.GetRecordValue(0L, 0L).IsEmpty(), "a refused file reads a field");
    return 0;
  }
  PFDHead head;
  FUZZ_CHECK(size >= sizeof head, "a file shorter than a head opened");
  std::memcpy(&head, data, sizeof head);
  FUZZ_CHECK(head.headLength >= 24 && size_t(head.headLength) <= size && head.recordLength >= 0 &&
                 head.recordCount >= 0 && int64_t{head.headLength} + int64_t{head.recordLength} * head.recordCount ==
                     static_cast<int64_t>(size),
             "a file opened whose head does not describe its length");
  FUZZ_CHECK(24 + 4 * size_t(head.columnCount) <= size_t(head.headLength), "column definitions past the head");
  int64_t columnBytes = 0;
  for (int col = 0; col < head.columnCount; ++col) {
    PFColDef def;
    std::memcpy(&def, data + 24 + 4 * col, sizeof def);
    columnBytes += def.size;
  }
  FUZZ_CHECK(columnBytes <= head.recordLength, "columns longer than a record");

  const int rows = head.recordCount < 64 ? head.recordCount : 64;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < head.columnCount; ++col)
      FUZZ_CHECK(file.GetRecordValue(long{row}, long{col}).GetLength() < 512, "a field text past 512 units");
  FUZZ_CHECK(file.GetRecordValue(long{head.recordCount}, 0L).IsEmpty(), "a record past the end was read");

  std::map<CString, Qn::Core::tag_Pos_Info> keys;
  if (file.GetStrToPosMaps(keys)) {
    FUZZ_CHECK(head.fileKind == 1 && keys.size() <= size_t(head.recordCount), "a key map of another file");
    for (const auto& entry : keys)
      FUZZ_CHECK(entry.second.record >= 0 && entry.second.record < head.recordCount, "a key points past the file");
  } else {
    FUZZ_CHECK(keys.empty(), "a refused key map holds keys");
  }

  // The int keys, where a file has them, are the text map's keys.
  Qn::Core::IntKeyRecords records;
  if (const int parts = file.GetIntKeyRecords(records)) {
    FUZZ_CHECK(parts > 0 && parts <= int(Qn::Core::IntKeyRecord::kMaxParts), "an int key of no parts or too many");
    FUZZ_CHECK(records.size() == size_t(head.recordCount), "an int key record per file record");
    const Qn::Core::IntKeyIndex index(records, size_t(parts));
    FUZZ_CHECK(index.InTextOrder().size() == keys.size(), "int keys other than the text keys");
  } else {
    FUZZ_CHECK(records.empty(), "refused int keys hold records");
  }

  // A few records read where they lie read as the whole file has them.
  const std::vector<int32_t> wanted = {head.recordCount - 1, 0, head.recordCount, -1, head.recordCount / 2};
  std::vector<int32_t> numbers = wanted;
  CQnPieceFile some;
  FUZZ_CHECK(some.OpenRecords(path.GetString(), numbers), "a few records of an open file refused");
  for (size_t i = 0; i < wanted.size(); ++i)
    for (int col = 0; col < head.columnCount; ++col)
      FUZZ_CHECK(some.GetRecordValue(long{numbers[i]}, long{col}) == file.GetRecordValue(long{wanted[i]}, long{col}),
                 "a record read apart reads otherwise");
  return 0;
}
