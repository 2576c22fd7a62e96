// A line of record import text on outside bytes, read by the built-in
// definitions and two custom ones over fixed lookup tables. The first byte
// picks the definition, the rest is the line in UTF-8. A line that is taken
// leaves a row the import's checks can rely on: a date is absent (0) or a
// day of the calendar, a time a moment of a day.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/windows/import/ImportLines.h"

namespace {

using namespace Qn::AM::UI::DLG;

bool IsDateAndTimeOfADay(int date, int time) {
  return (date == 0 || Qn::AM::IsCalendarDate(date)) && Qn::AM::IsClockTime(time);
}

const ImportLookupTables& Tables() {
  static const ImportLookupTables tables = [] {
    ImportLookupTables made;
    made.fullCodes = {{u"000001.SZ", 1000004}, {u"600000.SH", 1000001}};
    made.names = {{u"平安银行", 1000004}};
    made.listedFunds = {{u"184001", 2000009}, {u"510050", 2000008}};
    made.openFunds = {{u"000011", 2000001}, {u"510050", 2000008}};
    return made;
  }();
  return tables;
}

CImportDef Custom(bool suffixed) {
  CImportDef def;
  def.separator = suffixed ? u"," : u" ";
  def.items = {{kRoleDate, kTypeInteger, u"20080101"}, {kRoleTime, kTypeInteger, u"90359"},
               {kRoleType, kTypeInteger, u"0/1"},      {suffixed ? kRoleCode : kRoleName, kTypeText,
                                                        suffixed ? u"0000001.SZ" : u"深发展A"},
               {kRolePrice, kTypeFloat, u""},          {kRoleVolume, kTypeFloat, u""}};
  return def;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const CString line = FromUtf8(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const int choice = data[0] % 5;
  if (choice == kImportCash) {
    Qn::AM::CCashEntry entry;
    if (!ParseCashLine(line, BuiltInImportDef(kImportCash), entry)) return 0;
    FUZZ_CHECK((entry.type == 0 || entry.type == 1) && entry.amount >= 0, "a cash entry of no type or a negative sum");
    FUZZ_CHECK(IsDateAndTimeOfADay(entry.date, entry.time), "a cash entry dated on no day or at no moment");
    return 0;
  }
  const CImportDef def = choice <= kImportCombo ? BuiltInImportDef(choice) : Custom(choice == 3);
  const int kind = choice == kImportCombo ? kImportCombo : kImportTrade;
  Qn::AM::GL::CTradeTabRow row;
  if (!ParseTradeLine(line, def, kind, Tables(), row)) return 0;
  FUZZ_CHECK(row.kind >= 0 && row.kind <= 5, "a trade kind outside 0 to 5");
  FUZZ_CHECK(row.securityId > 0, "a row without a security");
  FUZZ_CHECK(row.price >= 0 && row.volume >= 0 && row.charge >= 0, "a negative number");
  FUZZ_CHECK(IsDateAndTimeOfADay(row.date, row.time), "a row dated on no day or at no moment");
  return 0;
}
