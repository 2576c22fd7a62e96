/*
 * Fills the dividends table from two separate queries, one for bonus records and one for rights
 * records. Reload calls FinishTable directly, which lays out the columns and then runs
 * AppendRecords once per query. AppendRecords copies the fields both results share and leaves the
 * added shares and cash to a callback. Both queries write into the same m_result, so one query's
 * records must be in m_table before the next one runs.
 */
#include "portfolio/windows/views/dividends/CQnAMWnd_FSPData.h"

#include "business/stat/StatProgress.h"
#include "core/table/NoValue.h"
#include "platform/base/NumberParse.h"
#include "portfolio/app/queries/LedgerEventQueries.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CBonusTab.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"

namespace Qn::AM::UI {

namespace dividendsdata {

using Qn::Core::FORMAT_STYLE_MONEY;
using Qn::Core::FORMAT_STYLE_PLAIN;

// The fields both tables start with, by position in their "select *".
enum Field : int { kDateField, kTypeField, kIdField, kRegisterDateField, kOldSharesField };
// The bonus table goes on with the shares and cash added, then the remark;
// the rights table's remark follows three fields the page does not show.
constexpr int kBonusSharesField = 5;
// Positions go on from the five shared fields, 0 to 4, and depend on the column order of the
// ledger tables: a field added in between would shift them.
constexpr int kBonusCashField = 6;
constexpr int kBonusRemarkField = 7;
constexpr int kRightRemarkField = 8;

// Shares below this are a dividend paid in cash only.
constexpr double kLeastShares = 0.00001;

constexpr int kMarginWidth = 8;
constexpr unsigned kProgressPeriod = 500;

}  // namespace dividendsdata

int CQnAMWnd_FSPData::OnCreate() {
  if (CQnAMNormalDataWnd::OnCreate() == -1) return -1;
  m_grid.SetPageKind(CQnAMGridWnd::kDividendsAndRights);
  return 0;
}

LRESULT CQnAMWnd_FSPData::Reload() {
  // Detached first, because FinishTable clears and refills the table the grid would otherwise
  // still be showing.
  m_grid.AssignAdapter(nullptr);
  m_grid.ModifyOpFlags(224, 0);
  FinishTable();
  // The security id is the adapter's, never the user's to show.
  m_adapter.SetHiddenCols({kSecurityIdCol});
  // Hiding the column does not remove it: the adapter still reads each row's security id from
  // there.
  m_adapter.SetSecurityCol(kSecurityIdCol);
  m_adapter.AssignTable(&m_table);
  m_grid.AssignAdapter(&m_adapter);
  m_grid.SetLockedColCount(1);
  m_grid.SetAllColFitWidth(dividendsdata::kMarginWidth);
  return 0;
}

void CQnAMWnd_FSPData::FinishTable() {
  using namespace dividendsdata;
  using Qn::Core::dtype_double;
  using Qn::Core::dtype_val_string;
  m_table.Clear();
  // The ten columns must be added in the order of the Column enum, since the cells are set by
  // those numbers; a column put in between would move the later ones.
  AddColumn(u"登记日", dtype_val_string, FORMAT_STYLE_PLAIN, -1);
  AddColumn(u"除息日", dtype_val_string, FORMAT_STYLE_PLAIN, -1);
  AddColumn(u"类型", dtype_val_string, FORMAT_STYLE_PLAIN, -1);
  AddColumn(u"内码", Qn::Core::dtype_int4, FORMAT_STYLE_PLAIN, 0);
  AddColumn(u"代码", dtype_val_string, FORMAT_STYLE_PLAIN, -1);
  AddColumn(u"名称", dtype_val_string, FORMAT_STYLE_PLAIN, -1);
  AddColumn(u"原持有量", dtype_double, FORMAT_STYLE_MONEY, 2);
  AddColumn(u"份额增加", dtype_double, FORMAT_STYLE_MONEY, 2);
  AddColumn(u"现金增加（税后）", dtype_double, FORMAT_STYLE_MONEY, 2);
  AddColumn(u"备注", dtype_val_string, FORMAT_STYLE_PLAIN, -1);

  // Amounts too small to count become empty cells rather than zeros. Added shares of 0.000005 are
  // below the limit and leave the cell empty, while 0.00001 is still shown.
  AppendRecords<OpFn::CBonusInfoQuery>(u"分红信息更新...", kBonusRemarkField, [this](uint32_t row, int record) {
    const double shares = ParseDouble(m_result.GetCell(kBonusSharesField, record).View());
    const double cash = ParseDouble(m_result.GetCell(kBonusCashField, record).View());
    m_table.SetCell(kAddedSharesCol, row, shares < kLeastShares ? Qn::Core::NOVALUE_DOUBLE : shares);
    m_table.SetCell(kAddedCashCol, row, GL::CBonusTabRow::PaysNoCash(cash) ? Qn::Core::NOVALUE_DOUBLE : cash);
  });
  // Runs second, so the rights rows follow the bonus rows. Its callback ignores the record and
  // blanks both added cells.
  AppendRecords<OpFn::CRightInfoQuery>(u"配股信息更新...", kRightRemarkField, [this](uint32_t row, int) {
    m_table.SetCell(kAddedSharesCol, row, Qn::Core::NOVALUE_DOUBLE);
    m_table.SetCell(kAddedCashCol, row, Qn::Core::NOVALUE_DOUBLE);
  });
}

template <class Query, class FillAdded>
void CQnAMWnd_FSPData::AppendRecords(const char16_t* progressText, int remarkField, FillAdded fillAdded) {
  using namespace dividendsdata;
  // Created before the query, so that the progress window's life also covers the time the query
  // takes.
  Business::StatProgress progress(progressText, Business::StatProgress::Cancel::None, true, kProgressPeriod);
  Query().Query(m_result);
  const int records = m_result.GetRowCount();
  for (int record = 0; record < records; ++record) {
    progress.Step(static_cast<size_t>(record), static_cast<size_t>(records));
    const auto field = [this, record](int index) -> const CString& { return m_result.GetCell(index, record); };
    // The count before AddRow is the new row's index. After three bonus records the first rights
    // record has record 0 but goes into row 3, which is why the callback gets both numbers.
    const uint32_t row = m_table.GetRowCount();
    m_table.AddRow(1);
    m_table.SetCell(kExDateCol, row, DatePartOf(field(kDateField)));
    m_table.SetCell(kTypeCol, row, GetEventTypeName(field(kTypeField)));
    const int securityId = ParseDecimalLong(field(kIdField).View());
    m_table.SetCell(kSecurityIdCol, row, int32_t{securityId});
    CString text;
    GetSecurityCode(securityId, text);
    m_table.SetCell(kCodeCol, row, text);
    GetSecurityName(securityId, text);
    m_table.SetCell(kNameCol, row, text);
    // The register date comes as a decimal number, so it passes through CQnAMDateTime with a time
    // of 0 to get the text form that DatePartOf cuts; the event date is already such text.
    const CQnAMDateTime registerDate(ParseDecimalLong(field(kRegisterDateField).View()), 0);
    m_table.SetCell(kRegisterDateCol, row, DatePartOf(registerDate.Format()));
    m_table.SetCell(kOldSharesCol, row, ParseDouble(field(kOldSharesField).View()));
    fillAdded(row, record);
    m_table.SetCell(kRemarkCol, row, field(remarkField));
  }
  // Reached with no records too, so the progress is also finished for an empty result.
  progress.Finish();
}

}  // namespace Qn::AM::UI
