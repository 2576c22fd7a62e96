/*
 * Writes archives with ZipOneFile and reads them back with minizip, comparing name and content.
 */
#include "services/ZipArchive.h"

#include <gtest/gtest.h>

#include "platform/base/tests/TempFolder.h"
#include "services/tests/ZipReader.h"

namespace {

TEST(ZipArchiveTest, MinizipReadsTheOneEntryBack) {
  struct Case {
    const char* name;
    std::string content;
  };
  // The bytes repeat only after 251 places, in contrast to the run of one byte. The empty content
  // covers an entry with nothing to read.
  std::string varied;
  for (int i = 0; i < 100000; ++i)
    varied += static_cast<char>((i * 7919) % 251);
  const Case cases[] = {{"30281.tat", std::string(5000, '\x11')}, {"4000208.dat", varied}, {"empty.dat", ""}};
  TempFolder temp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    temp.WriteFile("a.zip", Qn::Services::ZipOneFile(c.name, c.content));
    std::string name;
    EXPECT_EQ(ReadOnlyEntry(temp.Linux("a.zip"), name), c.content);
    EXPECT_EQ(name, c.name);
  }
}

}  // namespace
