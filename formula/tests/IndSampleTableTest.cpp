// The sample table: rows that carry their samples, columns that carry their
// parameter sets, and the samples' code and short name as hidden columns.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"

namespace {

IndicatorInfo SampleTableIndicator(uint32_t id, int dataType) {
  return IndicatorInfo(id, u"指标", u"", 1, 0, CString(), CString(), dataType, 1, 2, 0, 0);
}

// Three rows: two samples and, in the middle, a row without one; a real
// column "净值" and a text column "类型".
class IndSampleTableTest : public testing::Test {
 protected:
  IndSampleTableTest() {
    EXPECT_TRUE(table.AppendCol(new Ind_Param(&real)));
    EXPECT_TRUE(table.AppendCol(new Ind_Param(&text)));
    table.SetColTitle(0, u"净值");
    table.SetColTitle(1, u"类型");
    table.AppendRow(3);
    table.SetRowData(0, reinterpret_cast<uintptr_t>(&second));
    table.SetRowData(2, reinterpret_cast<uintptr_t>(&first));
    for (int row = 0; row < 3; ++row) {
      table.SetCell(row, 0, 1.5 + row);
      table.SetCell(row, 1, CString(u"股票"));
    }
    table.SetColInvalid(0, u"");
    table.SetColInvalid(1, u"");
    table.ClearCellInvalid();
    table.UnSort();
  }

  IndicatorInfo real = SampleTableIndicator(1, kTypeReal);
  IndicatorInfo text = SampleTableIndicator(2, kTypeText);
  IndSample first{10, u"000001", u"A基金"};
  IndSample second{11, u"000002", u"B基金"};
  IndSampleTable table;
};

TEST_F(IndSampleTableTest, CodeAndNameAreHiddenTextColumnsAfterTheVisibleOnes) {
  const int count = table.GetColCount();
  ASSERT_EQ(count, 2);
  EXPECT_EQ(table.GetColDataType(0), kTypeReal);
  EXPECT_EQ(table.GetColDataType(1), kTypeText);
  EXPECT_EQ(table.GetColDataType(count), kTypeText);
  EXPECT_EQ(table.GetColDataType(count + 1), kTypeText);
  EXPECT_EQ(table.GetColDataType(count + 2), kTypeNone);
  EXPECT_EQ(table.GetColDataType(-1), kTypeNone);

  EXPECT_EQ(table.GetCellAsString(0, count), u"000002");
  EXPECT_EQ(table.GetCellAsString(0, count + 1), u"B基金");
  EXPECT_EQ(table.GetCellAsString(1, count), u"") << "a row without a sample";
  EXPECT_EQ(table.GetCellAsString(3, count), u"") << "a row out of range";
  EXPECT_EQ(table.GetCellAsString(0, count + 2), u"");
  // Printing goes through the visible columns only.
  EXPECT_EQ(table.GetCellString(0, count), u"");
  EXPECT_EQ(table.GetHideCellAsInteger(0, count), 0);
  EXPECT_EQ(table.GetHideCellAsDouble(0, count), 0.0);
}

TEST_F(IndSampleTableTest, TextStartsWithCodeAndNameAndEmptyFieldsForARowWithoutSample) {
  CString out = u"stale";
  table.GetTableString(out, u",", u"\n", u"'");
  EXPECT_EQ(out,
            u"'代码','简称','净值','类型'\n"
            u"'000002','B基金','1.50','股票'\n"
            u"'','','2.50','股票'\n"
            u"'000001','A基金','3.50','股票'\n");
}

TEST_F(IndSampleTableTest, SortingByTheNameColumnOrdersTheRowsByShortName) {
  table.Sort(table.GetColCount() + 2);  // the short names, ascending
  CString out;
  table.GetTableString(out, u"|", u";", u"");
  EXPECT_EQ(out, u"代码|简称|净值|类型;||2.50|股票;000001|A基金|3.50|股票;000002|B基金|1.50|股票;");
}

TEST_F(IndSampleTableTest, ColumnsNeedASetWithAnIndicator) {
  EXPECT_FALSE(table.AppendCol(static_cast<Ind_Param*>(nullptr)));
  Ind_Param empty;
  EXPECT_FALSE(table.AppendCol(&empty));
  int pos = 0;
  EXPECT_FALSE(table.InsertCol(pos, &empty));
  IndicatorInfo untyped = SampleTableIndicator(3, kTypeNone);
  Ind_Param withoutType(&untyped);
  EXPECT_FALSE(table.AppendCol(&withoutType));
  EXPECT_EQ(table.GetColCount(), 2);

  IndicatorInfo date = SampleTableIndicator(4, kTypeDate);
  auto* param = new Ind_Param(&date);
  pos = -3;
  ASSERT_TRUE(table.InsertCol(pos, param));
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(table.GetColDataType(0), kTypeDate);
  EXPECT_EQ(table.GetColInd(0), param);
  EXPECT_EQ(table.GetRowCount(), 3);
  EXPECT_EQ(table.GetColInd(3), nullptr);
  EXPECT_EQ(table.GetColInd(-1), nullptr);
}

TEST_F(IndSampleTableTest, AColumnOfATypeCarriesItsDataAndNoSet) {
  const uintptr_t data = uintptr_t{1} << 40 | 7;
  ASSERT_TRUE(table.AppendCol(kTypeInteger, data));
  EXPECT_EQ(table.GetColInfo(2)->m_colData, data);
  EXPECT_EQ(table.GetColInd(2), nullptr);
  EXPECT_FALSE(table.AppendCol(9, uintptr_t{5}));
  EXPECT_EQ(table.GetColCount(), 3);
}

TEST_F(IndSampleTableTest, SettingASetReturnsTheOneItReplaces) {
  auto* param = new Ind_Param(&real);
  EXPECT_EQ(table.SetColInd(5, param), param) << "out of range: nothing stored";
  Ind_Param* previous = table.SetColInd(0, param);
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(previous->indicator, &real);
  delete previous;
  EXPECT_EQ(table.GetColInd(0), param);

  // A null set empties the record; a column without a record takes none.
  std::unique_ptr<Ind_Param> taken(table.SetColInd(0, nullptr));
  EXPECT_EQ(taken.get(), param);
  EXPECT_EQ(table.GetColInd(0), nullptr);
  ASSERT_TRUE(table.AppendCol(kTypeReal, uintptr_t{0}));
  EXPECT_EQ(table.SetColInd(2, nullptr), nullptr);
  EXPECT_EQ(table.GetColExtData(2, TExtData_IndCol::kDataId), nullptr);
  auto* late = new Ind_Param(&real);
  EXPECT_EQ(table.SetColInd(2, late), nullptr);
  EXPECT_EQ(table.GetColInd(2), late);
}

TEST_F(IndSampleTableTest, AClonedColumnHasItsOwnSet) {
  table.GetColInd(0)->alias = u"别名";
  const std::unique_ptr<TColInfo> clone(table.GetColInfo(0)->Clone());
  auto* record = dynamic_cast<TExtData_IndCol*>(clone->GetExtData(TExtData_IndCol::kDataId));
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->GetParam(), nullptr);
  EXPECT_NE(record->GetParam(), table.GetColInd(0));
  EXPECT_EQ(record->GetParam()->alias, u"别名");
  EXPECT_EQ(record->GetParam()->indicator, &real);

  const TExtData_IndCol none;
  const std::unique_ptr<TExtData> empty(none.Clone());
  EXPECT_EQ(empty->GetDataId(), 102);
  EXPECT_EQ(static_cast<TExtData_IndCol*>(empty.get())->GetParam(), nullptr);
}

}  // namespace
