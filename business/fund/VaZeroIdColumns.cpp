// The helpers that map ids of a fund table: securities to their entity or
// company, id columns to names and codes, report ids to their three keys, and
// keyed fills of one column from another table.
#include <climits>
#include <unordered_map>

#include "business/fund/VaZero.h"
#include "business/indicators/IndicatorFile.h"
#include "data/dictionary/Collection.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// Inserts a column before `col`, or appends it when `col` is the column count.
void InsertOrAppendCol(Core::Table_Indicator& table, uint32_t col, Core::tagDataType type) {
  if (col < table.GetColCount())
    table.InsertCol(col, type, false);
  else
    table.AddCol(type, false);
}

// The row of each int key in `keyCol`, the first row of a key winning; cells
// without a value are no key.
std::unordered_map<int, uint32_t> FirstRowOfKeys(const Core::Table& table, uint32_t keyCol) {
  std::unordered_map<int, uint32_t> rows;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    // Declared inside the loop so that a row without a key does not inherit the key of the row
    // before it.
    int key = INT_MIN;
    table.GetCell(keyCol, row, key);
    if (key != INT_MIN)
      rows.emplace(key, row);
  }
  return rows;
}

}  // namespace

// Appends to out without clearing it. Ids from kFirstInstitutionId on are passed through
// unchanged; the others become the security's Security1Id for mode 1 or its institution id for
// mode 2, and are dropped for another mode. Ids without a security are skipped too, so out can be
// shorter than ids and its positions need not match. True means that ids was not empty, not that
// something was found.
bool VaZero::TransObjectToSecIns(std::vector<int> ids, std::vector<int>& out, int mode) {
  if (ids.empty())
    return false;
  for (const int id : ids) {
    if (id >= kFirstInstitutionId) {
      out.push_back(id);
      continue;
    }
    GetSecurityNow(id);
    if (!m_pSecurity)
      continue;
    if (mode == 1)
      out.push_back(m_pSecurity->GetSecurity1Id());
    else if (mode == 2)
      out.push_back(m_pSecurity->GetInstitutionId());
  }
  return true;
}

// Puts a name and a code column directly after idCol, moving the columns behind it two to the
// right. A table without columns counts as done. Rows whose id cannot be resolved keep their two
// new cells unset.
bool VaZero::IdColToNameAndCode(Core::Table_Indicator& table, int idCol, int source, int) {
  if (table.GetColCount() == 0)
    return true;
  if (idCol < 0 || static_cast<uint32_t>(idCol) >= table.GetColCount())
    return false;
  // Filled for source 2 alone; otherwise the map stays empty and the company lookup below finds
  // nothing.
  std::map<int, CString> companies;
  if (source == 2)
    GetIndexDat(27, companies);
  const uint32_t nameCol = idCol + 1;
  const uint32_t codeCol = idCol + 2;
  // The name goes in first, so the code's position exists by then: with the id in the last of 4
  // columns, 4 and then 5 each equal the column count and are appended.
  InsertOrAppendCol(table, nameCol, Core::dtype_val_string);
  InsertOrAppendCol(table, codeCol, Core::dtype_val_string);
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int id = 0;
    table.GetCell(idCol, row, id);
    if (id > kLastSecurityId) {
      std::set<int> members;
      m_pFunctionDataManager->GetItems(id, members, true, false);
      // A collection without members, or an id in the institution range, is named by itself; when
      // both lookups succeed, the collection's name and id replace the company's.
      if (members.empty() || id >= kFirstInstitutionId) {
        if (const auto company = companies.find(id); company != companies.end()) {
          table.SetCell(nameCol, row, company->second);
          table.SetCell(codeCol, row, CString(u"--"));
        }
        // The collection's own id stands in its code column.
        if (const Data::Collection* collection = m_pFunctionDataManager->GetCollection(id)) {
          table.SetCell(nameCol, row, collection->GetName());
          table.SetCell(codeCol, row, FormatString(u"%d", id));
        }
        continue;
      }
      // The smallest member id stands for the collection, as the set is ordered; the branch above
      // has already dealt with an empty set.
      id = *members.begin();
    }
    GetSecurityNow(id);
    if (!m_pSecurity)
      continue;
    table.SetCell(nameCol, row, m_pSecurity->GetSecurity1Name());
    table.SetCell(codeCol, row, m_pSecurity->GetCode(false));
  }
  return true;
}

// Copies a value from src to dst wherever the int keys match. False means that a table is empty,
// the source column does not exist or the column types differ; dst is unchanged then. True does
// not promise a match: dst rows without one keep what they had.
bool VaZero::FillColumn(Core::Table_Indicator& src, unsigned srcKeyCol, unsigned srcValueCol,
                        Core::Table_Indicator& dst, unsigned dstKeyCol, unsigned dstCol) {
  if (src.GetRowCount() == 0 || dst.GetRowCount() == 0 || srcValueCol >= src.GetColCount())
    return false;
  // A dstCol past the end asks for a new column, which is appended whatever the number: 99 on a
  // table of 5 columns fills column 5.
  if (dstCol >= dst.GetColCount()) {
    dst.AddCol(src.GetColType(srcValueCol), false);
    dstCol = dst.GetColCount() - 1;
  } else if (dst.GetColType(dstCol) != src.GetColType(srcValueCol)) {
    return false;
  }
  const auto sourceRows = FirstRowOfKeys(src, srcKeyCol);
  for (uint32_t row = 0; row < dst.GetRowCount(); ++row) {
    // FirstRowOfKeys holds no INT_MIN, so a dst row without a key matches nothing.
    int key = INT_MIN;
    dst.GetCell(dstKeyCol, row, key);
    const auto found = sourceRows.find(key);
    if (found == sourceRows.end())
      continue;
    Core::VariantData value;
    src.GetCell(srcValueCol, found->second, value);
    dst.SetCell(dstCol, row, value);
  }
  return true;
}

// Replaces the report id column by three columns holding the indicators 30901255 to 30901257 of
// that report. False has two meanings: for a bad col the table is untouched, while for an id that
// is not found the columns are in and the other rows are converted.
bool VaZero::TransReportIdToFundId(Core::Table_Indicator& table, int col) {
  static constexpr uint32_t kReportKeyCol = 2;
  static constexpr uint32_t kFirstValueCol = 3;
  if (col < 0 || static_cast<uint32_t>(col) >= table.GetColCount())
    return false;
  IndicatorWithParameterArray reports;
  std::vector<int> ids = {30901255, 30901256, 30901257};
  IndicatorFile::GetInstance()->SetIWAP(reports, ids);
  reports.StatFull();
  const Core::Table_Indicator& found = reports.GetTableIndicator();
  table.InsertCol(col, Core::dtype_int4, false);
  table.InsertCol(col, Core::dtype_int4, false);
  const auto reportRows = FirstRowOfKeys(found, kReportKeyCol);
  bool allFound = true;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int reportId = INT_MIN;
    // The two insertions moved the report id to col + 2, which is also where the third value goes;
    // it has to be read before the row is written.
    table.GetCell(col + 2, row, reportId);
    const auto report = reportRows.find(reportId);
    if (report == reportRows.end()) {
      // An unknown report gets 0 in its first column and still has its report id at col + 2.
      table.SetCell(col, row, 0);
      allFound = false;
      continue;
    }
    for (uint32_t i = 0; i < 3; ++i) {
      int value = INT_MIN;
      found.GetCell(kFirstValueCol + i, report->second, value);
      table.SetCell(col + i, row, value);
    }
  }
  return allFound;
}

}  // namespace Qn::Business
