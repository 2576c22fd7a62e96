// A local file's head read without the rest, and a tail appended through a
// new file beside it.
#include "driver/engine/LocalFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "platform/base/tests/TempFolder.h"

namespace {

using Qn::Drive::Engine::AppendTail;
using Qn::Drive::Engine::ReadLocalHead;

TEST(LocalFileTest, AHeadIsReadOnlyFromAFileThatHoldsIt) {
  struct Row {
    const char* name;
    std::string content;  // none: no file
    bool read;
  };
  const Row rows[] = {
      {"no file", "", false}, {"one byte short", std::string(3, 'h'), false}, {"just the head", "head", true},
      {"head and records", "head" + std::string(100'000, 'r'), true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TempFolder temp;
    if (!row.content.empty())
      temp.WriteFile("f.dat", row.content);
    char head[4] = {};
    uint64_t length = 0;
    EXPECT_EQ(ReadLocalHead(temp.Windows(u"f.dat").GetString(), head, sizeof head, length), row.read);
    if (row.read) {
      EXPECT_EQ(std::string(head, sizeof head), "head");
      EXPECT_EQ(length, row.content.size());
    }
  }
}

TEST(LocalFileTest, ATailFollowsTheBytesUpToTheLengthGiven) {
  const TempFolder temp;
  const std::string middle(70'000, 'm');  // more than one copy step
  temp.WriteFile("f.dat", "old!" + middle + "beyond");
  const CString path = temp.Windows(u"f.dat");
  const std::string tail = "tail";
  ASSERT_TRUE(AppendTail(path.GetString(), "new!", 4, 4 + middle.size(),
                         reinterpret_cast<const uint8_t*>(tail.data()), tail.size()));
  EXPECT_EQ(temp.ReadFile("f.dat"), "new!" + middle + "tail");
}

TEST(LocalFileTest, AFileShorterThanTheLengthGivenIsLeftAsItWas) {
  const TempFolder temp;
  temp.WriteFile("f.dat", "old!body");
  const uint8_t tail[] = {'t'};
  EXPECT_FALSE(AppendTail(temp.Windows(u"f.dat").GetString(), "new!", 4, 9, tail, sizeof tail));
  EXPECT_FALSE(AppendTail(temp.Windows(u"missing.dat").GetString(), "new!", 4, 4, tail, sizeof tail));
  EXPECT_EQ(temp.ReadFile("f.dat"), "old!body");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Linux("")), {}), 1) << "nothing left beside it";
}

}  // namespace
