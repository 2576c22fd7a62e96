// The arranged view: view cells reach the raw cells its lists pick, and a cell
// that leads nowhere answers neutrally without calling the source.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "formula/table/TableEx.h"

namespace {

// A source whose cell (r, c) holds 100 * r + c and that counts its calls.
class TableExCountingSource : public TableDataSource {
 public:
  // The type is derived from the raw column number, so an answer tells which raw column the view
  // asked for: raw column 5 gives 6.
  int GetColDataType(int col) const override {
    ++calls;
    return col + 1;
  }
  // The three GetCell readers delegate to the GetCellAs methods, so each read adds exactly one to
  // the count and the two families agree on the value.
  bool GetCell(int row, int col, CString& out) const override {
    out = GetCellAsString(row, col);
    return true;
  }
  bool GetCell(int row, int col, double& out) const override {
    out = GetCellAsDouble(row, col);
    return true;
  }
  bool GetCell(int row, int col, int& out) const override {
    out = GetCellAsInteger(row, col);
    return true;
  }
  // The value encodes its own position: raw row 3, column 5 gives 305. Positions stay
  // distinguishable as long as columns are below 100.
  int GetCellAsInteger(int row, int col) const override {
    ++calls;
    return 100 * row + col;
  }
  // The added half tells a real read from an integer one: the cell holding 305 reads as 305.5. The
  // call is counted in GetCellAsInteger.
  double GetCellAsDouble(int row, int col) const override { return GetCellAsInteger(row, col) + 0.5; }
  CString GetCellAsString(int row, int col) const override {
    CString text;
    text.Format(u"%d", GetCellAsInteger(row, col));
    return text;
  }
  // The setters drop the value and record only where the write landed, because the tests check the
  // mapping of positions and not storage.
  bool SetCell(int row, int col, const CString& value) override { return Written(row, col); }
  bool SetCell(int row, int col, double value) override { return Written(row, col); }
  bool SetCell(int row, int col, int value) override { return Written(row, col); }

  bool Written(int row, int col) {
    ++calls;
    written.emplace_back(row, col);
    return true;
  }

  // Mutable because the const read overrides count too.
  mutable int calls = 0;
  // Raw (row, column) pairs in the order the writes arrived.
  std::vector<std::pair<int, int>> written;
};

// A view whose lists a test fills.
class TableExArrangedView : public TableEx {
 public:
  // The rows and columns lists hold raw numbers, while the arrangements hold slots in those lists.
  // With rows {7, 3} and arrangement {1, 0}, view row 0 takes slot 1 and so reaches raw row 3.
  TableExArrangedView(std::vector<int> rows, std::vector<int> rowArrangement, std::vector<int> columns,
                      std::vector<int> colArrangement) {
    m_source = std::make_unique<TableExCountingSource>();
    m_rows = std::move(rows);
    m_rowArrangement = std::move(rowArrangement);
    m_columns = std::move(columns);
    m_colArrangement = std::move(colArrangement);
  }
  // The cast holds because the constructor installs this very type. It must not be called after
  // DropSource, when there is no object left to refer to.
  TableExCountingSource& Source() { return static_cast<TableExCountingSource&>(*m_source); }
  // The lists stay filled, so that only the absent source can make a later answer neutral.
  void DropSource() { m_source.reset(); }

  using TableEx::_Col_Arrangement_To_Raw;
  using TableEx::_Col_Raw_To_Arrangement;
  using TableEx::_Row_Arrangement_To_Raw;
  using TableEx::_Row_Raw_To_Arrangement;
};

// Every cell operation's answer at (row, col) through `order`, with the
// neutral answers false, 0, 0.0 and empty text when it leads nowhere.
struct TableExAnswers {
  bool gotText, gotReal, gotInt;
  CString text;
  double real;
  int integer;
  int asInteger;
  double asDouble;
  CString asString;
};

TableExAnswers TableExReadAll(TableEx& view, int row, int col, const std::vector<int>* order) {
  // Value initialization sets the flags and numbers to zero, so a GetCell that refuses without
  // touching its output still meets the neutral check.
  TableExAnswers a{};
  a.gotText = view.GetCell(row, col, a.text, order);
  a.gotReal = view.GetCell(row, col, a.real, order);
  a.gotInt = view.GetCell(row, col, a.integer, order);
  a.asInteger = view.GetCellAsInteger(row, col, order);
  a.asDouble = view.GetCellAsDouble(row, col, order);
  a.asString = view.GetCellAsString(row, col, order);
  return a;
}

void TableExExpectNeutral(const TableExAnswers& a) {
  EXPECT_FALSE(a.gotText || a.gotReal || a.gotInt);
  EXPECT_TRUE(a.text.IsEmpty() && a.asString.IsEmpty());
  EXPECT_EQ(a.real, 0.0);
  EXPECT_EQ(a.integer, 0);
  EXPECT_EQ(a.asInteger, 0);
  EXPECT_EQ(a.asDouble, 0.0);
}

// Comparing the doubles exactly is fine here, since a small integer plus 0.5 has an exact binary
// form.
void TableExExpectRaw(const TableExAnswers& a, int raw) {
  EXPECT_TRUE(a.gotText && a.gotReal && a.gotInt);
  EXPECT_EQ(a.integer, raw);
  EXPECT_EQ(a.asInteger, raw);
  EXPECT_EQ(a.real, raw + 0.5);
  EXPECT_EQ(a.asDouble, raw + 0.5);
  CString text;
  text.Format(u"%d", raw);
  EXPECT_EQ(a.text, text);
  EXPECT_EQ(a.asString, text);
}

// Nothing is attached or filled, so even cell (0, 0) leads nowhere, for reads and for all three
// kinds of write.
TEST(TableExTest, ANewViewAnswersNeutrally) {
  TableEx view;
  EXPECT_EQ(view.GetRowCount(), 0);
  EXPECT_EQ(view.GetColCount(), 0);
  EXPECT_EQ(view.GetColDataType(0), 0);
  TableExExpectNeutral(TableExReadAll(view, 0, 0, nullptr));
  EXPECT_FALSE(view.SetCell(0, 0, 1));
  EXPECT_FALSE(view.SetCell(0, 0, 1.0));
  EXPECT_FALSE(view.SetCell(0, 0, CString(u"x")));

  // CreateObject hands back a raw pointer to a new object, which the unique_ptr takes over so that
  // it is deleted at the end of the test.
  std::unique_ptr<CObject> made(RUNTIME_CLASS(TableEx)->CreateObject());
  EXPECT_TRUE(made->IsKindOf(TableEx::GetThisClass()));
  EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(TableEx));
  std::unique_ptr<CObject> column(RUNTIME_CLASS(TableColInfo)->CreateObject());
  ASSERT_TRUE(column->IsKindOf(TableColInfo::GetThisClass()));
  EXPECT_EQ(static_cast<TableColInfo&>(*column).GetDataType(), 0);
}

// A source that shows its column list.
class TableExListedSource : public TableDataSource {
 public:
  using TableDataSource::m_colInfos;
};

TEST(TableExTest, TheBaseSourceAnswersEveryCallNeutrally) {
  std::unique_ptr<CObject> made(RUNTIME_CLASS(TableDataSource)->CreateObject());
  // An assertion that stops the test, because the cast below is only valid for an object of this
  // class.
  ASSERT_TRUE(made->IsKindOf(TableDataSource::GetThisClass()));
  TableDataSource& source = static_cast<TableDataSource&>(*made);
  EXPECT_EQ(source.GetRowCount(), 0);
  EXPECT_EQ(source.GetColCount(), 0);
  EXPECT_EQ(source.GetColDataType(0), 0);
  EXPECT_FALSE(source.SetColDataType(0, 3));
  EXPECT_FALSE(source.AppendCol(3));
  EXPECT_FALSE(source.InsertCol(0, 3));
  EXPECT_FALSE(source.RemoveCol(0));
  EXPECT_FALSE(source.AppendRow());
  EXPECT_FALSE(source.InsertRow(0));
  EXPECT_FALSE(source.RemoveRow(0));
  EXPECT_FALSE(source.SetRowCount(2));
  EXPECT_FALSE(source.ClearCell(0, 0));
  EXPECT_EQ(source.CompareCells(0, 1, 0), 0);
  source.RemoveAll();
  EXPECT_EQ(source.GetRowCount(), 0);
  CString text(u"kept");
  double real = 1.5;
  int integer = 7;
  EXPECT_FALSE(source.GetCell(0, 0, text));
  EXPECT_FALSE(source.GetCell(0, 0, real));
  EXPECT_FALSE(source.GetCell(0, 0, integer));
  EXPECT_EQ(source.GetCellAsInteger(0, 0), 0);
  EXPECT_EQ(source.GetCellAsDouble(0, 0), 0.0);
  EXPECT_TRUE(source.GetCellAsString(0, 0).IsEmpty());
  EXPECT_FALSE(source.SetCell(0, 0, CString(u"x")));
  EXPECT_FALSE(source.SetCell(0, 0, 1.0));
  EXPECT_FALSE(source.SetCell(0, 0, 1));

  TableExListedSource listed;
  EXPECT_TRUE(listed.m_colInfos.empty());
  // Pushing a unique_ptr shows that the list owns its column records; this one is freed together
  // with the source.
  listed.m_colInfos.push_back(std::make_unique<TableColInfo>());
}

TEST(TableExTest, ViewCellsReachTheArrangedRawCells) {
  // View row 0 takes slot 1, raw row 3, and view column 0 takes slot 1, raw column 5, hence 305.
  // View cell (1, 1) takes slot 0 twice and reaches raw (7, 0), hence 700.
  TableExArrangedView view({7, 3}, {1, 0}, {0, 5}, {1, 0});
  TableExExpectRaw(TableExReadAll(view, 0, 0, nullptr), 305);
  TableExExpectRaw(TableExReadAll(view, 1, 1, nullptr), 700);
  EXPECT_EQ(view.GetCellAsInteger(0, 1), 300);
  // View column 0 is raw column 5, for which the source answers 5 + 1.
  EXPECT_EQ(view.GetColDataType(0), 6);
  EXPECT_EQ(view._Row_Arrangement_To_Raw(0), 3);
  // The way back searches twice: raw row 3 sits in slot 1, and the arrangement names slot 1 at
  // position 0.
  EXPECT_EQ(view._Row_Raw_To_Arrangement(3), 0);
  EXPECT_EQ(view._Row_Raw_To_Arrangement(7), 1);
  // Raw row 4 is in no slot, so there is no view row to name.
  EXPECT_EQ(view._Row_Raw_To_Arrangement(4), -1);
  EXPECT_EQ(view._Col_Arrangement_To_Raw(1), 0);
  EXPECT_EQ(view._Col_Raw_To_Arrangement(5), 0);
  EXPECT_EQ(view._Row_Arrangement_To_Raw(2), -1);

  EXPECT_TRUE(view.SetCell(0, 0, 4));
  EXPECT_TRUE(view.SetCell(1, 0, 4.5));
  EXPECT_TRUE(view.SetCell(0, 1, CString(u"x")));
  // The writes follow the same mapping as the reads, and the order of the pairs matches the three
  // calls above.
  EXPECT_EQ(view.Source().written, (std::vector<std::pair<int, int>>{{3, 5}, {7, 5}, {3, 0}}));
}

TEST(TableExTest, AnOrderListReplacesTheRowArrangementForOneCall) {
  TableExArrangedView view({7, 3}, {1, 0}, {0}, {0});
  // Order entries are slots in the row list, not raw rows, and may repeat: both view rows take
  // slot 0 and reach raw row 7.
  const std::vector<int> same{0, 0};
  TableExExpectRaw(TableExReadAll(view, 0, 0, &same), 700);
  TableExExpectRaw(TableExReadAll(view, 1, 0, &same), 700);
  EXPECT_TRUE(view.SetCell(1, 0, 2, &same));
  EXPECT_EQ(view.Source().written, (std::vector<std::pair<int, int>>{{7, 0}}));
  // The order list is not kept: without it view row 0 goes through the arrangement again, to slot
  // 1 and raw row 3.
  TableExExpectRaw(TableExReadAll(view, 0, 0, nullptr), 300);
}

// An order entry outside the row slots used to index past the row list.
TEST(TableExTest, AnOrderEntryOutsideTheRowsLeadsNowhere) {
  TableExArrangedView view({7, 3}, {1, 0}, {0}, {0});
  // Three ways for view row 0 to fail: slot 2 is past the two rows, slot -1 is before them, and
  // the empty list has no entry at all.
  const std::vector<int> orders[] = {{2, 0}, {-1, 0}, {}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE(order.size());
    // Reset so that the count checked below belongs to this order list alone.
    view.Source().calls = 0;
    TableExExpectNeutral(TableExReadAll(view, 0, 0, &order));
    EXPECT_FALSE(view.SetCell(0, 0, 1, &order));
    EXPECT_FALSE(view.SetCell(0, 0, 1.0, &order));
    EXPECT_FALSE(view.SetCell(0, 0, CString(u"x"), &order));
    EXPECT_EQ(view.Source().calls, 0);
  }
}

TEST(TableExTest, CellsOutsideTheViewOrWithoutASourceCallNothing) {
  // The second arrangement entry, 5, is past the two row slots. View cell (1, 0) therefore lies
  // inside the view and still leads nowhere, while the other four cells miss the view by row or by
  // column.
  TableExArrangedView view({7, 3}, {1, 5}, {0}, {0});
  const std::pair<int, int> cells[] = {{-1, 0}, {2, 0}, {0, -1}, {0, 1}, {1, 0}};
  for (const auto& [row, col] : cells) {
    SCOPED_TRACE(testing::Message() << row << "," << col);
    TableExExpectNeutral(TableExReadAll(view, row, col, nullptr));
    EXPECT_FALSE(view.SetCell(row, col, 1));
  }
  EXPECT_EQ(view.GetColDataType(1), 0);
  EXPECT_EQ(view.Source().calls, 0);

  // Cell (0, 0) is well mapped, to raw (3, 0), so its neutral answer now comes from the absent
  // source alone.
  view.DropSource();
  TableExExpectNeutral(TableExReadAll(view, 0, 0, nullptr));
  EXPECT_EQ(view.GetColDataType(0), 0);
}

}  // namespace
