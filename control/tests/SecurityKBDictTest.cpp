// The keyboard-search dictionaries over the demo universe: which securities
// each holds, the typed code and the typed pinyin initials that find a fund,
// and the emptying at the end.
#include <filesystem>
#include <string>
#include <vector>

#include "control/Manage.h"
#include "control/SecurityKBDict.h"
#include "core/util/UtilityString.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/tests/ServedExFiles.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemPath.h"

namespace {

namespace fs = std::filesystem;
using Qn::Services::DemoSecurity;

// Runs each test on freshly loaded securities and filled dictionaries. The dictionaries are single
// instances that outlive a test, so what one test removes or adds is put right only by the next
// fill.
class SecurityKBDictTest : public ServedExFilesTest {
 protected:
  void SetUp() override {
    ServedExFilesTest::SetUp();
    const std::string system = ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetSystemDataPath().GetString());
    // The files have to be in the system data folder before SecurityInit runs. Files left there by
    // an earlier test are overwritten.
    for (const auto& entry : fs::directory_iterator(Served()))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), fs::path(system) / entry.path().filename(), fs::copy_options::overwrite_existing);
    // A failed assertion leaves SetUp at once, so the dictionaries are not filled from a data
    // layer that did not start.
    ASSERT_TRUE(SecurityInit());
    FillKBDicts();
  }
  // Undoes SetUp in reverse: the dictionaries are emptied before the data layer they were filled
  // from ends.
  void TearDown() override {
    ClearKBDicts();
    SecurityEnd();
    ServedExFilesTest::TearDown();
  }

  // The ids whose candidates match the typed text, as the pop-up finds them.
  static std::vector<ULONG> Found(SecurityKBDict* dict, const CString& typed) {
    std::vector<ULONG> ids;
    for (int i = 0; i < dict->GetCount(typed); ++i) {
      CString candidate;
      ULONG id = 0;
      // GetItem hands out every entry whatever was typed, so CheckWord alone decides what counts
      // as found.
      if (dict->GetItem(i, candidate, id, typed) && dict->CheckWord(candidate, typed))
        ids.push_back(id);
    }
    return ids;
  }
  // Works because an id that is not held gives an empty line, while an entry made by Init has at
  // least the space between code and name.
  static bool Holds(SecurityKBDict* dict, int32_t id) { return !dict->GetDisplayText(static_cast<ULONG>(id)).IsEmpty(); }

  const DemoSecurity& First(bool (*kind)(const DemoSecurity&)) const {
    for (const DemoSecurity& security : universe.securities)
      if (kind(security))
        return security;
    // The function must return a reference to something, so after noting the failure it gives the
    // first security and the test goes on.
    ADD_FAILURE() << "the demo universe has no such security";
    return universe.securities.front();
  }
};

// The combined dictionary overlaps the first two on purpose: a fund is held by two dictionaries,
// and so is an index, while a stock is held by one.
TEST_F(SecurityKBDictTest, EachDictionaryHoldsItsKinds) {
  const int32_t fund = First(Qn::Services::IsFund).id;
  const int32_t stock = First(Qn::Services::IsStock).id;
  const int32_t index = Qn::Services::kCompositeIndexId;
  // One dictionary with the answer expected for each of the three sample securities.
  struct Row {
    const char* name;
    SecurityKBDict* dict;
    bool fund, stock, index;
  };
  const Row rows[] = {
      {"fund", FundKBDict::GetInstance(), true, false, false},
      {"index", IndexKBDict::GetInstance(), false, false, true},
      {"stock", StockKBDict::GetInstance(), false, true, false},
      {"fund and index", FundIndexKBDict::GetInstance(), true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Holds(row.dict, fund), row.fund);
    EXPECT_EQ(Holds(row.dict, stock), row.stock);
    EXPECT_EQ(Holds(row.dict, index), row.index);
  }
}

TEST_F(SecurityKBDictTest, ATypedCodeOrTheNamesInitialsFindTheFund) {
  const DemoSecurity& fund = First(Qn::Services::IsFund);
  // Without the suffix, just as Init builds the candidate text; a code with its suffix would not
  // be part of it.
  const CString code = GetSecurity(fund.id)->GetCode(false);
  const CString name = GetSecurityName(fund.id);
  ASSERT_FALSE(name.IsEmpty());
  const CString initials = Qn::Core::UtilityString::GetInitialPinYin(name);
  ASSERT_FALSE(initials.IsEmpty());
  FundKBDict* dict = FundKBDict::GetInstance();
  for (const CString& typed : {code, initials}) {
    SCOPED_TRACE(typed == code ? "code" : "initials");
    const std::vector<ULONG> found = Found(dict, typed);
    // Only membership is checked, since other funds may match the same code or initials.
    EXPECT_NE(std::find(found.begin(), found.end(), static_cast<ULONG>(fund.id)), found.end());
  }
  EXPECT_EQ(dict->GetDisplayText(static_cast<ULONG>(fund.id)), code + u" " + name);
  EXPECT_TRUE(Found(dict, u"ZZZZZZZZ").empty());
}

// Display lines are found by id: also after a removal moved the later entries, and for added ones.
TEST_F(SecurityKBDictTest, DisplayLinesFollowRemovalsAndAdditions) {
  FundKBDict* dict = FundKBDict::GetInstance();
  CString candidate;
  ULONG first = 0, second = 0;
  // Needs at least two funds, and takes them from the front so that removing the first moves the
  // second.
  ASSERT_TRUE(dict->GetItem(0, candidate, first, u"") && dict->GetItem(1, candidate, second, u""));
  const CString secondLine = dict->GetDisplayText(second);
  ASSERT_FALSE(secondLine.IsEmpty());
  // The second entry slides from position 1 to 0. Its display line stays right only if the
  // positions by id are rebuilt.
  EXPECT_EQ(dict->RemoveItem(first), 1);
  EXPECT_TRUE(dict->GetDisplayText(first).IsEmpty());
  EXPECT_EQ(dict->GetDisplayText(second), secondLine);
  // An added entry shows its text unchanged as display line, and the same text serves to remove it
  // again.
  dict->AddItem(u"000000 ABC", 7);
  EXPECT_EQ(dict->GetDisplayText(7), u"000000 ABC");
  EXPECT_EQ(dict->RemoveItem(CString(u"000000 ABC")), 1);
  EXPECT_TRUE(dict->GetDisplayText(7).IsEmpty());
  EXPECT_EQ(dict->GetDisplayText(second), secondLine);
}

TEST_F(SecurityKBDictTest, ClearEmptiesEveryDictionary) {
  // Makes sure there was something to empty, or a count of 0 afterwards would prove nothing.
  ASSERT_GT(FundKBDict::GetInstance()->GetCount(u""), 0);
  ClearKBDicts();
  // The casts give the four pointers one common type, which the braced list needs to be deduced.
  for (SecurityKBDict* dict : {static_cast<SecurityKBDict*>(FundKBDict::GetInstance()),
                               static_cast<SecurityKBDict*>(IndexKBDict::GetInstance()),
                               static_cast<SecurityKBDict*>(StockKBDict::GetInstance()),
                               static_cast<SecurityKBDict*>(FundIndexKBDict::GetInstance())})
    EXPECT_EQ(dict->GetCount(u""), 0);
}

// Uses the process-wide instance and relies on no earlier test having called its Init. A refused
// Start must leave no loader behind, so End finds nothing to wait for and returns at once.
TEST(ManageTest, StartComesOnlyAfterInit) {
  EXPECT_FALSE(Qn::Control::Manage::GetInstance()->Start());
  EXPECT_FALSE(Qn::Control::Manage::GetInstance()->LoadFinished());
  Qn::Control::Manage::GetInstance()->End();  // nothing started: nothing to end
}

}  // namespace
