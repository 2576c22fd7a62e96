// The edited column list: a table's sets taken out, shown in a list box,
// reordered and dropped there, edited, and written back in one step.
#include "formula/indparam/IndEditArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/indicator/IndicatorInfo.h"
#include "formula/table/IndSampleTable.h"
#include "platform/base/TextConvert.h"
#include "platform/mfc/CListBox.h"
#include "widgets/tests/PumpSupport.h"

namespace {

std::string IndEditUtf8(const CString& text) { return ToUtf8(text.View()); }

// Real-valued indicators in 元, shown in magnitudes; the three columns share
// parameter structure 2, the other indicator has structure 10.
IndicatorInfo IndEditIndicator(uint32_t id, const CString& name, int structType) {
  return IndicatorInfo(id, name, u"", structType, 0, u"元", u"", kTypeReal, 1, 2, 0, 1);
}

// One row; columns 甲, 乙 and 丙 (aliases A, B, C) carry sets and hold
// 123456789 each; a `plainAt` from 0 to 3 adds a column without a set there.
class IndEditArrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
    box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 200, 150), &host, 4097);
  }
  void TearDown() override {
    box.DestroyWindow();
    host.DestroyWindow();
    pumptest::Pump();
  }

  void Fill(int plainAt) {
    const char16_t* aliases[] = {u"A", u"B", u"C"};
    for (int col = 0; col < 3; ++col) {
      if (col == plainAt) table->AppendCol(kTypeReal, uintptr_t{0});
      auto* param = new Ind_Param(&columns[col]);
      param->alias = aliases[col];
      ASSERT_TRUE(table->AppendCol(param));
    }
    if (plainAt == 3) table->AppendCol(kTypeReal, uintptr_t{0});
    table->AppendRow(1);
    for (int col = 0; col < table->GetColCount(); ++col) {
      table->SetCell(0, col, 123456789.0);
      table->SetColInvalid(col, u"");
    }
    table->ClearCellInvalid();
  }

  // The user leaves the lines of these positions in the box, top to bottom.
  void ArrangeBox(const std::vector<int>& positions) {
    std::vector<DWORD_PTR> kept;
    for (int position : positions)
      for (int line = 0; line < box.GetCount(); ++line)
        if (reinterpret_cast<const IndEditItem*>(box.GetItemData(line))->position == position)
          kept.push_back(box.GetItemData(line));
    box.ResetContent();
    for (DWORD_PTR data : kept) box.SetItemData(box.AddString(u"x"), data);
  }

  IndEditItem* Entry(int position) {
    for (const auto& item : list.items)
      if (item->position == position) return item.get();
    return nullptr;
  }

  static std::vector<int> Positions(const std::vector<std::unique_ptr<IndEditItem>>& entries) {
    std::vector<int> positions;
    for (const auto& item : entries) positions.push_back(item->position);
    return positions;
  }

  // Each column as "alias values|op limits|decimals/ratio|cell text".
  std::vector<std::string> Columns() {
    std::vector<std::string> out;
    for (int col = 0; col < table->GetColCount(); ++col) {
      const Ind_Param* param = table->GetColInd(col);
      std::string text = "-";
      if (param) {
        text = IndEditUtf8(param->alias);
        for (const CString& value : param->paramValues) text += " " + IndEditUtf8(value);
        text += "|" + std::to_string(param->GetCompOp()) + " " + IndEditUtf8(param->limits) + "|" +
                std::to_string(param->GetCurrentDecimal()) + "/" + std::to_string(param->GetCurrentRatio());
      }
      out.push_back(text + "|" + IndEditUtf8(table->GetCellString(0, col)));
    }
    return out;
  }

  IndicatorInfo columns[3] = {IndEditIndicator(1, u"甲", 2), IndEditIndicator(2, u"乙", 2),
                              IndEditIndicator(3, u"丙", 2)};
  IndicatorInfo otherStructure = IndEditIndicator(4, u"丁", 10);
  CWnd host;
  CListBox box;
  std::unique_ptr<IndSampleTable> table = std::make_unique<IndSampleTable>();
  IndEditArray list;
};

// The values an edit gives a set: values 5 and 6, alias 改, 大于 3, and a
// display in 万 with one decimal (123456789 shows as 12,345.7 since 元 groups
// thousands).
void IndEditChange(Ind_Param& param) {
  param.paramValues = {u"5", u"6"};
  param.alias = u"改";
  param.SetCompOp(16);
  param.limits = u"3";
  param.SetCurrentRatio(3);
  param.SetCurrentDecimal(1);
}

TEST_F(IndEditArrayTest, TableToListBoxAndBack) {
  const std::string a = "A 1 1|0 |2/1|", b = "B 1 1|0 |2/1|", c = "C 1 1|0 |2/1|";
  const struct {
    const char* name;
    int plainAt;             // the column without a set, -1 none
    std::vector<int> lines;  // positions left in the box, top to bottom
    int edited;              // the entry edited, -1 none
    int state;               // the edited entry's state
    bool otherIndicator;     // the edit moves the entry to an indicator of structure 10
    std::vector<int> items, removed;
    std::vector<std::string> columns;  // "" in a cell text: as before ToTable
  } cases[] = {
      {"reorder 2, 0, 1 and delete 1", -1, {2, 0}, -1, 0, false, {2, 0}, {1}, {c, a}},
      {"an unchanged entry moves only", -1, {1, 0, 2}, 1, 0, false, {1, 0, 2}, {}, {b, a, c}},
      {"a changed entry writes its set and format", -1, {0, 1, 2}, 1, 2, false, {0, 1, 2}, {},
       {a, "改 5 6|16 3|1/3|12,345.7", c}},
      {"another structure takes only the format", -1, {0, 2}, 2, 2, true, {0, 2}, {1},
       {a, "C 1 1|0 |1/3|12,345.7"}},
      // A column without a set has no entry, so the entries' positions never
      // named every column and the table refused every rearrangement. Now
      // that column keeps its place, at the end or between the others.
      {"a column without a set stays last", 3, {2, 0}, 2, 2, false, {2, 0}, {1},
       {"改 5 6|16 3|1/3|12,345.7", a, "-|"}},
      {"a column without a set stays second", 1, {3, 0}, 3, 2, false, {3, 0}, {2},
       {"改 5 6|16 3|1/3|12,345.7", "-|", a}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    table = std::make_unique<IndSampleTable>();
    Fill(k.plainAt);
    const std::string plainText = IndEditUtf8(table->GetCellString(0, 0));
    list.FromTable(table.get());
    std::vector<int> withSets;
    for (int col = 0; col < 4 && withSets.size() < 3; ++col)
      if (col != k.plainAt) withSets.push_back(col);
    ASSERT_EQ(Positions(list.items), withSets);
    for (const auto& item : list.items) EXPECT_EQ(item->state, 0);

    list.ToListBox(&box);
    ASSERT_EQ(box.GetCount(), 3);
    CString name;
    box.GetText(2, name);
    EXPECT_EQ(IndEditUtf8(name), "丙");
    ArrangeBox(k.lines);
    list.FromListBox(&box);
    EXPECT_EQ(Positions(list.items), k.items);
    EXPECT_EQ(Positions(list.removed), k.removed);

    if (k.edited >= 0) {
      IndEditItem* entry = Entry(k.edited);
      ASSERT_NE(entry, nullptr);
      if (k.otherIndicator) entry->param.reset(new Ind_Param(&otherStructure));
      IndEditChange(*entry->param);
      entry->state = k.state;
    }
    list.ToTable(table.get(), true);
    std::vector<std::string> expected = k.columns;
    for (std::string& column : expected)
      if (column.back() == '|') column += plainText;
    EXPECT_EQ(Columns(), expected);
  }
}

// The removed columns are cut from the end of the new order, so an order
// the table refuses would cut columns the user kept.
TEST_F(IndEditArrayTest, AnEntryNamingNoColumnOrATakenOneChangesNothing) {
  const std::string a = "A 1 1|0 |2/1|", b = "B 1 1|0 |2/1|", c = "C 1 1|0 |2/1|";
  for (const int position : {7, -1, 2}) {
    SCOPED_TRACE(position);
    table = std::make_unique<IndSampleTable>();
    Fill(3);
    const std::string cell = IndEditUtf8(table->GetCellString(0, 0));
    list.FromTable(table.get());
    list.items[1]->position = position;
    list.items[0]->state = 2;
    IndEditChange(*list.items[0]->param);
    list.removed.push_back(std::move(list.items[2]));
    list.items.pop_back();
    list.ToTable(table.get(), false);
    EXPECT_EQ(Columns(), (std::vector<std::string>{a + cell, b + cell, c + cell, "-|" + cell}));
  }
}

TEST_F(IndEditArrayTest, CopiesAreIndependentAndRemovedEntriesCanBeKept) {
  Fill(-1);
  list.FromTable(table.get());
  list.CopyTo(nullptr);
  list.items[0]->state = 2;
  list.removed.push_back(std::move(list.items[1]));
  list.items.erase(list.items.begin() + 1);

  IndEditArray copy;
  copy.items.push_back(std::make_unique<IndEditItem>());
  list.CopyTo(&copy);
  ASSERT_EQ(Positions(copy.items), (std::vector<int>{0, 2}));
  ASSERT_EQ(Positions(copy.removed), (std::vector<int>{1}));
  EXPECT_EQ(copy.items[0]->state, 2);
  EXPECT_EQ(copy.items[0]->param->indicator, &columns[0]);
  copy.items[0]->param->alias = u"副本";
  EXPECT_EQ(IndEditUtf8(list.items[0]->param->alias), "A");

  copy.ClearModifyFlags();
  EXPECT_EQ(copy.items[0]->state, 0);
  copy.ToTable(table.get(), false);
  ASSERT_EQ(table->GetColCount(), 2);
  ASSERT_EQ(Positions(copy.removed), (std::vector<int>{1}));
  // A kept entry still names its former column.
  EXPECT_EQ(IndEditUtf8(copy.removed[0]->param->alias), "B");
}

TEST_F(IndEditArrayTest, LinesOnlyForEntriesWithIndicatorAndKnownData) {
  list.items.push_back(std::make_unique<IndEditItem>(0, 0, new Ind_Param(&columns[0])));
  list.items.push_back(std::make_unique<IndEditItem>(1, 0, new Ind_Param()));
  list.items.push_back(std::make_unique<IndEditItem>(2, 0, nullptr));
  list.ToListBox(&box);
  ASSERT_EQ(box.GetCount(), 1);
  box.SetItemData(box.AddString(u"陌生"), 12345);
  list.FromListBox(&box);
  EXPECT_EQ(Positions(list.items), (std::vector<int>{0}));
  EXPECT_EQ(Positions(list.removed), (std::vector<int>{1, 2}));

  CListBox noWindow;
  list.ToListBox(&noWindow);
  list.FromListBox(&noWindow);
  list.FromListBox(nullptr);
  EXPECT_EQ(Positions(list.items), (std::vector<int>{0}));
}

}  // namespace
