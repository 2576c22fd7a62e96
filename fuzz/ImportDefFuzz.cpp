// An import definition file on outside bytes, read as the record import reads
// it. What is read has one of the four separators and a 0/1 fee flag, and
// written back and read again it gives the same columns.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/base/tests/TempFolder.h"
#include "portfolio/windows/import/ImportDef.h"

namespace {

const TempFolder& Folder() {
  static const TempFolder folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Qn::AM::UI::DLG;
  Folder().WriteFile("TradeImportDef.xml", std::string(reinterpret_cast<const char*>(data), size));
  CImportDef def;
  if (!LoadImportDef(Folder().Windows(u""), kTradeImportDefName, def)) return 0;
  FUZZ_CHECK(SeparatorIndex(def.separator) >= 0, "a separator outside the four");
  FUZZ_CHECK(def.autoCalcFee == 0 || def.autoCalcFee == 1, "a fee flag other than 0 or 1");
  FUZZ_CHECK(SaveImportDef(u"Again", Folder().Windows(u""), def) == 1, "a definition that was read cannot be written");
  CImportDef again;
  FUZZ_CHECK(LoadImportDef(Folder().Windows(u""), u"Again", again) == 1, "a written definition does not read back");
  FUZZ_CHECK(again.separator == def.separator && again.autoCalcFee == def.autoCalcFee, "the header changed");
  FUZZ_CHECK(again.items.size() == def.items.size(), "columns lost or gained");
  for (size_t i = 0; i < def.items.size(); ++i)
    FUZZ_CHECK(again.items[i].role == def.items[i].role && again.items[i].dataType == def.items[i].dataType,
               "a column's role or data type changed");
  return 0;
}
