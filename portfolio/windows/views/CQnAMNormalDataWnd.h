#pragma once
// The data window of a portfolio page: it owns a display table, the grid
// that shows it and the adapter between them, runs the page's ledger query
// into a record set and turns it into table columns and rows. Grid menu
// commands pass through it to the page; the base shows an empty grid.
#include <vector>

#include "driver/tables/Table_Display.h"
#include "platform/mfc/CWnd.h"
#include "portfolio/ledger/db/CQnAMRecordSet.h"
#include "portfolio/windows/views/CAdapterTab_AM.h"
#include "portfolio/windows/views/CQnAMGridWnd.h"

namespace Qn::AM::UI {

class CQnAMNormalDataWnd : public CWnd {
 public:
  static constexpr UINT kGridId = 4098;

  CQnAMNormalDataWnd() = default;
  ~CQnAMNormalDataWnd() override = default;

  // Screen points just below and above the row of a security; the base
  // has none and answers 0.
  virtual int GetPointBelowSecurity(int securityId, CPoint& point);
  virtual int GetPointAboveSecurity(int securityId, CPoint& point);

  CQnAMGridWnd& GetGrid() { return m_grid; }
  CAdapterTab_AM& GetAdapter() { return m_adapter; }
  Qn::Core::Table_Display& GetTable() { return m_table; }
  CQnAMRecordSet& GetQueryResult() { return m_result; }

  // Column set-up while a view builds its table. Element types are
  // tagDataType (5 int, 10 double, 18 text); a precision of -1 keeps the
  // default.
  void AddColumn(const CString& title, Qn::Core::tagDataType type, Qn::Core::tagEnumFormatStyle style, int precision);
  // The column goes before an existing one; other indexes do nothing.
  void InsertColumn(const CString& title, Qn::Core::tagDataType type, Qn::Core::tagEnumFormatStyle style, int precision,
                    int index);
  // Titles the column of a query field; only while the table has exactly
  // one column per query column (right after BuildColumns). An unknown
  // field changes nothing.
  void SetTitleByField(const CString& title, const CString& field);
  // The grid's focus row (its clicked row) when it lies within the
  // adapter's rows and the adapter has columns: at most one row.
  void GetFocusedRows(std::vector<int>& rows);
  // The first row whose security column holds the id, searching all rows but
  // the last, else the last row (the holdings' totals row); -1 with fewer than
  // two rows.
  int FindSecurityRow(int securityId) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The view's query into the record set, its columns, and the renamed,
  // inserted and computed columns; the base does nothing.
  virtual void QueryData() {}
  virtual void BuildColumns() {}
  virtual void FinishTable() {}
  // Default processing, then the grid; -1 when the default fails.
  virtual int OnCreate();
  // Rebuilds the table and shows it again; answers 0.
  virtual LRESULT Reload();
  // Makes row lParam the grid's focus row; answers 1.
  virtual LRESULT OnSelectRow(WPARAM wParam, LPARAM lParam);

  // In this order so that the grid goes before the adapter and the table
  // it shows.
  Qn::Core::Table_Display m_table;
  CAdapterTab_AM m_adapter;
  CQnAMGridWnd m_grid;
  CQnAMRecordSet m_result;
  // Set while a reload runs (a progress window pumps messages) or a view's
  // dialog edits what the reload shows; a reload asked for meanwhile is
  // dropped.
  bool m_busy = false;

 private:
  void DescribeColumn(uint32_t col, const CString& title, Qn::Core::tagEnumFormatStyle style, int precision);
};

}  // namespace Qn::AM::UI
