// The benchmark interest table and the reference lists on outside bytes,
// read as the ex-files the data engine names: a 20-byte head, then 70-byte
// rates, 8-byte {id, value} records or 4-byte fund ids. Every answer stays
// inside the records that arrived.
#include <cstdint>
#include <cstring>
#include <string>

#include "data/dictionary/BasicInterest.h"
#include "data/dictionary/ReferenceMaps.h"
#include "driver/engine/ExFileSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/io/Directory.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

using Qn::Data::BasicInterest;

namespace {

// The engine's ex-file service has no address and no index, so it answers the copy on disk.
void WriteExFile(int32_t kind, int32_t id, const std::string& content) {
  StartDriverForFuzzing().WriteFile("QnExFile/" + std::to_string(kind) + "/" + std::to_string(id) + ".dat", content);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CString root = StartDriverForFuzzing().Windows(u"QnExFile\\");
  Qn::Drive::IO::Directory::FormatPath(root);
  Qn::Drive::Engine::SysConfig::GetInstance()->SetAt(Qn::Drive::Engine::SysConfig::ExFileRoot, root.GetString());
  // The service takes the root; without an address it fetches nothing.
  Qn::Drive::Engine::FileSvr::ExFileSvr::GetInstance().Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  WriteExFile(BasicInterest::kFileKind, BasicInterest::kFileId, content);
  WriteExFile(Qn::Data::SecurityExtentInfo::kFileKind, Qn::Data::SecurityExtentInfo::kFileId, content);
  WriteExFile(Qn::Data::CurrencyFundTypeMap::kFileKind, Qn::Data::CurrencyFundTypeMap::kFileId, content);

  BasicInterest* table = BasicInterest::GetInstance();
  table->Clear();
  const int records = size > 20 ? static_cast<int>((size - 20) / 70) : 0;
  FUZZ_CHECK(table->Load() == (records > 0), "a load that does not match the whole records");
  FUZZ_CHECK(table->GetInCount() + table->GetOutCount() + table->GetBasicCount() <= records, "more rates than records");
  bool inSeries = true;  // until a record of another type
  for (int index = 0; index < records && index < 64; ++index) {
    const Qn::Data::BasicInterestData* record = table->GetDataByIndex(index);
    FUZZ_CHECK(record, "a record inside the file is missing");
    const int32_t type = record->type;
    inSeries = inSeries && type >= 1 && type <= 3;
    for (int asked = 0; asked <= 4; ++asked) {
      const int found = table->GetIndexByDate(record->startDate, record->code, asked);
      FUZZ_CHECK(found >= -1 && found < records, "an index outside the records");
      FUZZ_CHECK(found >= 0 || !inSeries || asked != type, "a record's own rate not found");
    }
  }
  FUZZ_CHECK(!table->GetInByIndex(table->GetInCount()) && !table->GetDataByIndex(records), "a record past the end");

  Qn::Data::SecurityExtentInfo* extents = Qn::Data::SecurityExtentInfo::GetInstance();
  extents->Load();
  Qn::Data::CurrencyFundTypeMap* funds = Qn::Data::CurrencyFundTypeMap::GetInstance();
  funds->Load();
  for (size_t at = 20; at + 4 <= size && at < 20 + 64 * 8; at += 4) {
    int32_t id;
    std::memcpy(&id, data + at, sizeof id);
    uint32_t flags = 0;
    FUZZ_CHECK(extents->_GetExtentData(id, flags) || extents->TestFlag(id, flags), "an unlisted id lacks data");
    funds->IsFundNetValue(id);
  }
  return 0;
}
