// The int key index answers what the key-text map answers: the same first
// record of each key, found by its parts, and the keys in the order of their
// texts, for keys whose texts order unlike their values. The kept index
// lasts as long as its file.
#include "driver/tables/IntKeyIndex.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "driver/tables/FileEngine.h"
#include "driver/tests/ArenaScope.h"
#include "driver/tests/PieceFolder.h"

namespace {

using namespace Qn::Core;
using Qn::Services::PieceInteger;

constexpr int32_t kIntKeyTable = 40;

bool Same(const tag_Pos_Info& a, const tag_Pos_Info& b) {
  return a.record == b.record && a.col1Low == b.col1Low && a.col1High == b.col1High && a.col0Low == b.col0Low;
}

// The table's int index gives the text map's positions in the text map's
// order, and finds each record's key where the text map does.
void ExpectTheTextMapsAnswers(const std::vector<std::vector<int32_t>>& records) {
  std::unique_ptr<Unique_Pos_Map> texts(FileEngine::GetInstance()->Build_Unique_Pos_Map(kIntKeyTable));
  const std::unique_ptr<IntKeyIndex> ints = IntKeyIndex::Build(kIntKeyTable);
  ASSERT_TRUE(texts && ints);
  EXPECT_EQ(ints->Parts(), records[0].size());
  const PositionList ordered = ints->InTextOrder();
  ASSERT_EQ(ordered.size(), texts->size());
  size_t k = 0;
  for (const auto& [text, pos] : *texts) EXPECT_TRUE(Same(ordered[k++], pos)) << k;
  for (const auto& parts : records) {
    IntKeyIndex::Key key{};
    CString text;
    for (size_t n = 0; n < parts.size(); ++n) {
      key[n] = parts[n];
      text += FormatString(u"%d-", parts[n]);
    }
    EXPECT_TRUE(Same(ints->Find(key), texts->at(text)));
  }
}

TEST(IntKeyIndex, AgreesWithTheKeyTextMap) {
  // Out of order, repeated, negative, at the limits, and texts that begin
  // others ("1" and "10", "-1" and "-12").
  const std::vector<std::vector<std::vector<int32_t>>> cases = {
      {{10}, {9}, {-1}, {-12}, {-2}, {0}, {1}, {INT_MIN}, {INT_MAX}, {100}, {19}, {2}, {9}, {-1}},
      {{1, 10}, {1, 9}, {10, 1}, {1, -1}, {-1, 5}, {1, 10}, {12, 0}, {1, 100}, {0, INT_MIN}, {2000001, 20240102}},
      {{999, 20231231, 1}, {1000001, 20231231, 2}, {1000001, 20230630, 3}, {999, 20231231, 1}, {-5, 0, -50}},
  };
  for (const auto& records : cases) {
    SCOPED_TRACE(records.size());
    ArenaScope arena;
    PieceFolder files;
    std::vector<std::string> keys;
    for (const auto& parts : records) keys.push_back(Keys(parts));
    files.AddKeyFile(kIntKeyTable, kIntKeyTable * 10,
                     std::vector<Qn::Services::PieceColumn>(records[0].size(), {'I', 4}), keys);
    ExpectTheTextMapsAnswers(records);
    const std::unique_ptr<IntKeyIndex> ints = IntKeyIndex::Build(kIntKeyTable);
    ASSERT_TRUE(ints);
    EXPECT_EQ(ints->Find({3, 3, 3}).record, -1);
  }
}

TEST(IntKeyIndex, NarrowPartsReadAsTheirTexts) {
  // Five parts: signed 1- and 2-byte parts (negative ones too) and unsigned
  // 1- and 2-byte parts past the signed range, with texts that begin others.
  const std::vector<Qn::Services::PieceColumn> columns = {{'I', 4}, {'I', 1}, {'U', 1}, {'I', 2}, {'U', 2}};
  const std::vector<std::vector<int32_t>> records = {
      {7, -1, 200, -300, 65535}, {7, 12, 9, 5, 10},     {7, 1, 200, -3, 2}, {7, -1, 200, -300, 6},
      {7, 12, 9, 5, 1},          {7, -128, 255, 32767, 0}, {7, 1, 20, 0, 0},  {7, 12, 9, 5, 10},
  };
  ArenaScope arena;
  PieceFolder files;
  std::vector<std::string> keys;
  for (const auto& parts : records) {
    std::string bytes;
    for (size_t n = 0; n < parts.size(); ++n) bytes += PieceInteger(parts[n], columns[n].size);
    keys.push_back(bytes);
  }
  files.AddKeyFile(kIntKeyTable, kIntKeyTable * 10, columns, keys);
  ExpectTheTextMapsAnswers(records);
}

TEST(IntKeyIndex, OtherKeysAreLeftToTheTextMap) {
  ArenaScope arena;
  PieceFolder files;
  files.AddKeyFile(kIntKeyTable, 400, {{'I', 4}, {'S', 8}}, {Keys({1}) + Qn::Services::PieceText(u"甲", 8)});
  files.AddKeyFile(kIntKeyTable + 1, 410, {{'I', 8}}, {PieceInteger(1, 8)});
  files.AddKeyFile(kIntKeyTable + 2, 420, std::vector<Qn::Services::PieceColumn>(6, {'I', 4}),
                   {Keys({1, 2, 3, 4, 5, 6})});
  files.AddKeyFile(kIntKeyTable + 4, 440, {{'U', 4}}, {PieceInteger(1, 4)});
  for (const int32_t table : {kIntKeyTable, kIntKeyTable + 1, kIntKeyTable + 2, kIntKeyTable + 3, kIntKeyTable + 4})
    EXPECT_EQ(IntKeyIndex::Build(table), nullptr) << table;
}

TEST(IntKeyIndex, TheKeptIndexLastsAsLongAsItsFile) {
  ArenaScope arena;
  std::shared_ptr<const IntKeyIndex> first;
  {
    PieceFolder files;
    files.AddKeyFile(kIntKeyTable, 400, {{'I', 4}}, {Keys({7})});
    first = IntKeyIndex::Current(kIntKeyTable);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(IntKeyIndex::Current(kIntKeyTable), first) << "the same file";

    files.AddKeyFile(kIntKeyTable, 400, {{'I', 4}}, {Keys({7}), Keys({8})});
    const std::shared_ptr<const IntKeyIndex> longer = IntKeyIndex::Current(kIntKeyTable);
    ASSERT_NE(longer, first) << "the file was written again";
    EXPECT_EQ(longer->Find({8}).record, 1);
    first = longer;

    // Asking for more tables than are kept drops the one asked for longest ago.
    for (int32_t table = kIntKeyTable + 1; table <= kIntKeyTable + 4; ++table) {
      files.AddKeyFile(table, table * 10, {{'I', 4}}, {Keys({table})});
      EXPECT_NE(IntKeyIndex::Current(table), nullptr);
    }
    EXPECT_NE(IntKeyIndex::Current(kIntKeyTable), first);
    EXPECT_EQ(IntKeyIndex::Current(kIntKeyTable + 5), nullptr) << "no file";
  }
  PieceFolder other;
  EXPECT_EQ(IntKeyIndex::Current(kIntKeyTable), nullptr) << "the file is gone";
  other.AddKeyFile(kIntKeyTable, 400, {{'I', 4}}, {Keys({7}), Keys({9})});
  const std::shared_ptr<const IntKeyIndex> moved = IntKeyIndex::Current(kIntKeyTable);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->Find({9}).record, 1) << "another folder's file";
}

}  // namespace
