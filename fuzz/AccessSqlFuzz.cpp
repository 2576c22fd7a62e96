// Access SQL from outside text: the translator and the recordset filters.
// A translation either fails with _com_error or gives one statement in which
// no comment can start, since "--" and "/*" stay operators. A filter shows
// some of the records, and one that fails leaves the records shown as they were.
#include <string_view>

#include "core/ado/AccessSql.h"
#include "core/ado/CADODatabase.h"
#include "core/ado/CADORecordset.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

// Whether SQLite text outside its quotes holds a comment start, or a ';'
// with more than blanks after it.
bool EndsEarlyOrComments(std::u16string_view sql) {
  char16_t quote = 0;
  for (size_t i = 0; i < sql.size(); ++i) {
    const char16_t c = sql[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == u'\'' || c == u'"') quote = c;
    const std::u16string_view rest = sql.substr(i);
    if (rest.starts_with(u"--") || rest.starts_with(u"/*")) return true;
    if (c == u';' && rest.find_first_not_of(u"; \t\r\n") != std::u16string_view::npos) return true;
  }
  return false;
}

void CheckTranslation(const CString& sql) {
  CString translated;
  try {
    translated = TranslateAccessSql(sql);
  } catch (const _com_error&) {
    return;
  }
  FUZZ_CHECK(!EndsEarlyOrComments(translated.Str()), "a translation holds a comment or a second statement");
}

// A database of four funds, made once for the process.
CADODatabase& Database() {
  static const TempFolder folder;
  static CADODatabase db;
  if (!db.IsOpen()) {
    folder.WriteFile("Fund.mdb", "");
    db.Open(u"DBQ=" + folder.Windows(u"Fund.mdb") + u";");
    db.Execute(u"Create Table t (F_ID Integer, F_NAME VarChar(20), F_NAV Float, F_DATE DateTime)");
    db.Execute(u"Insert Into t Values (1, 'Ab ', 1.5, #2009-03-01 14:05:00#)");
    db.Execute(u"Insert Into t Values (2, Null, -0.25, Null)");
    db.Execute(u"Insert Into t Values (3, 'b', Null, #2010-06-01#)");
    db.Execute(u"Insert Into t Values (4, '基金', 1e300, #1899-12-30 08:00#)");
  }
  return db;
}

CString Shown(CADORecordset& recordset) {
  recordset.MoveFirst();
  return recordset.GetString();
}

void CheckFilter(const CString& criteria) {
  CADORecordset recordset(&Database());
  FUZZ_CHECK(recordset.Open(u"Select * From t", CADORecordset::openQuery), "the records could not be read");
  const CString all = Shown(recordset);
  if (recordset.SetFilter(criteria)) {
    FUZZ_CHECK(recordset.GetRecordCount() <= 4, "a filter shows more records than there are");
  } else {
    FUZZ_CHECK(recordset.GetRecordCount() == 4 && Shown(recordset) == all, "a failed filter changed the records shown");
  }
  FUZZ_CHECK(recordset.SetFilter(CString()) && Shown(recordset) == all, "the records did not come back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString text = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckTranslation(text);
  CheckFilter(text);
  return 0;
}
