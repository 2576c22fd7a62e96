// The data-file list and its files: the list's layout rules and unsafe names,
// and the updater against the stand-in (a first start brings every start-up
// file, the next brings only what changed).
#include "app/DataFileUpdate.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "app/tests/AppTestSupport.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/TextConvert.h"
#include "services/DataFileList.h"
#include "services/DemoMenu.h"

namespace {

using Qn::App::DataFileUpdater;

std::string List(const std::vector<Qn::Services::DataFileEntry>& entries) {
  return Qn::Services::DataFileListBytes(entries);
}

TEST(DataFileListTest, OnlyWholeListsOfSafeNamesAreRead) {
  struct Row {
    const char* name;
    std::string bytes;
    bool parsed;
  };
  const std::string one = List({{1, "System\\a.dat", 3, 10}});
  const Row rows[] = {
      {"one entry", one, true},
      {"empty list", List({}), true},
      {"a byte more", one + "x", false},
      {"a byte less", one.substr(0, one.size() - 1), false},
      {"eight bytes", std::string(8, '\0'), false},
      {"parent folder", List({{1, "System\\..\\..\\a.dat", 3, 10}}), false},
      {"absolute", List({{1, "\\etc\\passwd", 3, 10}}), false},
      {"drive", List({{1, "C:\\a.dat", 3, 10}}), false},
      {"empty name", List({{1, "", 3, 10}}), false},
      {"negative size", List({{1, "a.dat", 3, -1}}), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Qn::App::ParseDataFileList(row.bytes).has_value(), row.parsed);
  }
  const auto entries = Qn::App::ParseDataFileList(one);
  ASSERT_TRUE(entries && entries->size() == 1);
  EXPECT_EQ((*entries)[0].name, u"System\\a.dat");
  EXPECT_EQ((*entries)[0].version, 3);
}

class DataFileUpdaterTest : public apptest::AppTest {
 protected:
  bool Update(int& fetched, CString& error) const {
    DataFileUpdater updater(FromUtf8(Url("update/")), GetProgramFolder(), 5000);
    fetched = 0;
    return updater.Update([&fetched](int done, int) { fetched = done; }, error);
  }
};

TEST_F(DataFileUpdaterTest, TheFirstStartBringsEveryFileTheNextOnlyTheChanged) {
  int fetched = 0;
  CString error;
  ASSERT_TRUE(Update(fetched, error)) << ToUtf8(error.View());
  const size_t files = Qn::Services::DataFileListService(dataFolder).Entries().size();
  EXPECT_EQ(static_cast<size_t>(fetched), files);
  EXPECT_TRUE(std::filesystem::exists(Home("System/") + Qn::Services::kDemoMenuFile));
  ASSERT_TRUE(Update(fetched, error));
  EXPECT_EQ(fetched, 0);
  std::ofstream(std::filesystem::path(dataFolder) / Qn::Services::kDemoMenuFile, std::ios::app) << "x";
  std::filesystem::remove(Home("System/data_load.ini"));
  ASSERT_TRUE(Update(fetched, error));
  EXPECT_EQ(fetched, 2) << "the changed file and the missing one";
}

TEST_F(DataFileUpdaterTest, AFailedFileKeepsTheOldListSoTheNextStartTriesAgain) {
  httplib::Client control("127.0.0.1", server->Port());
  // The list is served, then every file answers 404 once.
  ASSERT_EQ(control.Post("/_control/answer?path=/update/Service.asmx/GetFile&status=404&times=1", "", "text/plain")
                ->status,
            204);
  int fetched = 0;
  CString error;
  EXPECT_FALSE(Update(fetched, error)) << "the list itself failed";
  EXPECT_FALSE(error.IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(Home("DataFileList.dat")));
  ASSERT_TRUE(Update(fetched, error));
  EXPECT_GT(fetched, 0);
}

}  // namespace
