/*
 * Lays out a table with three key columns, then parameter columns, then one column per indicator,
 * and has the data layer fill it. Parameter columns come first because each indicator column names
 * the columns it depends on by their index. Stat makes one row per security and gives each item
 * its own parameter columns, while StatFull adds no rows and lets the items share the columns of
 * the first. The display table is attached to the trailing columns.
 */
#include "business/indicators/IndicatorWithParameterArray.h"

#include <set>

#include "core/ui/HourglassWnd.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

constexpr const char16_t* kBusyText = u"正在统计...";

// Packs the first and last parameter column into one number: 3 to 5 gives 0x50003. Zero can stand
// for no parameter columns, since these begin after the key columns.
uint32_t MakeRange(uint32_t first, uint32_t last) { return (last << 16) | first; }
uint32_t FirstOf(uint32_t range) { return range & 0xFFFF; }
uint32_t LastOf(uint32_t range) { return range >> 16; }

// The busy window for the length of a fill.
class Busy {
 public:
  Busy() { m_wnd.Show(kBusyText); }
  // Hiding in the destructor closes the window on every way out of a fill.
  ~Busy() { m_wnd.Hide(); }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  Core::HourglassWnd m_wnd;
};

}  // namespace

// A collection id of 0 selects the default collection. The set makes the ids unique and ascending.
void IndicatorWithParameterArray::Stat(int collectionId) {
  std::set<int> items;
  m_business.GetFunctionDataManager()->GetItemsFromSecurity(collectionId != 0 ? collectionId : kDefaultCollection,
                                                            items);
  std::vector<int> ids(items.begin(), items.end());
  Stat(ids);
}

void IndicatorWithParameterArray::StartTables() {
  m_tableIndicator.Clear();
  m_tableDisplay.Clear();
  for (uint32_t i = 0; i < kKeyColumns; ++i)
    m_tableIndicator.AddCol(Core::dtype_int4, false);
}

void IndicatorWithParameterArray::Stat(std::vector<int>& securityIds) {
  const Busy busy;
  StartTables();
  // Rows must exist before the parameter columns are added, because those write cells at once. An
  // empty list still gets one row, which holds the parameter values.
  m_tableIndicator.AddRow(securityIds.empty() ? 1 : static_cast<uint32_t>(securityIds.size()));
  for (uint32_t row = 0; row < securityIds.size(); ++row) {
    // A security that is not found keeps its row without keys, so row numbers still match the id
    // list.
    Data::SecurityQuotation* security = m_business.GetSecurityNow(securityIds[row]);
    if (!security)
      continue;
    m_tableIndicator.SetCell(0, row, security->GetId());
    m_tableIndicator.SetCell(1, row, security->GetSecurity1Id());
    m_tableIndicator.SetCell(2, row, security->GetInstitutionId());
  }
  m_tableDisplay.AddRow(m_tableIndicator.GetRowCount());
  AddIndicatorColumns(AddItemParameterColumns());
  Data::LogicalBusiness().GetData(m_tableIndicator, false, nullptr);
}

void IndicatorWithParameterArray::StatFull() {
  const Busy busy;
  StartTables();
  AddIndicatorColumns(AddSharedParameterColumns());
  Data::LogicalBusiness().GetData(m_tableIndicator, true, nullptr);
}

// Makes the same columns as StatFull but asks for no data.
void IndicatorWithParameterArray::BuildTableIndicator() {
  StartTables();
  AddIndicatorColumns(AddSharedParameterColumns());
}

// Returns one range per item, in item order. A report-key item followed by one with 3 parameters
// gets column 3, then columns 4 to 5.
std::vector<uint32_t> IndicatorWithParameterArray::AddItemParameterColumns() {
  std::vector<Range> ranges;
  for (const IndicatorWithParameter& item : *this) {
    const uint32_t next = m_tableIndicator.GetColCount();
    const int count = item.GetParameterCount();
    if (item.HasReportKey()) {
      ranges.push_back(MakeRange(next, next));
      m_tableIndicator.AddParameterColumn(Core::dtype_int8, false);
      // The key contains the institution, so it differs by row and is built from the id in column
      // 2.
      for (uint32_t row = 0; row < m_tableIndicator.GetRowCount(); ++row) {
        int32_t institution = 0;
        m_tableIndicator.GetCell(2, row, institution);
        m_tableIndicator.SetCell(next, row, item.GetReportKey(institution));
      }
    } else if (count <= 1) {
      ranges.push_back(0);
    } else {
      ranges.push_back(MakeRange(next, next + static_cast<uint32_t>(count) - 2));
      std::vector<Core::VariantData> values;
      item.GetParameterValueArray(values);
      // Parameter 0 is the sample, which a key column supplies. The others are the same for all
      // securities, so only row 0 is written.
      for (int i = 1; i < count; ++i) {
        const uint32_t col = m_tableIndicator.GetColCount();
        m_tableIndicator.AddParameterColumn(values[i].GetDataType(), true);
        m_tableIndicator.SetCell(col, 0, values[i]);
      }
    }
  }
  return ranges;
}

// Only the first item decides the columns, so the list should hold items of one parameter shape.
// Their values are not written here.
std::vector<uint32_t> IndicatorWithParameterArray::AddSharedParameterColumns() {
  if (empty())
    return {};
  const IndicatorWithParameter& first = front();
  if (first.HasReportKey()) {
    m_tableIndicator.AddParameterColumn(Core::dtype_int8, false);
    return std::vector<Range>(size(), MakeRange(kKeyColumns, kKeyColumns));
  }
  const int count = first.GetParameterCount();
  if (count <= 1)
    return std::vector<Range>(size(), 0);
  // Column 2 + i carries parameter i.
  for (int i = 1; i < count; ++i)
    m_tableIndicator.AddParameterColumn(static_cast<Core::tagDataType>(first.GetParameterType(i)), false);
  // With 3 parameters the range is 3 to 4, for parameters 1 and 2.
  return std::vector<Range>(size(), MakeRange(kKeyColumns, static_cast<uint32_t>(count) + 1));
}

void IndicatorWithParameterArray::AddIndicatorColumns(const std::vector<Range>& ranges) {
  for (size_t k = 0; k < size(); ++k) {
    const IndicatorWithParameter& item = (*this)[k];
    if (item.GetParameterCount() < 1)
      continue;
    const Range range = ranges[k];
    std::vector<uint32_t> parameters;
    // The report key already includes the institution, so its column is the only parameter.
    // Otherwise the key column leads: key column 1 with range 3 to 4 gives 1, 3, 4.
    if (item.HasReportKey()) {
      parameters.push_back(FirstOf(range));
    } else {
      parameters.push_back(static_cast<uint32_t>(item.GetSampleKeyColumn()));
      if (range != 0)
        for (uint32_t col = FirstOf(range); col <= LastOf(range); ++col)
          parameters.push_back(col);
    }
    m_tableIndicator.AddIndicatorColumn(static_cast<uint32_t>(item.GetId()),
                                        IndicatorWithParameter::DataType2Enum(item.GetDataType()), parameters.data(),
                                        static_cast<uint32_t>(parameters.size()));
  }
  const auto columns = m_tableIndicator.GetColCount();
  const auto shown = static_cast<uint32_t>(size());
  // Keeps the unsigned subtraction below from wrapping round.
  if (shown == 0 || shown > columns)
    return;
  // With 8 columns and 3 indicators, columns 5 to 7 are shown.
  m_tableDisplay.AttachColumn(m_tableIndicator, columns - shown, columns - 1, true);
  for (uint32_t k = 0; k < shown; ++k) {
    m_tableDisplay.EnsureDisplayInfo();
    if (k < m_tableDisplay.GetColCount())
      m_tableDisplay.SetTitle(k, (*this)[k].GetName());
  }
}

}  // namespace Qn::Business
