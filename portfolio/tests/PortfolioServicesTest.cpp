// The portfolio services the ledger calls: the module's folder, database and
// version file, the login session, and the user and account services with
// their result codes, on a fresh ledger database per test.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "driver/tests/EngineHome.h"
#include "driver/tests/LogMessages.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathConvert.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/PasswordHash.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CSysAccountTab.h"
#include "portfolio/ledger/db/CSysUserAccessTab.h"
#include "portfolio/ledger/db/CSysUserTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/tests/LedgerDbFixture.h"

namespace Qn::AM::PortfolioServicesTest {
namespace {

using Portfolio::CQnAMModule;

// The bytes of a text as UTF-16LE.
std::string Utf16Le(std::u16string_view text) {
  // Splits each unit by arithmetic, low byte first, so the result does not depend on the machine's
  // byte order: u"d" becomes 64 00 in hex. A text of 20 units gives 40 bytes.
  std::string bytes;
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// The portfolio folder of the process (under the tests' program folder),
// with the version file and the database removed before and after each test.
class ModuleFolderTest : public ::testing::Test {
 protected:
  // EngineHome has to come first, because Clean asks the module where its folder is.
  ModuleFolderTest() {
    EngineHome();
    Clean();
  }
  ~ModuleFolderTest() override {
    Clean();
    Testing::LedgerDbTest::Forget();
  }

  static std::filesystem::path Folder() { return ToLinuxPath(CQnAMModule::GetInstance()->GetAMDirPath().View()); }
  static std::filesystem::path VersionFile() { return Folder() / "DBFileVersion.dat"; }
  static std::filesystem::path Database() { return Folder() / "Asset.mdb"; }
  static void Clean() {
    // remove_all and not remove, because one test puts a folder in the place of this file.
    std::filesystem::remove_all(VersionFile());
    std::filesystem::remove(Database());
  }
  static std::string ReadVersionFile() {
    std::ifstream in(VersionFile(), std::ios::binary);
    // Opened in binary so the bytes come back unchanged. A missing file gives an empty string, not
    // an error.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

struct VersionFileCase {
  const char* name;
  std::optional<std::string> bytes;  // none: no file
  // What GetDBFileVersion should return: the text behind the marker, or an empty one when the
  // marker is not there.
  std::u16string version;
  int identical;
};

TEST_F(ModuleFolderTest, VersionFileIsReadAfterItsMarker) {
  // The case with a zero unit passes its length, 6 + 14 + 1 + 3 = 24, because a string built from
  // the bare literal would stop at the zero and never hold "xyz". The odd trailing byte makes 41
  // bytes, of which the last is half a unit and is dropped.
  const VersionFileCase cases[] = {
      {"marker and tag", Utf16Le(u"dorvelRU007_AM_1.1.0"), u"RU007_AM_1.1.0", 1},
      {"marker and another tag", Utf16Le(u"dorvelRU006_AM_1.0.9"), u"RU006_AM_1.0.9", 0},
      {"tag alone", Utf16Le(u"RU007_AM_1.1.0"), u"", 0},
      {"text ends at a zero unit", Utf16Le(std::u16string(u"dorvelRU007_AM_1.1.0\0xyz", 24)), u"RU007_AM_1.1.0", 1},
      {"odd trailing byte", Utf16Le(u"dorvelRU007_AM_1.1.0") + "x", u"RU007_AM_1.1.0", 1},
      {"empty", std::string(), u"", 0},
      {"missing", std::nullopt, u"", 0},
  };
  CQnAMModule* module = CQnAMModule::GetInstance();
  for (const VersionFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    // An empty string still makes a file, of zero bytes; only nullopt leaves none. The two cases
    // therefore test different things, although both give an empty version.
    if (c.bytes) std::ofstream(VersionFile(), std::ios::binary) << *c.bytes;
    EXPECT_EQ(module->GetDBFileVersion().Str(), c.version);
    // The tag has to equal the one the module itself writes, "RU007_AM_1.1.0"; an older tag is
    // read correctly and still answers 0.
    EXPECT_EQ(module->IsVersionIdentical(), c.identical);
  }
}

TEST_F(ModuleFolderTest, ChangeDBFileVersionWritesFortyBytesOverAnOlderFile) {
  CQnAMModule* module = CQnAMModule::GetInstance();
  // Longer than the 20 units that replace it, so any rest of the old text left behind would show
  // in the size.
  std::ofstream(VersionFile(), std::ios::binary) << Utf16Le(u"dorvelRU006_AM_1.0.9 and a longer older text");
  EXPECT_EQ(module->ChangeDBFileVersion(), 1);
  const std::string bytes = ReadVersionFile();
  EXPECT_EQ(bytes.size(), 40u);
  EXPECT_EQ(bytes, Utf16Le(u"dorvelRU007_AM_1.1.0"));
  // A plain, writable file under its own name: nothing hides it.
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesEx(module->GetAMDirPath() + u"DBFileVersion.dat", &data));
  // Compared for equality, so a hidden or read-only flag beside the archive one would fail too.
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(module->IsVersionIdentical(), 1);

  // A folder in the file's place cannot be written.
  std::filesystem::remove(VersionFile());
  std::filesystem::create_directory(VersionFile());
  EXPECT_EQ(module->ChangeDBFileVersion(), 0);
}

TEST_F(ModuleFolderTest, DBOpenNeedsTheDatabaseInThePortfolioFolder) {
  CQnAMModule* module = CQnAMModule::GetInstance();
  const CString folder = module->GetAMDirPath();
  ASSERT_FALSE(folder.IsEmpty());
  // Callers append file names directly to the folder, so the closing backslash is part of what it
  // promises.
  EXPECT_EQ(folder.Right(1).Str(), u"\\");
  EXPECT_EQ(folder.Find(u'/'), -1);
  EXPECT_EQ(module->GetAMDBPath().Str(), (folder + u"Asset.mdb").Str());

  // An empty folder: the open fails and makes no database file.
  EXPECT_EQ(module->DBOpen(), 0);
  // SQLite by default creates a missing database when it opens one, so the absence of the file is
  // checked separately from the answer.
  EXPECT_FALSE(std::filesystem::exists(Database()));

  // A file of zero bytes counts as an empty database, which is enough for the open to succeed.
  std::ofstream(Database(), std::ios::binary).flush();
  EXPECT_EQ(module->DBOpen(), 1);
  EXPECT_EQ(CDBConnection::Execute(u"Create Table T (F_A INTEGER)"), 1);
  // The insert that follows finds table T again, so the connection came back to the same file and
  // not to a new database.
  module->DBClose();
  // The connection reopens itself for the next statement.
  EXPECT_EQ(CDBConnection::Execute(u"Insert Into T (F_A) Values (1)"), 1);
}

TEST(PortfolioModuleTest, ErrorTextIsReplacedAndCopied) {
  CQnAMModule* module = CQnAMModule::GetInstance();
  EXPECT_EQ(module, CQnAMModule::GetInstance());
  module->SetErrorMsg(u"第一");
  // Taken before the second message is set: the copy has to keep the first text when the module's
  // own text changes.
  CString copy = module->GetLastError();
  module->SetErrorMsg(u"第二");
  EXPECT_EQ(copy.Str(), u"第一");
  EXPECT_EQ(module->GetLastError().Str(), u"第二");
  // The module is one object for the whole process, so the text is cleared for the tests that run
  // later.
  module->SetErrorMsg(CString());
}

// Every user carries the same remark, so a row rewritten by a login or logout can be checked for
// having kept it.
CUserInfo User(const CString& name, const CString& password = u"Secret", const CString& protector = u"Answer") {
  CUserInfo user;
  user.userName = name;
  user.password = password;
  user.secondPassword = protector;
  user.remark = u"备注";
  return user;
}

CLoginSession* Session() { return CLoginSession::GetInstance(); }

// Returns a visible word when nobody is logged in, so a failed comparison cannot be mistaken for a
// user with an empty name. The hold covers the pointer until the name is copied.
CString CurrentUserName() {
  const auto hold = Session()->Hold();
  const CUserInfo* user = Session()->GetCurrentUser();
  return user ? user->userName : CString(u"(nobody)");
}

// The fixture's clock. An account's system rows are keyed by the local time
// to the millisecond, so creations in one test are a second apart.
SimulatedClock* g_clock = nullptr;
// Works only while a ServicesTest exists, since the pointer is null otherwise. The case table is
// built before any fixture, so its functions can reach the clock only through this global.
void NextSecond() { g_clock->Advance(1000); }

// A ledger with its system tables, a server clock at 5 March 2024 09:00, and
// nobody logged in before or after.
class ServicesTest : public Testing::LedgerDbTest {
 protected:
  // The tables need an open ledger, so the order is fixed. The clock is a member and already
  // running when the body starts.
  ServicesTest() {
    EXPECT_EQ(OpenLedger(), 1);
    EXPECT_TRUE(CreateSystemTables());
    Session()->Logout();
    g_clock = &clock;
  }
  // The logout stamps the user's row with the time, so it needs both the clock and the ledger,
  // which are still there while this body runs. The global is cleared before the clock it points
  // to is destroyed.
  ~ServicesTest() override {
    Session()->Logout();
    g_clock = nullptr;
  }

  // Both stored forms as one text, in the layout the expectations use: "|" between columns and ";"
  // after each row, as in "Secret|Answer;".
  CString Passwords(const CString& name) {
    return Records(u"select F_PWD, F_SNDPWD from SysUser where F_USNAME='" + name + u"'");
  }

  // SYSTEMTIME holds the day of the week between month and day: 3, 2, 5 is March, Tuesday, the
  // 5th.
  SimulatedClock clock{SYSTEMTIME{2024, 3, 2, 5, 9, 0, 0, 0}};
};

// One service call after its set-up, its code, and what the ledger holds.
struct ServiceCase {
  const char* name;
  // Set-up and call in one function that runs inside the test body, so an EXPECT in it counts
  // against its own case. Services that answer a bool give 1 or 0 here.
  std::function<int()> run;
  int code;
  // Run after the call, so it shows what a refused call left in the ledger as well as what a
  // successful one wrote.
  const char16_t* query;
  const char16_t* records;
};
// Without this GoogleTest would print the parameter as raw bytes in its messages.
void PrintTo(const ServiceCase& c, std::ostream* out) { *out << c.name; }

const char16_t* const kUsers = u"select F_USNAME from SysUser order by F_USNAME";
const char16_t* const kAccess = u"select F_USNAME, F_ACCOUNT, F_ACCESS from SysUserAccess order by F_ACCOUNT";
const char16_t* const kAccounts = u"select F_ACCOUNT, F_CREATOR, F_CREATETIME from SysAssetAccount order by F_ACCOUNT";
// In LIKE the underscore stands for any one character, so this matches names with "UT" and at
// least one more character. No type is asked for, so indexes with such names count too.
const char16_t* const kAccountTables = u"select count(*) from sqlite_master where name like 'UT_%'";
// Users, access rows, accounts and account tables in one text; "0/0/0/0" shows that a deletion
// left nothing behind in any of them.
const char16_t* const kLedgerCounts =
    u"select (select count(*) from SysUser) || '/' || (select count(*) from SysUserAccess) || '/' || "
    u"(select count(*) from SysAssetAccount) || '/' || (select count(*) from sqlite_master where name like 'UT_%')";
// Users and access rows share one sorted list, told apart by the "user " in front and the ">"
// between user and account.
const char16_t* const kUsersAndAccess =
    u"select 'user ' || F_USNAME from SysUser union all select F_USNAME || '>' || F_ACCOUNT from SysUserAccess "
    u"order by 1";

// The texts joined by ",".
std::u16string Joined(const std::vector<CString>& texts) {
  std::u16string joined;
  for (const CString& text : texts) joined += (joined.empty() ? u"" : u",") + text.Str();
  return joined;
}

// Moves the clock on after creating ann, so that an account made by the function does not get the
// same time key as "ann_default". It returns an int, so only EXPECT can be used in it.
int WithAnn(const std::function<int()>& then) {
  EXPECT_EQ(CreateUser(User(u"ann")), 0);
  NextSecond();
  return then();
}

// Each row holds a name, the call, its code, a query and the records expected. The services do not
// share one success code: logins, creations and deletions answer 0, while the access check, the
// lists and the table set-up answer 1. The functions run only when their test does.
const ServiceCase kServiceCases[] = {
    {"login of an unknown user", [] { return WithAnn([] { return Session()->LoginUser(u"bob", u"Secret"); }); },
     kUnknownUser, kUsers, u"ann;"},
    {"login with the password in another case",
     [] { return WithAnn([] { return Session()->LoginUser(u"ann", u"secret"); }); }, kWrongPassword, kUsers, u"ann;"},
    {"login with the protector", [] { return WithAnn([] { return Session()->LoginUser(u"ann", u"Answer"); }); },
     kWrongPassword, kUsers, u"ann;"},
    // Names compare as the database compares them: ignoring letter case.
    {"login with the name in another case",
     [] {
       return WithAnn([] {
         // The session takes the name as the row spells it, "ann", not as it was typed.
         const int result = Session()->LoginUser(u"ANN", u"Secret");
         EXPECT_EQ(CurrentUserName().Str(), u"ann");
         return result;
       });
     },
     0, kUsers, u"ann;"},
    {"login", [] { return WithAnn([] { return Session()->LoginUser(u"ann", u"Secret"); }); }, 0, kUsers, u"ann;"},
    {"a new user gets its default account at level 7", [] { return CreateUser(User(u"ann")); }, 0, kAccess,
     u"ann|ann_default|7;"},
    {"a new account is stamped with the server's time", [] { return CreateUser(User(u"ann")); }, 0, kAccounts,
     u"ann_default|ann|2024-03-05 09:00:00;"},
    {"a taken name", [] { return WithAnn([] { return CreateUser(User(u"ann", u"Other")); }); }, kUserExists, kAccess,
     u"ann|ann_default|7;"},
    {"a taken default account leaves no user",
     [] {
       return WithAnn([] {
         // Takes the name that bob's default account would need, his own name with "_default"
         // behind it. His creation then fails at the account, and no user row stays.
         EXPECT_EQ(CreateAccount(u"bob_default", u"ann"), 0);
         return CreateUser(User(u"bob"));
       });
     },
     kAccountExists, kUsers, u"ann;"},
    {"the default user twice",
     [] {
       // Answers 1 whether the user had to be made or was there already; the joined query shows a
       // single row after both calls.
       EXPECT_EQ(CreateDefaultUser(), 1);
       EXPECT_EQ(CreateDefaultUser(), 1);
       return Session()->LoginUser(u"QnUser", u"580294");
     },
     0, u"select U.F_USNAME, F_REMARK, F_ACCOUNT, F_ACCESS from SysUser U, SysUserAccess A where U.F_USNAME=A.F_USNAME",
     u"QnUser|默认的用户账户|QnUser_default|7;"},
    {"a second account of the same name",
     [] { return WithAnn([] { return CreateAccount(u"ann_default", u"ann"); }); }, kAccountExists, kAccess,
     u"ann|ann_default|7;"},
    // Account names become folder names in backups: "\\", "/" and ":" made
    // a restore leave the account out. The dialogs' rule now holds for every
    // account but a user's own default one.
    {"an account name with a separator",
     [] { return WithAnn([] { return CreateAccount(u"ann\\sub", u"ann"); }); }, kBadArguments, kAccounts,
     u"ann_default|ann|2024-03-05 09:00:00;"},
    {"an account name with a slash or a colon",
     [] {
       return WithAnn([] {
         // The three refused names write nothing. The last name ends in "_default" without being
         // ann's own default account and is accepted like any other.
         EXPECT_EQ(CreateAccount(u"a/b", u"ann"), kBadArguments);
         EXPECT_EQ(CreateAccount(u"c:d", u"ann"), kBadArguments);
         EXPECT_EQ(CreateAccount(u"..", u"ann"), kBadArguments);
         return CreateAccount(u"another_default", u"ann");
       });
     },
     0, u"select F_ACCOUNT from SysAssetAccount order by F_ACCOUNT", u"ann_default;another_default;"},
    {"the default account of a user of sixteen characters",
     [] { return CreateUser(User(u"abcdefghijklmnop")); }, 0, u"select F_ACCOUNT from SysAssetAccount",
     u"abcdefghijklmnop_default;"},
    // A stale access row makes the last step fail: the account and its
    // tables go with it, so the name stays free.
    {"an account whose access row cannot be added",
     [] {
       return WithAnn([] {
         // The row is put in by hand for an account that does not exist yet. CreateAccount later
         // wants to add a row for the same user and account, and that insert is the one that
         // fails.
         EXPECT_EQ(GL::CSysUserAccessTab().Insert({u"ann", u"spare", 2}), 1);
         return CreateAccount(u"spare", u"ann");
       });
     },
     kLedgerFailure, u"select F_ACCOUNT from SysAssetAccount", u"ann_default;"},
    {"deleting at level 3",
     [] {
       return WithAnn([] {
         // Level 3 is refused here and level 4 is enough in the case further down, so the right to
         // delete begins at 4. The statement needs no condition because there is one access row
         // only.
         CDBConnection::Execute(u"Update SysUserAccess Set F_ACCESS=3");
         return DeleteAccount(u"ann_default", u"ann");
       });
     },
     kNoAccountRight, u"select F_ACCOUNT from SysAssetAccount", u"ann_default;"},
    {"deleting without an access row", [] { return WithAnn([] { return DeleteAccount(u"ann_default", u"bob"); }); },
     kNoAccountRight, u"select F_ACCOUNT from SysAssetAccount", u"ann_default;"},
    {"deleting at level 4",
     [] {
       return WithAnn([] {
         CDBConnection::Execute(u"Update SysUserAccess Set F_ACCESS=4");
         return DeleteAccount(u"ann_default", u"ann");
       });
     },
     0, u"select (select count(*) from SysAssetAccount) || '/' || (select count(*) from SysUserAccess)", u"0/0;"},
    {"access of a known user", [] { return WithAnn([] { return CheckUserAccess(u"ann", u"ann_default"); }); }, 1,
     kUsers, u"ann;"},
    {"access to another account", [] { return WithAnn([] { return CheckUserAccess(u"ann", u"other"); }); }, 0,
     kUsers, u"ann;"},
    {"access of an unknown user with a stale row",
     [] {
       // An access row alone gives no access: the user has to exist as well.
       EXPECT_EQ(GL::CSysUserAccessTab().Insert({u"bob", u"spare", 7}), 1);
       return CheckUserAccess(u"bob", u"spare");
     },
     0, kUsers, u""},
    {"tables of a new account at the fixed stamp", [] { return EnsureAccountTables(u"ann", u"spare"); }, 1,
     kAccounts, u"spare|ann|2008-07-14 14:00:00;"},
    {"deleting a user with its default account", [] { return WithAnn([] { return DeleteUser(u"ann"); }); }, 0,
     kLedgerCounts, u"0/0/0/0;"},
    // Its default account gone, the user still goes; another's account stays.
    {"deleting a user without its default account",
     [] {
       // ann also has access to "shared", which bob created. Deleting her removes that access row
       // with her but not the account, because it is not hers, so only entries of bob are left.
       return WithAnn([] {
         EXPECT_EQ(DeleteAccount(u"ann_default", u"ann"), 0);
         EXPECT_EQ(CreateUser(User(u"bob")), 0);
         NextSecond();
         EXPECT_EQ(CreateAccount(u"shared", u"bob"), 0);
         EXPECT_EQ(GL::CSysUserAccessTab().Insert({u"ann", u"shared", 7}), 1);
         return DeleteUser(u"ann");
       });
     },
     0, kUsersAndAccess, u"bob>bob_default;bob>shared;user bob;"},
    {"deleting an unknown user", [] { return WithAnn([] { return DeleteUser(u"bob"); }); }, kUnknownUser,
     kUsersAndAccess, u"ann>ann_default;user ann;"},
    {"users by their last logout, the latest first",
     [] {
       // The four creations move the clock to 09:00:04. cat, ann and bob then log out at :05, :06
       // and :07, so the latest first gives bob, ann, cat. dan has no logout time and comes last.
       for (const char16_t* name : {u"ann", u"bob", u"cat", u"dan"}) {
         EXPECT_EQ(CreateUser(User(name)), 0);
         NextSecond();
       }
       for (const char16_t* name : {u"cat", u"ann", u"bob"}) {
         EXPECT_EQ(Session()->LoginUser(name, u"Secret"), 0);
         NextSecond();
         Session()->Logout();
       }
       // Filled beforehand to show that ListUsers appends to the vector and does not clear it.
       std::vector<CString> names{u"earlier"};
       const int result = ListUsers(names);
       EXPECT_EQ(Joined(names), u"earlier,bob,ann,cat,dan") << "never logged out last";
       return result;
     },
     1, kUsers, u"ann;bob;cat;dan;"},
    {"no accounts of a user without access rows",
     [] {
       return WithAnn([] {
         std::vector<CString> accounts;
         const bool found = ListAccountsOfUser(u"bob", 3, accounts);
         EXPECT_TRUE(accounts.empty());
         return found;
       });
     },
     0, kUsers, u"ann;"},
    {"accounts of a user from a level on",
     [] {
       return WithAnn([] {
         // With "spare" at 3 and "ann_default" at 7, asking from level 3 gives both and from level
         // 4 only the second: the level asked for is included.
         EXPECT_EQ(GL::CSysUserAccessTab().Insert({u"ann", u"spare", 3}), 1);
         std::vector<CString> at3;
         std::vector<CString> at4;
         EXPECT_TRUE(ListAccountsOfUser(u"ann", 3, at3));
         EXPECT_TRUE(ListAccountsOfUser(u"ann", 4, at4));
         EXPECT_EQ(Joined(at3), u"ann_default,spare");
         EXPECT_EQ(Joined(at4), u"ann_default");
         std::vector<CString> none;
         // The quotes belong to the name and must not end the text in the statement; no user is
         // called that, so the answer is false even from level 0.
         return ListAccountsOfUser(u"x' or '1'='1", 0, none);
       });
     },
     0, kUsers, u"ann;"},
};

// Takes the ledger, clock and logout from ServicesTest, so each case starts on tables without
// users.
class ServiceCodesTest : public ServicesTest, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(ServiceCodesTest, AnswersItsCodeAndLeavesTheLedger) {
  const ServiceCase& c = GetParam();
  // The call has to come before the query, which reads the state it left.
  EXPECT_EQ(c.run(), c.code);
  EXPECT_EQ(Records(c.query).Str(), std::u16string(c.records));
}

INSTANTIATE_TEST_SUITE_P(Table, ServiceCodesTest, ::testing::ValuesIn(kServiceCases),
                         [](const ::testing::TestParamInfo<ServiceCase>& info) {
                           // GoogleTest allows only letters, digits and underscores here, so
                           // "deleting at level 3" becomes "deleting_at_level_3". Two case names
                           // must not become equal by this, since test names have to be unique.
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(ServicesTest, ATakenDefaultAccountLeavesNoUserNorTables) {
  ASSERT_EQ(CreateAccount(u"bob_default", u"ann"), 0);
  // The tables of "bob_default" exist by now, so the count is noted here and compared later
  // instead of being expected as zero.
  const CString tables = Records(kAccountTables);
  EXPECT_EQ(CreateUser(User(u"bob")), kAccountExists);
  // Empty altogether: ann appears only as the account's creator and was never made a user.
  EXPECT_EQ(Records(kUsers).Str(), u"");
  EXPECT_EQ(Records(kAccountTables).Str(), tables.Str());
  // The name is free for a later try.
  ASSERT_EQ(DeleteAccount(u"bob_default", u"ann"), 0);
  NextSecond();
  EXPECT_EQ(CreateUser(User(u"bob")), 0);
  EXPECT_EQ(Records(kAccess).Str(), u"bob|bob_default|7;");
}

TEST_F(ServicesTest, ASecondLoginLogsTheFirstUserOut) {
  ASSERT_EQ(CreateUser(User(u"ann")), 0);
  NextSecond();
  ASSERT_EQ(CreateUser(User(u"bob", u"Other")), 0);
  EXPECT_EQ(Session()->GetCurrentUser(), nullptr);
  ASSERT_EQ(Session()->LoginUser(u"ann", u"Secret"), 0);
  EXPECT_EQ(CurrentUserName().Str(), u"ann");
  // The clock stood at 09:00:01 when ann logged in, so her logout will be at 09:01:01.
  clock.Advance(60'000);
  // A refused login keeps the user logged in.
  EXPECT_EQ(Session()->LoginUser(u"bob", u"Secret"), kWrongPassword);
  EXPECT_EQ(CurrentUserName().Str(), u"ann");
  ASSERT_EQ(Session()->LoginUser(u"bob", u"Other"), 0);
  EXPECT_EQ(CurrentUserName().Str(), u"bob");
  // bob is logged in, yet both his times are empty: the login time is kept in the session and
  // reaches the row only at logout, together with the logout time. ann's row has both because
  // bob's login logged her out.
  EXPECT_EQ(Records(u"select F_USNAME, F_LASTLOGIN, F_LASTLOGOUT, F_REMARK from SysUser order by F_USNAME").Str(),
            u"ann|2024-03-05 09:00:01|2024-03-05 09:01:01|备注;bob|||备注;");
  clock.Advance(60'000);
  Session()->Logout();
  EXPECT_EQ(Session()->GetCurrentUser(), nullptr);
  EXPECT_EQ(Records(u"select F_LASTLOGIN, F_LASTLOGOUT from SysUser where F_USNAME='bob'").Str(),
            u"2024-03-05 09:01:01|2024-03-05 09:02:01;");
  // Nobody logged in: nothing is written.
  clock.Advance(60'000);
  Session()->Logout();
  EXPECT_EQ(Records(u"select F_LASTLOGOUT from SysUser where F_USNAME='bob'").Str(), u"2024-03-05 09:02:01;");
}

TEST_F(ServicesTest, ALoggedInUserDeletedMeanwhileIsLoggedOut) {
  ASSERT_EQ(CreateUser(User(u"ann")), 0);
  ASSERT_EQ(Session()->LoginUser(u"ann", u"Secret"), 0);
  // Goes past the session, which still holds ann. The logout then has no row to write to and must
  // clear the session all the same.
  CDBConnection::Execute(u"Delete From SysUser");
  Session()->Logout();
  EXPECT_EQ(Session()->GetCurrentUser(), nullptr);
}

TEST_F(ServicesTest, NoPasswordIsReadableInTheLedger) {
  ASSERT_EQ(CreateUser(User(u"ann")), 0);
  NextSecond();
  ASSERT_EQ(CreateUser(User(u"bob")), 0);
  NextSecond();
  ASSERT_EQ(CreateDefaultUser(), 1);
  const CString all = Records(u"select F_PWD, F_SNDPWD from SysUser");
  // Searches the password and protector columns of all three users at once, the default user
  // included.
  for (const char16_t* secret : {u"Secret", u"Answer", u"580294"}) EXPECT_EQ(all.Find(secret), -1) << ToUtf8(secret);
  GL::CSysUserTabRow ann;
  GL::CSysUserTabRow bob;
  GL::CSysUserTab().Select(u"ann", ann);
  GL::CSysUserTab().Select(u"bob", bob);
  for (const CString* stored : {&ann.password, &ann.secondPassword, &bob.password}) {
    EXPECT_TRUE(IsPasswordHash(*stored)) << ToUtf8(stored->View());
    // The stored form, salt included, has to fit into 32 characters, however long the password is.
    EXPECT_LE(stored->GetLength(), 32);
  }
  // Salted: one password is stored differently for two users.
  EXPECT_NE(ann.password.Str(), bob.password.Str());
  EXPECT_TRUE(VerifyPassword(ann.secondPassword, u"Answer"));
  // The password does not pass for the protector: the two are hashed and checked separately.
  EXPECT_FALSE(VerifyPassword(ann.secondPassword, u"Secret"));
  EXPECT_EQ(Session()->LoginUser(u"bob", u"Secret"), 0);
  // A long or non-ASCII password still fits its column.
  NextSecond();
  ASSERT_EQ(CreateUser(User(u"cat", CString(u'密', 64), u"")), 0);
  EXPECT_EQ(Session()->LoginUser(u"cat", CString(u'密', 64)), 0);
  // One character less is refused, so all 64 count and the password is not cut to the column's
  // width before hashing.
  EXPECT_EQ(Session()->LoginUser(u"cat", CString(u'密', 63)), kWrongPassword);
}

TEST_F(ServicesTest, AnOlderLedgersClearTextIsHashedAtTheNextLogin) {
  GL::CSysUserTabRow row;
  row.userName = u"ann";
  row.password = u"Secret";
  row.secondPassword = u"Answer";
  row.remark = u"旧账户";
  // Inserted directly into the table, because CreateUser would hash both texts.
  ASSERT_EQ(GL::CSysUserTab().Insert(row), 1);
  // A date far from the test's clock, so a rewrite of the row that touched this column would show.
  ASSERT_EQ(CDBConnection::Execute(u"Update SysUser Set F_LASTLOGIN='2020-01-02 03:04:05'"), 1);
  EXPECT_EQ(Session()->LoginUser(u"ann", u"secret"), kWrongPassword);
  // The wrong password changes nothing: the texts are hashed only after a login that matched.
  EXPECT_EQ(Passwords(u"ann").Str(), u"Secret|Answer;");

  ASSERT_EQ(Session()->LoginUser(u"ann", u"Secret"), 0);
  GL::CSysUserTabRow stored;
  GL::CSysUserTab().Select(u"ann", stored);
  EXPECT_TRUE(IsPasswordHash(stored.password));
  EXPECT_TRUE(IsPasswordHash(stored.secondPassword));
  EXPECT_TRUE(VerifyPassword(stored.secondPassword, u"Answer"));
  EXPECT_EQ(stored.remark.Str(), u"旧账户");
  // Replacing the texts leaves the other columns alone, and the new login time is not written
  // before the logout.
  EXPECT_EQ(stored.lastLogin.Str(), u"2020-01-02 03:04:05");
  // The session holds the stored form, so the logout writes no clear text back.
  EXPECT_EQ(Session()->GetCurrentUser()->password.Str(), stored.password.Str());
  Session()->Logout();
  // The logout writes the whole user back, so the row is searched once more, and the login after
  // it shows that the hash still matches.
  EXPECT_EQ(Passwords(u"ann").Find(u"Secret"), -1);
  EXPECT_EQ(Session()->LoginUser(u"ann", u"Secret"), 0);
}

// An account becomes current only when the user may use it and it loads;
// the logout releases it and remembers it as the user's last account.
TEST_F(ServicesTest, AccountLoginAndRelease) {
  ASSERT_EQ(CreateUser(User(u"ann")), 0);
  NextSecond();
  ASSERT_EQ(CreateUser(User(u"bob")), 0);
  ASSERT_EQ(Session()->LoginUser(u"ann", u"Secret"), 0);
  {
    TempLog log;
    // ann has no access row for bob's account, so she is refused before anything is loaded. The
    // log names the user and the account.
    EXPECT_EQ(Session()->LoginAccount(u"ann", u"bob_default"), 0);
    EXPECT_EQ(log.Messages(),
              std::vector<std::u16string>{u"(登入时)检查账户信息失败(UsName=ann, UaName=bob_default)."});
  }
  EXPECT_FALSE(Session()->IsAccountLoaded());

  ASSERT_EQ(Session()->LoginAccount(u"ann", u"ann_default"), 1);
  EXPECT_TRUE(Session()->IsAccountLoaded());
  ASSERT_NE(Session()->GetCurrentAccount(), nullptr);
  EXPECT_EQ(Session()->GetCurrentAccount()->GetName().Str(), u"ann_default");
  EXPECT_EQ(Session()->GetCurrentUser()->accountName.Str(), u"ann_default");
  // Unloading releases only the account; ann stays logged in, so the next account login needs no
  // new user login.
  EXPECT_EQ(Session()->UnloadAccount(), 1);
  EXPECT_FALSE(Session()->IsAccountLoaded());
  EXPECT_EQ(Session()->GetCurrentAccount(), nullptr);

  // A load that fails (its state table is gone) makes nothing current.
  ASSERT_EQ(Session()->LoginAccount(u"ann", u"ann_default"), 1);
  // The name can be asked only while the account is loaded, so it is noted before the logout and
  // used after it.
  const CString states = Session()->GetCurrentAccount()->GetEventTableName(LC::CAssetAccount::kAssetStateEventCode);
  Session()->Logout();
  EXPECT_EQ(Records(u"select F_LASTACCOUNT from SysUser where F_USNAME='ann'").Str(), u"ann_default;");
  EXPECT_EQ(Records(u"select F_LASTVISITOR from SysAssetAccount where F_ACCOUNT='ann_default'").Str(), u"ann;");
  // The access row and the account's own row stay, so the next account login passes the access
  // check and fails in the load.
  ASSERT_EQ(CDBConnection::Execute(u"drop table " + states), 1);
  // The user login succeeds even though the last account is damaged, since it does not load an
  // account.
  ASSERT_EQ(Session()->LoginUser(u"ann", u"Secret"), 0);
  EXPECT_EQ(Session()->LoginAccount(u"ann", u"ann_default"), 0);
  EXPECT_FALSE(Session()->IsAccountLoaded());
  EXPECT_EQ(Session()->GetCurrentAccount(), nullptr);
}

}  // namespace
}  // namespace Qn::AM::PortfolioServicesTest
