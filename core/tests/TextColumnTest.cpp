// Text columns hold each distinct text once: the pool's ids must follow
// every change of the rows, dropped texts must give their ids back, and
// the column must answer as a column of separate texts would.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "core/table/TextPool.h"
#include "core/table/TypeColumn.h"

using namespace Qn::Core;

namespace {

CString Nth(int n) { return FormatString(u"基金%d号", n); }

std::vector<CString> TextValues(const TypeColumn<CString>& column) {
  std::vector<CString> values;
  for (uint32_t i = 0; i < column.Size(); ++i) values.push_back(column.GetValue(i));
  return values;
}

TypeColumn<CString> MakeTextColumn(const std::vector<CString>& values) {
  TypeColumn<CString> column(static_cast<uint32_t>(values.size()));
  for (uint32_t i = 0; i < values.size(); ++i) column.SetValue(i, values[i]);
  return column;
}

}  // namespace

// Random holds and releases against a plain count of each text: ids stay
// with their texts through the index's deletions and the reuse of ids.
TEST(TextPool, FollowsACountOfEveryTextThroughHoldsAndReleases) {
  TextPool pool;
  std::map<std::u16string, uint32_t> held;  // text -> rows holding it
  std::vector<uint32_t> ids;                // one per row
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    if (ids.empty() || random() % 3 != 0) {
      const CString text = random() % 50 == 0 ? CString() : Nth(int(random() % 300));
      ids.push_back(pool.Hold(text));
      ++held[text.Str()];
    } else {
      const size_t at = random() % ids.size();
      const std::u16string text = pool.Text(ids[at]).Str();
      pool.Release(ids[at]);
      ids[at] = ids.back();
      ids.pop_back();
      if (--held[text] == 0) held.erase(text);
    }
  }
  size_t kept = 1;  // the empty text
  for (const auto& [text, count] : held) {
    if (text.empty()) continue;
    ++kept;
    const uint32_t id = pool.Find(CString(text));
    ASSERT_NE(id, TextPool::kAbsent) << "a held text is found";
    EXPECT_EQ(pool.Text(id).Str(), text);
  }
  EXPECT_EQ(pool.Size(), kept);
  EXPECT_EQ(pool.Find(Nth(100000)), TextPool::kAbsent);
  EXPECT_EQ(pool.Find(CString()), TextPool::kEmpty);

  pool.Recount(ids.data(), ids.size() / 2);
  for (size_t k = 0; k < ids.size() / 2; ++k) EXPECT_EQ(pool.Find(pool.Text(ids[k])), ids[k]);
  EXPECT_LE(pool.Size(), ids.size() / 2 + 1);
}

TEST(TextColumn, RepeatedTextsAreHeldOnceAndOverwrittenOnesLeave) {
  TypeColumn<CString> column(1000);
  for (uint32_t row = 0; row < 1000; ++row) column.SetValue(row, Nth(int(row % 3)));
  // Each text overwritten by the next: the dropped ones must not pile up.
  for (int round = 0; round < 50; ++round)
    for (uint32_t row = 0; row < 1000; ++row) column.SetValue(row, Nth(round * 1000 + int(row)));
  std::vector<uint32_t> rows;
  const CString early = Nth(1);
  column.Find(&early, rows);
  EXPECT_TRUE(rows.empty());
  const CString last = Nth(49 * 1000 + 999);
  column.Find(&last, rows);
  EXPECT_EQ(rows, std::vector<uint32_t>{999});

  // A text read from the column stays as it was while another row holds it.
  column.SetValue(0, u"同名");
  column.SetValue(1, u"同名");
  const CString& shared = column.GetValue(0);
  column.SetValue(0, u"其他");
  for (uint32_t row = 2; row < 1000; ++row) column.SetValue(row, Nth(-int(row)));
  EXPECT_EQ(shared, CString(u"同名"));
}

TEST(TextColumn, RowCopiesCarryTheirTexts) {
  const auto source = MakeTextColumn({u"甲", u"乙", u"", u"甲"});

  auto target = MakeTextColumn({u"x", u"y", u"z"});
  const uint32_t from[] = {3, 1, 2}, to[] = {0, 2, 1};
  ASSERT_TRUE(target.CopyRowsFrom(source, from, to, 3));
  EXPECT_EQ(TextValues(target), (std::vector<CString>{u"甲", u"", u"乙"}));

  // Within one column the copies run in order: row 1 takes row 0's text,
  // then row 2 takes row 1's new one.
  const uint32_t selfFrom[] = {0, 1}, selfTo[] = {1, 2};
  ASSERT_TRUE(target.CopyRowsFrom(target, selfFrom, selfTo, 2));
  EXPECT_EQ(TextValues(target), (std::vector<CString>{u"甲", u"甲", u"甲"}));

  const TypeColumn<int32_t> numbers(3);
  EXPECT_FALSE(target.CopyRowsFrom(numbers, from, to, 3));

  std::unique_ptr<Column> middle(source.SubClone(1, 3));
  EXPECT_EQ(TextValues(dynamic_cast<TypeColumn<CString>&>(*middle)), (std::vector<CString>{u"乙", u"", u"甲"}));
  const uint32_t picked[] = {3, 9, 1};
  std::unique_ptr<Column> rows(source.CloneRows(picked, 3));
  EXPECT_EQ(TextValues(dynamic_cast<TypeColumn<CString>&>(*rows)), (std::vector<CString>{u"甲", u"", u"乙"}));

  auto gathered = source;
  const uint32_t kept[] = {1, 3};
  gathered.Gather(kept, 2);
  EXPECT_EQ(TextValues(gathered), (std::vector<CString>{u"乙", u"甲"}));
  gathered.SetValue(0, u"甲");
  gathered.Truncate(1);
  EXPECT_EQ(TextValues(gathered), std::vector<CString>{u"甲"});
  EXPECT_EQ(TextValues(source), (std::vector<CString>{u"甲", u"乙", u"", u"甲"})) << "copies share nothing";
}

// Ranges with more rows than texts sort by the texts' ranks, shorter ones by
// the texts: both must give the order a sort of the texts gives.
TEST(TextColumn, SortsAsTheTextsSort) {
  std::vector<CString> texts;
  std::mt19937 random(3);
  for (int row = 0; row < 400; ++row) texts.push_back(row % 17 == 0 ? CString() : Nth(int(random() % 40)));
  const auto column = MakeTextColumn(texts);
  std::vector<uint32_t> expected(texts.size());
  for (uint32_t i = 0; i < expected.size(); ++i) expected[i] = i;
  std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) { return texts[a] < texts[b]; });

  std::vector<uint32_t> order(texts.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  column.StableSortIndex(order, true, [](uint32_t i, uint32_t j) { return i < j ? 1 : i > j ? -1 : 0; });
  EXPECT_EQ(order, expected);

  column.SortIndex(order, false);
  for (size_t k = 1; k < order.size(); ++k) EXPECT_FALSE(texts[order[k - 1]] < texts[order[k]]);

  // Five rows, fewer than the texts: compared as texts.
  order = expected;
  std::reverse(order.begin() + 10, order.begin() + 15);
  column.PartialSortIndex(order, 10, 14, true);
  for (size_t k = 0; k < order.size(); ++k) EXPECT_EQ(texts[order[k]], texts[expected[k]]);

  EXPECT_EQ(column.Compare(expected[0], expected.back(), true), 1);
  EXPECT_EQ(column.Compare(expected.back(), expected[0], false), 1);
  EXPECT_EQ(column.Compare(0, 17, true), 0) << "two empty texts";
}
