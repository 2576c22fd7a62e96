#pragma once
// The table that statistics and lists fill for showing and exporting: a
// Table that keeps one display setting beside each column and turns each
// cell into display text by it (money, percent, dates, "--" for no value).
//
// Every column operation below keeps one setting per column. A base-table
// operation called on the Table itself leaves the settings as they were;
// the next setter (or EnsureDisplayInfo) then finds their count wrong and
// rebuilds them all with defaults, titles included.
#include <memory>
#include <vector>

#include "core/table/CExcel.h"
#include "core/table/Table.h"
#include "driver/tables/DisplayColInfo.h"

namespace Qn::Core {

class Table_Display : public Table {
 public:
  Table_Display() = default;
  // Copies take the base table's copy and the settings; each table keeps
  // its own workbook of the last export.
  Table_Display(const Table_Display& other);
  Table_Display& operator=(const Table_Display& other);
  // The workbook goes first, then the settings, then the base table.
  ~Table_Display() override = default;

  // A column without a setting answers "", 0, 0, 2 and 1.0.
  CString GetTitle(uint32_t col) const;
  int32_t GetDefaultWidth(uint32_t col) const;
  tagEnumFormatStyle GetFormatStyle(uint32_t col) const;
  int32_t GetPrecise(uint32_t col) const;
  double GetOutputItemRatio(uint32_t col) const;

  // Each first repairs the settings (EnsureDisplayInfo), then stores the
  // value clamped as DisplayColInfo does; a column out of range is ignored.
  void SetTitle(uint32_t col, const CString& title);
  void SetDefaultWidth(uint32_t col, int32_t width);
  void SetDataType(uint32_t col, tagDataType type);
  void SetFormatStyle(uint32_t col, tagEnumFormatStyle style);
  void SetPrecise(uint32_t col, int32_t precise);
  void SetOutputItemRatio(uint32_t col, double ratio);

  // ResetColInfo when the settings count is not the column count.
  void EnsureDisplayInfo();
  // One default setting per column, with the column's element type.
  void ResetColInfo();

  // The base operations, with the settings kept beside the columns. Columns
  // that come from a display table bring its settings; other columns get
  // defaults with their element type. Clone (the base's, through
  // CloneFrom) keeps them too when called through a Table.
  void Clear();
  void AddCol(tagDataType type, bool singleCell);
  void InsertCol(uint32_t at, tagDataType type, bool singleCell);
  // Nothing when first + count passes the last column.
  void DeleteCol(uint32_t first, uint32_t count);
  void CopyColumnInfoFrom(const Table& source);
  // Column indexes past the source's last column are passed over.
  void CopyColumnInfoFrom(const Table& source, const uint32_t* columns, uint32_t count);
  void Attach(Table& source, bool join);
  void AttachColumn(Table& source, uint32_t first, uint32_t last, bool join);
  void AppendColumn(Table& source, uint32_t first, uint32_t last, bool share);
  void AppendTableByColumn(Table& source, bool share);
  // A display target takes this table's settings of the columns drilled.
  void SubDrill(uint32_t firstCol, uint32_t firstRow, uint32_t lastCol, uint32_t lastRow, Table& target,
                bool share);

  // The cell's display text by its column's element type and setting; a
  // cell out of range leaves the text as it was.
  void GetCellString(uint32_t col, uint32_t row, CString& text) const override;
  // The display text of a number cell as ASCII into out (at least
  // DisplayText::kBufferSize characters), answering its length: what
  // GetCellString gives, without a string each; 0 for an empty cell ("--"),
  // a cell of another type or out of range.
  size_t GetNumberText(uint32_t col, uint32_t row, char* out) const;

  // Puts the titles and every cell's display text into a new workbook, kept
  // until the next export or the table's end, and saves and opens it
  // through CExcel::Show; nothing for a table without rows or columns.
  void ExportToExcel();

 protected:
  void CloneFrom(Table& source) override;

  std::vector<DisplayColInfo> m_colInfos;
  std::unique_ptr<CExcel> m_pExcel;

 private:
  // The setting of a column, or null when it has none.
  const DisplayColInfo* Setting(uint32_t col) const { return col < m_colInfos.size() ? &m_colInfos[col] : nullptr; }
  // Repairs the settings, then hands the column's setting to set.
  template <class Set>
  void Store(uint32_t col, Set set);
  // Settings for the source's columns first .. last, as far as it has them:
  // a display source's own while they match its columns, else defaults.
  static std::vector<DisplayColInfo> SettingsOf(const Table& source, uint32_t first, uint32_t last);
  enum class Placement { Replace, Append };
  // Runs a base operation that takes columns first .. last of the source,
  // and puts the source's settings of the columns that came in place of
  // this table's settings or after them.
  template <class Operation>
  void TakeSettings(const Table& source, uint32_t first, uint32_t last, Placement placement, Operation operation);
};

}  // namespace Qn::Core
