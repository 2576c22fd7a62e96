#include "formula/calc/ResultStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "formula/sample/IndSample.h"
#include "formula/tests/LocalCalcStore.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

constexpr char kStoreSecurityXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<securities>\n"
    "  <security id=\"101\" code=\"000101\" name=\"一号\"/>\n"
    "  <security id=\"102\" code=\"000102\" name=\"二号\"/>\n"
    "  <security id=\"103\" code=\"000103\" name=\"三号\"/>\n"
    "</securities>\n";

class ResultStoreTest : public testing::Test {
 protected:
  ResultStoreTest() : list(WriteList(folder)) {}

  static CString WriteList(const TempFolder& where) {
    where.WriteFile("security.xml", kStoreSecurityXml);
    return where.Windows(u"security.xml");
  }

  // A caller's table whose rows hold the list's samples in the order of the
  // ids (0: a row without a sample), with an integer, a real, a text and a
  // date column.
  void FillCallerTable(IndSampleTable& table, const std::vector<int>& ids) const {
    table.AppendRow(static_cast<int>(ids.size()));
    for (int row = 0; row < static_cast<int>(ids.size()); ++row)
      table.SetRowData(row, reinterpret_cast<uintptr_t>(list.GetSampleById(ids[row])));
    for (int type : {kTypeInteger, kTypeReal, kTypeText, kTypeDate, kTypeBool}) table.AppendCol(type, uintptr_t{0});
  }

  TempFolder folder;
  LocalSampleList list;
};

TEST_F(ResultStoreTest, FindColumnAddsKeysUpToOnePastTheLimit) {
  struct Step {
    const char16_t* key;
    bool add;
    int column;
  };
  struct Case {
    const char* name;
    bool enabled;
    int max;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"limit 2: three new columns, then full",
       true,
       2,
       {{u"a", true, 0}, {u"b", true, 1}, {u"c", true, 2}, {u"d", true, -1}, {u"b", true, 1}, {u"c", false, 2}}},
      {"a lookup without add makes nothing", true, 2, {{u"a", false, -1}, {u"a", true, 0}, {u"b", false, -1}}},
      {"keys are case-sensitive", true, 5, {{u"Key", true, 0}, {u"key", true, 1}, {u"Key", false, 0}}},
      {"limit 0 still takes one key", true, 0, {{u"a", true, 0}, {u"b", true, -1}}},
      {"disabled refuses every key", false, 65535, {{u"a", true, -1}, {u"a", false, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalResultStore store(list, c.enabled, c.max);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(ToUtf8(step.key));
      EXPECT_EQ(store.FindColumn(step.key, step.add), step.column);
    }
  }
}

TEST_F(ResultStoreTest, PutKeepsTextByIdAndAppendsUnknownIds) {
  LocalResultStore store(list, true, 65535);
  const int column = store.FindColumn(u"净值", true);
  struct Put {
    int id;
    int column;
    const char16_t* text;
    int row;
  };
  // Rows 0 to 2 are the list's samples; new ids take rows from 3 on, once.
  const Put puts[] = {{102, column, u"1.25", 1}, {900, column, u"外部", 3}, {901, column, u"x", 4},
                      {900, column, u"再次", 3}, {101, column + 1, u"nowhere", 0}};
  for (const Put& put : puts) {
    SCOPED_TRACE(put.id);
    EXPECT_EQ(store.Put(put.id, put.column, put.text), put.row);
  }
  struct Get {
    int id;
    int column;
    const char16_t* text;
  };
  const Get gets[] = {{102, column, u"1.25"}, {900, column, u"再次"}, {901, column, u"x"},
                      {101, column, u""},     {103, column, u""},    {777, column, u""},
                      {101, column + 1, u""}, {102, -1, u""}};
  for (const Get& get : gets) {
    SCOPED_TRACE(get.id);
    EXPECT_EQ(store.Get(get.id, get.column), get.text);
  }
}

TEST_F(ResultStoreTest, DisabledStoreStillAppendsRowsButKeepsNoText) {
  LocalResultStore store(list, false, 65535);
  const int column = store.FindColumn(u"净值", true);
  ASSERT_EQ(column, -1);
  EXPECT_EQ(store.Put(900, column, u"x"), 3);
  EXPECT_EQ(store.Put(901, column, u"y"), 4);
  EXPECT_EQ(store.Put(101, column, u"z"), 0);
  EXPECT_EQ(store.Get(900, column), u"");
}

TEST_F(ResultStoreTest, ClearForgetsKeysIdsAndValues) {
  LocalResultStore store(list, true, 65535);
  const int first = store.FindColumn(u"a", true);
  store.FindColumn(u"b", true);
  store.Put(101, first, u"1");
  store.Put(900, first, u"2");
  ASSERT_TRUE(store.Clear());
  EXPECT_EQ(store.FindColumn(u"a", false), -1);
  EXPECT_EQ(store.Get(101, first), u"");
  // Columns and rows start again from 0, the list's samples forgotten.
  EXPECT_EQ(store.FindColumn(u"b", true), 0);
  EXPECT_EQ(store.Put(900, 0, u"3"), 0);
  EXPECT_EQ(store.Put(101, 0, u"4"), 1);
  EXPECT_EQ(store.Get(900, 0), u"3");
  EXPECT_EQ(store.Get(101, 0), u"4");
}

TEST_F(ResultStoreTest, FillColumnWritesByTypeAndClearsInvalidMarks) {
  LocalResultStore store(list, true, 65535);
  struct Case {
    const char16_t* key;
    int column;  // of the caller's table
    const char16_t* text;
  };
  const Case cases[] = {{u"int", 0, u"42abc"},      {u"real", 1, u"-7.25"}, {u"text", 2, u"稳健"},
                        {u"date", 3, u"20240131"}, {u"bool", 4, u"1"}};
  IndSampleTable table;
  // Sample 102 is not stored, sample 103 is stored empty, the last row has no sample.
  FillCallerTable(table, {103, 101, 102, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.key));
    const int column = store.FindColumn(c.key, true);
    store.Put(101, column, c.text);
    store.Put(103, column, u"");
    table.SetColInvalid(c.column, u"待算");
    ASSERT_TRUE(store.FillColumn(c.key, &table, c.column));
    CString reason;
    EXPECT_FALSE(table.IsCellInvalid(1, c.column, reason));
    for (int row : {0, 2, 3}) {
      EXPECT_TRUE(table.IsCellInvalid(row, c.column, reason)) << row;
      EXPECT_EQ(reason, u"待算") << row;
    }
  }
  EXPECT_EQ(table.GetCellAsInteger(1, 0), 42);
  EXPECT_DOUBLE_EQ(table.GetCellAsDouble(1, 1), -7.25);
  EXPECT_EQ(table.GetCellAsString(1, 2), u"稳健");
  EXPECT_EQ(table.GetCellAsInteger(1, 3), 20240131);
  EXPECT_EQ(table.GetCellAsInteger(1, 4), 1);  // a boolean column holds integers

  EXPECT_FALSE(store.FillColumn(u"unknown", &table, 0));
  EXPECT_FALSE(store.FillColumn(u"int", nullptr, 0));
  EXPECT_EQ(store.FindColumn(u"unknown", false), -1) << "a failed fill adds no key";
}

TEST_F(ResultStoreTest, RealTextsWithoutAFigureLeaveTheirCellsInvalid) {
  // The service's texts are kept as they came: "nan" or "inf" read as a
  // NaN or an infinity, and a text without a number as 0, and each made its
  // cell valid. They have no figure, as an empty text has none.
  LocalResultStore store(list, true, 65535);
  const struct {
    const char16_t* text;
    bool figure;
  } cases[] = {{u"nan", false}, {u"-inf", false}, {u"INFINITY", false}, {u"1e999", false},
               {u"abc", false}, {u"-", false},    {u" 2.5", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    const int column = store.FindColumn(c.text, true);
    store.Put(101, column, c.text);
    IndSampleTable table;
    FillCallerTable(table, {101});
    table.SetColInvalid(1, u"待算");
    ASSERT_TRUE(store.FillColumn(c.text, &table, 1));
    CString reason;
    EXPECT_EQ(table.IsCellInvalid(0, 1, reason), !c.figure);
    if (c.figure) {
      EXPECT_DOUBLE_EQ(table.GetCellAsDouble(0, 1), 2.5);
    }
  }
}

TEST_F(ResultStoreTest, StoreColumnKeepsTheCallersCellsAsText) {
  LocalResultStore store(list, true, 65535);
  IndSampleTable table;
  FillCallerTable(table, {103, 101, 0});
  for (int row = 0; row < 2; ++row) {
    table.SetCell(row, 0, 7 * (row + 1));
    table.SetCell(row, 1, 1.5 * (row + 1));
    table.SetCell(row, 2, CString(row ? u"乙" : u"甲"));
    table.SetCell(row, 3, 20240101 + row);
    // A cell is valid only with a record.
    table.SetRowInvalid(row, u"");
    table.ClearRowInvalid(row);
  }
  table.SetCellInvalid(1, 1, u"停牌");
  struct Case {
    const char16_t* key;
    int column;
    const char16_t* at103;
    const char16_t* at101;
  };
  const Case cases[] = {{u"int", 0, u"7", u"14"},
                        {u"real", 1, u"1.500000", u"停牌"},
                        {u"text", 2, u"甲", u"乙"},
                        {u"date", 3, u"20240101", u"20240102"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.key));
    ASSERT_TRUE(store.StoreColumn(c.key, &table, c.column));
    const int column = store.FindColumn(c.key, false);
    ASSERT_GE(column, 0);
    EXPECT_EQ(store.Get(103, column), c.at103);
    EXPECT_EQ(store.Get(101, column), c.at101);
    EXPECT_EQ(store.Get(102, column), u"") << "not a row of the caller's table";
  }

  EXPECT_FALSE(store.StoreColumn(u"int", &table, 1)) << "the key is already stored";
  EXPECT_EQ(store.Get(103, store.FindColumn(u"int", false)), u"7");
  EXPECT_EQ(store.FindColumn(u"probe", true), 4) << "a refused store adds no column";
  EXPECT_FALSE(store.StoreColumn(u"none", nullptr, 0));

  LocalResultStore disabled(list, false, 65535);
  EXPECT_FALSE(disabled.StoreColumn(u"int", &table, 0));
}

// The store gave rows by list index 0 to GetCount() - 1, but the list's rows
// have gaps: here the comments leave rows 0 and 2 empty, so the samples sit at
// rows 1, 3, 4 and 5 (row 4 repeating an id). Sample 103 at row 5 got no
// store row, so a caller's value for it was not kept.
TEST_F(ResultStoreTest, EverySampleIdHasItsRowWhateverTheListsGaps) {
  folder.WriteFile("gaps.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<securities><!-- first --><security id=\"101\" code=\"000101\" name=\"一号\"/>"
                   "<!-- second --><security id=\"102\" code=\"000102\" name=\"二号\"/>"
                   "<security id=\"101\" code=\"000109\" name=\"重号\"/>"
                   "<security id=\"103\" code=\"000103\" name=\"三号\"/></securities>\n");
  const LocalSampleList gaps(folder.Windows(u"gaps.xml"));
  ASSERT_EQ(gaps.GetCount(), 4);
  ASSERT_NE(gaps.GetSecurity(5), nullptr) << "the fixture's rows have gaps";

  LocalResultStore store(gaps, true, 65535);
  IndSampleTable table;
  table.AppendRow(3);
  table.AppendCol(kTypeText, uintptr_t{0});
  const int ids[] = {103, 101, 102};
  for (int row = 0; row < 3; ++row) {
    table.SetRowData(row, reinterpret_cast<uintptr_t>(gaps.GetSampleById(ids[row])));
    table.SetCell(row, 0, FormatString(u"v%d", ids[row]));
    // A cell is valid only with a record.
    table.SetRowInvalid(row, u"");
    table.ClearRowInvalid(row);
  }
  ASSERT_TRUE(store.StoreColumn(u"key", &table, 0));
  const int column = store.FindColumn(u"key", false);
  for (const int id : ids) EXPECT_EQ(store.Get(id, column), FormatString(u"v%d", id)) << id;
  // The samples take rows 0 to 2 in the list's order; a new id comes next.
  EXPECT_EQ(store.RowsOf({101, 102, 103}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(store.Put(900, column, u"x"), 3);
}

TEST_F(ResultStoreTest, BusyStoreRefusesEverythingButFindColumn) {
  LocalResultStore store(list, true, 65535);
  const int column = store.FindColumn(u"a", true);
  store.Put(101, column, u"kept");
  IndSampleTable table;
  FillCallerTable(table, {101});
  table.SetColInvalid(2, u"待算");

  store.HoldBusy(true);
  EXPECT_FALSE(store.Clear());
  EXPECT_EQ(store.Put(101, column, u"changed"), 0);
  EXPECT_EQ(store.Put(900, column, u"new"), 0);
  EXPECT_EQ(store.Get(101, column), u"");
  EXPECT_FALSE(store.FillColumn(u"a", &table, 2));
  EXPECT_FALSE(store.StoreColumn(u"b", &table, 2));
  std::vector<CString> read;
  const auto keep = [&read](size_t, const CString& text) { read.push_back(text); };
  EXPECT_FALSE(store.ReadColumn(column, store.RowsOf({101}), keep));
  EXPECT_EQ(store.FindColumn(u"a", false), column);
  EXPECT_EQ(store.FindColumn(u"c", true), 1);
  store.HoldBusy(false);

  EXPECT_EQ(store.Get(101, column), u"kept");
  // Many cells at once: an unknown id and an empty text are passed over.
  store.Put(102, column, u"");
  EXPECT_EQ(store.RowsOf({999, 102, 101}), (std::vector<int>{-1, 1, 0}));
  EXPECT_TRUE(store.ReadColumn(column, store.RowsOf({999, 102, 101}), keep));
  EXPECT_EQ(read, std::vector<CString>{u"kept"});
  EXPECT_EQ(store.Put(900, column, u"new"), 3) << "the refused Put appended no row";
  EXPECT_EQ(store.FindColumn(u"b", false), -1);
  CString reason;
  EXPECT_TRUE(table.IsCellInvalid(0, 2, reason));
}

// The sync empties the store on a network thread while the calculation
// looks keys up on its own.
TEST_F(ResultStoreTest, ClearingOnAnotherThreadMeetsLookupsSafely) {
  LocalResultStore store(list, true, 65535);
  std::atomic<bool> done{false};
  std::thread clearer([&] {
    while (!done) store.Clear();
  });
  for (int i = 0; i < 20000; ++i) {
    const int column = store.FindColumn(FormatString(u"k%d", i % 50), true);
    store.Put(101, column, u"v");
    store.Get(101, column);
  }
  done = true;
  clearer.join();
  EXPECT_TRUE(store.Clear());
}

}  // namespace
