// The update lists merged into the manifest: installed versions, offers with
// their digests, new ids, skipped entries and lists of the wrong length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/DataFileList.h"
#include "updater/core/ListMerge.h"
#include "updater/core/ManifestDocument.h"
#include "updater/tests/UpdaterHome.h"

namespace {

using namespace Qn::Updater;
using Qn::Services::DataFileEntry;
using Qn::Services::DataFileListBytes;

class ListMergeTest : public updatertest::UpdaterTest {
 protected:
  CString ManifestPath() const { return FromUtf8(updatertest::Home().Linux("Update/DeploymentManifest.XML")); }
};

// The expectation is not fatal: an id the manifest lacks is reported with its number, and the
// caller goes on comparing an entry that was not found.
FileEntry Find(ManifestDocument& manifest, int32_t id) {
  FileEntry entry;
  EXPECT_EQ(manifest.FindFile(id, entry), S_OK) << id;
  return entry;
}

TEST_F(ListMergeTest, AnOfferEntersWithItsNameVersionsSizeAndDigest) {
  ManifestDocument manifest(ManifestPath());
  // The installed list goes in first, so that id 1 already exists when the offers arrive and id 7
  // does not. The two ids therefore take different paths through the second merge.
  ASSERT_EQ(MergeInstalledList(DataFileListBytes({{1, "Vantor", 3, 1000}, {2, "Help\\a.txt", 0, 10}}), manifest), S_OK);
  const ArchiveDigests digests{{1, CString(64, u'a')}, {7, CString(64, u'b')}};
  ASSERT_EQ(MergeServerList(DataFileListBytes({{1, "renamed", 5, 300}, {7, "Data\\new.dat", 2, 40}, {8, "gone", 0, 1}}),
                            manifest, digests),
            S_OK);

  // Id 1 now holds values of both merges. Name, version 3 and size 1000 stay from the installed
  // list, while the offer of version 5 and 300 bytes sets the available and required versions and
  // the update size. The digest is found by the id.
  const FileEntry installed = Find(manifest, 1);
  EXPECT_EQ(installed.name, u"Vantor") << "an existing file keeps its name";
  EXPECT_EQ(installed.version, 3);
  EXPECT_EQ(installed.size, 1000);
  EXPECT_EQ(installed.availableVersion, 5);
  EXPECT_EQ(installed.requiredVersion, 5);
  EXPECT_EQ(installed.updateSize, 300);
  EXPECT_EQ(installed.digestValue, CString(64, u'a'));

  const FileEntry offered = Find(manifest, 7);
  EXPECT_EQ(offered.name, u"Data\\new.dat");
  EXPECT_EQ(offered.version, 0);
  EXPECT_EQ(offered.availableVersion, 2);
  EXPECT_EQ(offered.updateSize, 40);

  FileEntry none;
  EXPECT_EQ(manifest.FindFile(2, none), S_FALSE) << "an installed version 0 adds nothing";
  EXPECT_EQ(manifest.FindFile(8, none), S_FALSE) << "an offer of version 0 adds nothing";
}

// The rows share one manifest and each must leave it empty, so a row that merged an entry would
// also fail the rows after it.
TEST_F(ListMergeTest, AListOfTheWrongLengthOrWithAnUnsafeNameMergesNothing) {
  ManifestDocument manifest(ManifestPath());
  const std::string two = DataFileListBytes({{1, "a", 2, 10}, {2, "b", 2, 10}});
  const std::string empty = DataFileListBytes({});
  std::string negative = empty;
  negative[4] = '\xFF';  // a count below 0
  const struct {
    const char* name;
    std::string bytes;
    HRESULT result;
  } rows[] = {
      {"one byte too many", two + "x", HRESULT_FROM_WIN32(ERROR_INVALID_DATA)},
      {"one byte too few", two.substr(0, two.size() - 1), HRESULT_FROM_WIN32(ERROR_INVALID_DATA)},
      {"eight bytes", empty.substr(0, 8), HRESULT_FROM_WIN32(ERROR_INVALID_DATA)},
      {"a name leaving the folder", DataFileListBytes({{1, "a", 2, 10}, {3, "..\\x", 2, 10}}),
       HRESULT_FROM_WIN32(ERROR_INVALID_DATA)},
      {"a count of 0", empty, S_OK},
      {"a count below 0", negative, S_OK},
  };
  // The row with the bad name puts a valid entry 1 before the bad entry 3. Finding no files
  // afterwards shows that such a list is refused as a whole, not merged up to the first bad entry.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MergeServerList(row.bytes, manifest, {}), row.result);
    std::vector<FileEntry> files;
    manifest.ReadFiles(files);
    EXPECT_TRUE(files.empty());
  }
}

}  // namespace
