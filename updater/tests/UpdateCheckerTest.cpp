// The check's sorting of the manifest's offers into important and optional
// updates, and the check's time written whatever it found.
#include <gtest/gtest.h>

#include <vector>

#include "app/common/INI4AllUsers.h"
#include "updater/core/CUpdateChecker.h"
#include "updater/core/ManifestDocument.h"
#include "updater/tests/UpdaterHome.h"

namespace {

using namespace Qn::Updater;

class UpdateCheckerTest : public updatertest::UpdaterTest {
 protected:
  // Asked of the settings object, so the test writes its rows to the manifest the settings name
  // and not to a path of its own.
  CString ManifestPath() const { return Qn::App::INI4AllUsers::GetInstance()->GetManifestPath(); }
};

TEST_F(UpdateCheckerTest, OffersBelowTheirRequiredVersionAreImportantAndSelected) {
  // A version below the required one makes an update important: 3 is below 5 in row 1. Row 4 has
  // its required 4 already but is below the available 6, so it is optional. Versions compare as
  // unsigned numbers, which is why the negative ones count as very large.
  const struct {
    int32_t id, version, available, required;
    const char16_t* digest;
    int list;  // -1: not offered
  } rows[] = {
      {1, 3, 5, 5, u"d", UpdateLists::kImportant},
      {2, 5, 5, 5, u"d", -1},
      {3, 9, 0, 0, u"d", -1},
      {4, 4, 6, 4, u"d", UpdateLists::kOptional},
      {5, 3, 5, 5, u"", -1},                       // no verified digest
      {6, -1, 2, 2, u"d", -1},                     // unsigned: 0xFFFFFFFF is above 2
      {7, 1, -2, 1, u"d", UpdateLists::kOptional}, // unsigned: 0xFFFFFFFE is above 1
  };
  {
    // The inner block ends this document's life after Save, so the check starts from the saved
    // file.
    ManifestDocument manifest(ManifestPath());
    for (const auto& row : rows) {
      FileEntry entry;
      entry.id = row.id;
      entry.name = u"f";
      entry.version = row.version;
      entry.availableVersion = row.available;
      entry.requiredVersion = row.required;
      // A size tied to the id lets the total below tell which entries were added.
      entry.updateSize = 100 * row.id;
      entry.digestValue = row.digest;
      ASSERT_EQ(manifest.WriteFile(entry), S_OK);
    }
    ASSERT_EQ(manifest.Save(), S_OK);
  }
  UpdateLists lists;
  lists.Add(UpdateLists::kOptional, FileEntry{});  // emptied first
  ASSERT_EQ(CUpdateChecker().Execute(&lists), S_OK);
  for (const int list : {UpdateLists::kImportant, UpdateLists::kOptional}) {
    // The ids are compared in order, so the lists must keep the rows' order: 1 in the important
    // list, 4 and 7 in the optional one. An entry left from before the check would show up here.
    std::vector<int32_t> ids;
    for (const FileEntry& entry : lists.Entries(list))
      ids.push_back(entry.id);
    std::vector<int32_t> expected;
    for (const auto& row : rows)
      if (row.list == list)
        expected.push_back(row.id);
    EXPECT_EQ(ids, expected) << list;
  }
  EXPECT_TRUE(lists.IsSelected(UpdateLists::kImportant));
  EXPECT_FALSE(lists.IsSelected(UpdateLists::kOptional));
  // Rows 4 and 7: 400 + 700.
  EXPECT_EQ(lists.TotalBytes(UpdateLists::kOptional), 1100u);
  EXPECT_EQ(CUpdateChecker().Execute(nullptr), E_INVALIDARG);
}

TEST_F(UpdateCheckerTest, TheTimeIsWrittenWithoutUpdatesAndAStopEndsTheCheck) {
  UpdateLists lists;
  // No manifest was written by this test, and the check still succeeds with empty lists.
  ASSERT_EQ(CUpdateChecker().Execute(&lists), S_OK);
  EXPECT_TRUE(lists.Entries(UpdateLists::kImportant).empty());
  EXPECT_FALSE(lists.IsSelected(UpdateLists::kImportant));
  // Ten characters of date, a blank and eight of time, read back through a new document.
  EXPECT_EQ(ManifestDocument(ManifestPath()).GetUpdateCheckTime().GetLength(), 19) << "yyyy-mm-dd hh:mm:ss";

  Qn::App::IObserver stopped;
  // Set before Execute, so the check finds the stop already there.
  stopped.SetCancelled(true);
  EXPECT_EQ(CUpdateChecker(&stopped).Execute(&lists), E_ABORT);
}

}  // namespace
