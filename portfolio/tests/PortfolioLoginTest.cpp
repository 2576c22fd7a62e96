// The portfolio's own login as a host runs it: the module's database check,
// open and login dialog, the dialog's greeting, list and checks, the password
// replaced through the protector, and the modify-user dialog; on the ledger
// that the first use makes in the module's folder, with message boxes
// answered by a hook and modal runs scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "driver/io/Directory.h"
#include "driver/tests/EngineHome.h"
#include "driver/tests/LogMessages.h"
#include "platform/base/PathConvert.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/tests/DialogScript.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/PasswordHash.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/ledger/db/CSysUserTab.h"
#include "portfolio/tests/LedgerDbFixture.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/windows/CAddUserDlg.h"
#include "portfolio/windows/CInputDlg.h"
#include "portfolio/windows/CLoginDlg.h"
#include "portfolio/windows/CModifyUsDlg.h"
#include "portfolio/windows/PasswordRecovery.h"

namespace Qn::AM::UI::DLG::PortfolioLoginTest {
namespace {

namespace fs = std::filesystem;
using dialogtest::DialogScript;
using dialogtest::RunModal;
using dialogtest::Step;
using Portfolio::CQnAMModule;
using Testing::MessageAnswerer;

CLoginSession* Session() { return CLoginSession::GetInstance(); }

// The hold is taken before the pointer is fetched and lasts until the name is copied into the
// result, because the returned CString is built before the locals are destroyed. An empty string
// means that nobody is logged in.
CString CurrentUserName() {
  const auto hold = Session()->Hold();
  const CUserInfo* user = Session()->GetCurrentUser();
  return user ? user->userName : CString();
}

// Empty in two cases: nobody is logged in, or a user is logged in without an account. A test that
// must tell them apart asks CurrentUserName as well.
CString CurrentAccountName() {
  const auto hold = Session()->Hold();
  const CUserInfo* user = Session()->GetCurrentUser();
  return user ? user->accountName : CString();
}

// Descriptors of this process open on the ledger's database file.
int OpenDatabaseHandles() {
  int count = 0;
  // On Linux each entry here is a symbolic link to whatever the descriptor has open. The
  // iterator's own descriptor is among them, but it points to a folder and so does not count.
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    // The form with an error code skips an entry that cannot be read as a link, where the other
    // form would throw and end the test.
    const fs::path target = fs::read_symlink(entry.path(), error);
    // Only the last part of the path is compared. A ledger that was deleted while still open is
    // not counted, since Linux then shows its name with " (deleted)" behind it.
    count += !error && target.filename() == "Asset.mdb";
  }
  return count;
}

HWND Item(HWND dialog, UINT id) { return ::GetDlgItem(dialog, id); }
CString Text(HWND dialog, UINT id) { return ::GetWindowTextString(Item(dialog, id)); }
void SetText(HWND dialog, UINT id, const CString& text) { ::SetWindowText(Item(dialog, id), text); }
// A click as the button reports it, taken after the step.
void Click(HWND dialog, UINT id) {
  ::PostMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(dialog, id)));
}
// Reads the names in the order the combo box shows them, so the tests can check the sorting as
// well as the content.
std::vector<CString> ListedUsers(HWND dialog) {
  const HWND list = Item(dialog, CLoginDlg::kUserListId);
  std::vector<CString> names;
  const int count = static_cast<int>(::SendMessage(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    CString name;
    // The length comes without the terminating zero, hence the buffer of one more: "ann" gives 3
    // and needs 4.
    const int length = static_cast<int>(::SendMessage(list, CB_GETLBTEXTLEN, i, 0));
    ::SendMessage(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name.GetBuffer(length + 1)));
    // The string has to find its length again from the terminating zero before it is copied into
    // the vector.
    name.ReleaseBuffer();
    names.push_back(name);
  }
  return names;
}
// Selects by text because the position of a name depends on who logged out last. The start index
// -1 searches the whole list. If the name is missing, the assertion leaves only this helper, and
// the calling step goes on with its typing and its click.
void ChooseUser(HWND dialog, const CString& name) {
  const HWND list = Item(dialog, CLoginDlg::kUserListId);
  const LRESULT index = ::SendMessage(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(name)));
  ASSERT_GE(index, 0) << name.Str().size();
  ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
// Types the password and presses OK in one step.
Step LogIn(const CString& name, const CString& password) {
  // Name and password are captured by value because the step runs long after LogIn has returned.
  // The click is posted, so the dialog handles OK after this step is over, and a refusal can first
  // be seen in the next step.
  return [name, password](HWND d) {
    ChooseUser(d, name);
    SetText(d, CLoginDlg::kPasswordId, password);
    Click(d, IDOK);
  };
}
Step Cancel() {
  return [](HWND d) { Click(d, IDCANCEL); };
}

// The default password and protector differ, so a check that mixed up the two would show. Both are
// given in clear text; CreateUser stores them hashed.
CUserInfo User(const CString& name, const CString& password = u"Secret1", const CString& protector = u"Answer") {
  CUserInfo user;
  user.userName = name;
  user.password = password;
  user.secondPassword = protector;
  return user;
}

// ann (password "Secret1"), whose last account "spare" is deleted after her
// logout.
void MakeAnnWithAGoneLastAccount() {
  // The helper is void because the ASSERT macros return from the function they stand in. A failure
  // here ends only the helper; its caller goes on.
  ASSERT_EQ(CreateUser(User(u"ann")), 0);
  ASSERT_EQ(CreateAccount(u"spare", u"ann"), 0);
  ASSERT_EQ(Session()->LoginUser(u"ann", u"Secret1"), 0);
  // The account login answers 1 for success, while the user login and the create and delete
  // services answer 0.
  ASSERT_EQ(Session()->LoginAccount(u"ann", u"spare"), 1);
  // The logout puts "spare" into ann's row as her last account, so the account may be deleted only
  // after it. Her row then names an account that is gone, while "ann_default" still exists.
  Session()->Logout();
  ASSERT_EQ(DeleteAccount(u"spare", u"ann"), 0);
}

// The module's folder with a fresh ledger, made as at first use from an
// empty template (system tables and the default user "QnUser"), and nobody
// logged in before or after. The clock is the machine's: the scripts' timers
// run on it.
class PortfolioLoginTest : public ::testing::Test {
 protected:
  // EngineHome comes first because Clean and Dir ask the module for its folder. The template must
  // be in place before the database check, which makes the ledger from it, and the logout drops a
  // user left over from an earlier test.
  PortfolioLoginTest() {
    EngineHome();
    Clean();
    fs::create_directories(Dir() / "Default");
    // An empty file will do, since SQLite reads a file of zero bytes as a database without tables.
    std::ofstream(Dir() / "Default" / "Default.mdb").flush();
    // EXPECT, because ASSERT contains a return statement that a constructor does not accept.
    EXPECT_TRUE(CheckLocalDatabase());
    Session()->Logout();
  }
  // The logout writes to the user's row, so it has to come before the ledger is removed.
  ~PortfolioLoginTest() override {
    Session()->Logout();
    Testing::LedgerDbTest::Forget();
    Clean();
  }

  static fs::path Dir() { return ToLinuxPath(CQnAMModule::GetInstance()->GetAMDirPath().View()); }
  static void Clean() {
    // remove_all takes plain files and whole folders alike and does not mind a name that is
    // absent, so the same loop serves before and after a test.
    for (const char* name : {"Asset.mdb", "DBFileVersion.dat", "Default"}) fs::remove_all(Dir() / name);
  }
  // Runs the login dialog with the steps; its answer, 0 when it stayed open.
  static INT_PTR RunLogin(std::deque<Step> steps) {
    // A new dialog for each run, so its list and greeting are filled from the ledger as it stands
    // at that moment.
    CLoginDlg dialog;
    return RunModal(dialog, std::move(steps));
  }
  // Being a member, it is in place before the constructor body runs and also answers a box shown
  // during the set-up. Its texts pile up over the whole test, so tests that loop over cases clear
  // them first.
  MessageAnswerer boxes{IDOK};
};

// Mode 1 shows a box, 2 writes to the log, 3 does both, and 0 and 4 do neither. A null text does
// nothing even in mode 3.
TEST_F(PortfolioLoginTest, ReportMsgShowsLogsBothOrNothingByMode) {
  const struct {
    int mode;
    const WCHAR* text;
    size_t boxes;
    bool logged;
  } cases[] = {{0, u"零", 0, false}, {1, u"一", 1, false}, {2, u"二", 0, true},
               {3, u"三", 1, true},  {4, u"四", 0, false}, {3, nullptr, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // A recorder and a log of their own for each case, so the counts start at zero and the
    // fixture's list is left out of it.
    MessageAnswerer answered(IDOK);
    TempLog log;
    CQnAMModule::ReportMsg(c.text, static_cast<Portfolio::emReportType>(c.mode));
    EXPECT_EQ(answered.texts.size(), c.boxes);
    const auto lines = log.Messages();
    // For the null text the search is for an empty line, so the case also shows that no blank
    // entry is written.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), std::u16string(c.text ? c.text : u"")) != lines.end(), c.logged);
  }
}

// Init answers 0 although the folder exists afterwards, and IsInit stays 0 too. A caller cannot
// read success from either and has to look at the folder.
TEST_F(PortfolioLoginTest, InitMakesTheFolderEachTimeAndIsNoSuccessFlag) {
  CQnAMModule* module = CQnAMModule::GetInstance();
  // Placed under "Default" so that Clean removes it even when the test stops halfway.
  const fs::path given = Dir() / "Default" / "given";
  // Forward slashes are taken as the program's own separators.
  const CString path = CString(given.u16string().c_str()) + u"/deeper";
  // The folder is deleted between the rounds; the second round shows that Init does not remember
  // having made it.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(module->Init(path), 0);
    EXPECT_TRUE(fs::is_directory(given / "deeper"));
    fs::remove_all(given);
  }
  EXPECT_EQ(module->IsInit(), 0);
  // Without a path the folder is "Portfolior" below the program's own folder. The program path is
  // joined to it as plain text, so it must already end in a separator.
  EXPECT_EQ(module->Init(nullptr), 0);
  CString program;
  Drive::IO::Directory::GetCurDir(program, 0);
  EXPECT_TRUE(fs::is_directory(ToLinuxPath((program + u"Portfolior\\").View())));
}

// The three blocks build on each other: the cancel leaves nobody logged in, so the second block
// gets its dialog, and the user logged in there is what makes the third go without one. Both ways
// out of the dialog, cancel and success, leave no descriptor open on the ledger.
TEST_F(PortfolioLoginTest, UserInitLoginRunsTheDialogOnlyWithoutAUserAndClosesTheConnection) {
  CQnAMModule* module = CQnAMModule::GetInstance();
  {
    TempLog log;
    DialogScript script({Cancel()});
    // 0 tells the host that nobody is logged in, and the log line gives the reason.
    EXPECT_EQ(module->UserInitLogin(), 0);
    EXPECT_TRUE(script.Finished());
    const auto lines = log.Messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"取消登陆"), lines.end());
    EXPECT_EQ(OpenDatabaseHandles(), 0);
  }
  {
    DialogScript script({LogIn(u"QnUser", u"580294")});
    EXPECT_EQ(module->UserInitLogin(), 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(OpenDatabaseHandles(), 0);
    // The dialog logs in the user and then the account; no step chose an account, so the user's
    // default one was taken.
    EXPECT_EQ(CurrentAccountName().Str(), u"QnUser_default");
  }
  {
    // Logged in already: no dialog; the first statement reopens the ledger.
    bool shown = false;
    // This step is meant never to run. Should a dialog appear after all, it is noted and
    // cancelled, so the test fails instead of hanging.
    DialogScript script({[&](HWND d) {
      shown = true;
      Click(d, IDCANCEL);
    }});
    EXPECT_EQ(module->UserInitLogin(), 1);
    EXPECT_FALSE(shown);
    GL::CSysUserTabRow row;
    GL::CSysUserTab().Select(u"QnUser", row);
    EXPECT_EQ(row.userName.Str(), u"QnUser");
    EXPECT_EQ(OpenDatabaseHandles(), 1);
  }
}

// The template has to go as well, because the check would otherwise make a new ledger from it, as
// it does in the fixture. The call then answers 0 and leaves only a log line.
TEST_F(PortfolioLoginTest, AFailedDatabaseCheckShowsNoDialog) {
  fs::remove_all(Dir() / "Asset.mdb");
  fs::remove_all(Dir() / "Default");
  TempLog log;
  EXPECT_EQ(CQnAMModule::GetInstance()->UserInitLogin(), 0);
  const auto lines = log.Messages();
  EXPECT_NE(std::find(lines.begin(), lines.end(), u"检查本地数据库失败."), lines.end());
}

TEST_F(PortfolioLoginTest, TheGreetingTellsTheDefaultPasswordUntilTheDefaultUserLoggedOut) {
  const CString firstUse = u"    您还没有建立自己的用户, 请创建用户! 您也可以|使用系统预设的用户QnUser, 默认密码为580294。";
  const CString ordinary = u"欢迎您 QnUser|请输入您的用户密码进入或建立新用户。";
  // Both rounds run the same steps, and only the logout at the end of the first one changes what
  // the second is greeted with. The "|" joins the texts of the two greeting controls.
  for (const CString& expected : {firstUse, ordinary}) {
    CString greeting;
    std::vector<CString> users;
    RunLogin({[&](HWND d) {
      greeting = Text(d, CLoginDlg::kGreetingLine1Id) + u"|" + Text(d, CLoginDlg::kGreetingLine2Id);
      users = ListedUsers(d);
      // Runs the login step at once inside this one, after the greeting and the list have been
      // read.
      LogIn(u"QnUser", u"580294")(d);
    }});
    EXPECT_EQ(greeting.Str(), expected.Str());
    EXPECT_EQ(users, std::vector<CString>{u"QnUser"});
    Session()->Logout();
  }
}

// ann has logged out once, so she comes first and is the one greeted; bob never did and follows.
// "QnUser" is still offered after its row is deleted, but choosing it ends in the message that the
// user was not found. The dialog stays open then, which is why a cancel follows.
TEST_F(PortfolioLoginTest, TheDefaultUserIsListedLastEvenWithoutItsRow) {
  ASSERT_EQ(CreateUser(User(u"ann")), 0);
  ASSERT_EQ(CreateUser(User(u"bob")), 0);
  ASSERT_EQ(Session()->LoginUser(u"ann", u"Secret1"), 0);
  Session()->Logout();
  ASSERT_EQ(DeleteUser(u"QnUser"), 0);
  std::vector<CString> users;
  CString greeting;
  EXPECT_EQ(RunLogin({[&](HWND d) {
                        users = ListedUsers(d);
                        greeting = Text(d, CLoginDlg::kGreetingLine1Id);
                        LogIn(u"QnUser", u"580294")(d);
                      },
                      Cancel()}),
            IDCANCEL);
  EXPECT_EQ(users, (std::vector<CString>{u"ann", u"bob", u"QnUser"}));
  EXPECT_EQ(greeting.Str(), u"欢迎您 ann");
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>{u"找不到用户的信息, 请重新输入。"});
}

// "新用户" creates the user, then lists and chooses it with its password
// typed; a name that is taken is told and adds nothing.
TEST_F(PortfolioLoginTest, NewUserCreatesTheUserAndChoosesIt) {
  // Each step goes to the dialog that is running when its turn comes: the first and third to the
  // login dialog, the second and fourth to the add-user dialog it opened, and the fifth to the
  // login dialog again.
  const Step newUser = [](HWND d) { Click(d, CLoginDlg::kNewUserId); };
  const Step addAnn = [](HWND d) {
    SetText(d, CAddUserDlg::kUserNameId, u"ann01");
    SetText(d, CAddUserDlg::kPasswordId, u"Pass123");
    SetText(d, CAddUserDlg::kConfirmationId, u"Pass123");
    Click(d, IDOK);
  };
  std::vector<CString> users;
  LRESULT chosen = -1;
  CString password;
  EXPECT_EQ(RunLogin({newUser, addAnn, newUser, addAnn,
                      [&](HWND d) {
                        users = ListedUsers(d);
                        chosen = ::SendMessage(Item(d, CLoginDlg::kUserListId), CB_GETCURSEL, 0, 0);
                        password = Text(d, CLoginDlg::kPasswordId);
                        Click(d, IDCANCEL);
                      }}),
            IDCANCEL);
  EXPECT_EQ(users, (std::vector<CString>{u"QnUser", u"ann01"}));
  // The new name is added behind the listed ones, so it has index 1 although "QnUser" otherwise
  // stands last. The refused second try does not move the choice.
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(password.Str(), u"Pass123");
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>{u"用户已存在！"});
  // Logs in through the session itself, so the check does not depend on what the dialog has typed
  // in its fields.
  EXPECT_EQ(Session()->LoginUser(u"ann01", u"Pass123"), 0) << "stored with its password";
}

// Input faults and a wrong password empty the password field, while a refused account leaves it
// filled. An empty expected account marks the cases in which the dialog stays open and has to be
// cancelled.
TEST_F(PortfolioLoginTest, TheLoginChecksItsInputAndTheAccount) {
  struct Case {
    const char* name;
    // A void function, so that the set-ups can use ASSERT.
    std::function<void()> setUp;
    CString user;
    CString password;
    std::vector<std::u16string> boxes;
    // Compared only after a refused login, because the step that reads the field is added only
    // then.
    CString passwordLeft;
    CString account;  // the session's account afterwards
  };
  const Case cases[] = {
      {"an empty password", [] {}, u"QnUser", u"", {u"请填写密码。"}, u"", u""},
      {"a password of two characters", [] {}, u"QnUser", u"ab", {u"密码格式不正确(应为3-16位英文字母与数字的组合)。"}, u"",
       u""},
      {"a password of blanks", [] {}, u"QnUser", u"a b c", {u"密码格式不正确(应为3-16位英文字母与数字的组合)。"}, u"",
       u""},
      {"a wrong password", [] {}, u"QnUser", u"580295", {u"密码不正确, 请重新输入。"}, u"", u""},
      {"the default user", [] {}, u"QnUser", u"580294", {}, u"580294", u"QnUser_default"},
      {"a user without accounts is given a default one",
       [] {
         // CreateUser makes "ann_default" along with the user. Deleting it leaves ann with no
         // account, and her login makes the same one again.
         ASSERT_EQ(CreateUser(User(u"ann")), 0);
         ASSERT_EQ(DeleteAccount(u"ann_default", u"ann"), 0);
       },
       u"ann", u"Secret1", {}, u"Secret1", u"ann_default"},
      {"a last account no longer held", MakeAnnWithAGoneLastAccount,
       u"ann", u"Secret1", {u"无法登入此账户!"}, u"Secret1", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    boxes.texts.clear();
    CString passwordLeft;
    std::deque<Step> steps{LogIn(c.user, c.password)};
    // A refused login leaves the dialog open.
    if (c.account.IsEmpty())
      steps.push_back([&](HWND d) {
        passwordLeft = Text(d, CLoginDlg::kPasswordId);
        Click(d, IDCANCEL);
      });
    EXPECT_EQ(RunLogin(std::move(steps)), c.account.IsEmpty() ? IDCANCEL : IDOK);
    EXPECT_EQ(boxes.texts, c.boxes);
    if (c.account.IsEmpty()) EXPECT_EQ(passwordLeft.Str(), c.passwordLeft.Str());
    EXPECT_EQ(CurrentAccountName().Str(), c.account.Str());
    Session()->Logout();
    // All cases share one ledger, so ann has to go before the next set-up creates her again. In
    // the cases without her the call finds nobody, and its answer is ignored.
    DeleteUser(u"ann");
  }
}

// ann's last account is gone. The refused login left her logged in, so a
// second 确定 logged her out first (writing an empty last account) and then
// got in; a cancel left her logged in without an account, and the next
// UserInitLogin answered 1 without a dialog. Now both tries fail alike, and
// neither a refusal nor a cancel leaves anybody logged in.
TEST_F(PortfolioLoginTest, AFailedOrCancelledLoginLeavesNoOneLoggedIn) {
  MakeAnnWithAGoneLastAccount();
  std::vector<CString> usersAfterRefusal;
  // Runs as a step of its own after each login step, when the posted OK has been handled and the
  // dialog is open again.
  const auto noteUser = [&](HWND) { usersAfterRefusal.push_back(CurrentUserName()); };
  EXPECT_EQ(RunLogin({LogIn(u"ann", u"Secret1"), noteUser, LogIn(u"ann", u"Secret1"), noteUser, Cancel()}),
            IDCANCEL);
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>(2, u"无法登入此账户!"));
  // Two empty names: after either refusal nobody was logged in.
  EXPECT_EQ(usersAfterRefusal, std::vector<CString>(2, CString()));
  GL::CSysUserTabRow row;
  GL::CSysUserTab().Select(u"ann", row);
  EXPECT_EQ(row.lastAccount.Str(), u"spare") << "a refused login writes nothing";

  // A user logged in without an account is no login: the dialog runs, and
  // its cancel logs her out.
  ASSERT_EQ(Session()->LoginUser(u"ann", u"Secret1"), 0);
  DialogScript script({Cancel()});
  EXPECT_EQ(CQnAMModule::GetInstance()->UserInitLogin(), 0);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(CurrentUserName().Str(), u"");
}

// The steps pass through four dialogs: the login dialog opens the prompt, a wrong answer brings
// the prompt again, the right one opens the modify-user dialog, and confirming that returns to the
// login dialog. The new password is already typed there, so OK alone logs ann in.
TEST_F(PortfolioLoginTest, AProtectorThatVerifiesLetsTheUserSetANewPassword) {
  ASSERT_EQ(CreateUser(User(u"ann", u"Secret1", u"Answer")), 0);
  // Makes a step that types the text and confirms; the text is captured by value because the step
  // outlives the call.
  auto answer = [](const CString& text) {
    return [text](HWND d) {
      SetText(d, CInputDlg::kEditId, text);
      Click(d, IDOK);
    };
  };
  CString prompt;
  CString passwordLeft;
  RunLogin({[](HWND d) {
              ChooseUser(d, u"ann");
              Click(d, CLoginDlg::kRecoverPasswordId);
            },
            [&](HWND d) {
              // The prompt stands in the window's caption, so the window text is read and not that
              // of a control.
              prompt = ::GetWindowTextString(d);
              answer(u"answer")(d);  // letter case counts
            },
            answer(u"Answer"),
            [](HWND d) {
              SetText(d, CModifyUsDlg::kNewPasswordId, u"Fresh22");
              SetText(d, CModifyUsDlg::kConfirmationId, u"Fresh22");
              SetText(d, CModifyUsDlg::kProtectorId, u"Other");
              Click(d, CModifyUsDlg::kConfirmId);
            },
            [&](HWND d) {
              passwordLeft = Text(d, CLoginDlg::kPasswordId);
              Click(d, IDOK);
            }});
  EXPECT_EQ(prompt.Str(), u"请输入密码保护伞.");
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>{u"输入的密码保护伞错误!"});
  EXPECT_EQ(passwordLeft.Str(), u"Fresh22");
  EXPECT_EQ(CurrentUserName().Str(), u"ann");
  GL::CSysUserTabRow row;
  GL::CSysUserTab().Select(u"ann", row);
  EXPECT_TRUE(IsPasswordHash(row.password) && IsPasswordHash(row.secondPassword)) << "only hashes are stored";
  // The protector was replaced together with the password: the stored one now matches "Other".
  EXPECT_TRUE(VerifyPassword(row.secondPassword, u"Other"));
}

TEST_F(PortfolioLoginTest, FiveWrongProtectorsEndTheRecovery) {
  ASSERT_EQ(CreateUser(User(u"ann")), 0);
  std::deque<Step> steps{[](HWND d) {
    ChooseUser(d, u"ann");
    Click(d, CLoginDlg::kRecoverPasswordId);
  }};
  int asked = 0;
  for (int i = 0; i < kRecoveryAttempts; ++i)
    steps.push_back([&](HWND d) {
      // Counts only windows with the prompt's caption. If the prompt ended early and a step
      // reached another dialog, the count would fall short of kRecoveryAttempts.
      asked += ::GetWindowTextString(d) == u"请输入密码保护伞.";
      SetText(d, CInputDlg::kEditId, u"Wrong");
      Click(d, IDOK);
    });
  steps.push_back([&](HWND d) {
    // Only a window with the user list can be the login dialog, so finding that control tells
    // where the recovery ended.
    EXPECT_EQ(::GetDlgItem(d, CLoginDlg::kUserListId) != nullptr, true) << "back in the login dialog";
    Click(d, IDCANCEL);
  });
  RunLogin(std::move(steps));
  EXPECT_EQ(asked, kRecoveryAttempts);
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>(kRecoveryAttempts, u"输入的密码保护伞错误!"));
}

// The modify-user dialog for "ann", with the steps; its answer and record.
struct ModifyRun {
  INT_PTR result;
  // Copied from the dialog after the run, when it holds the entered values in clear text.
  CUserInfo user;
  CString caption;
};
// The name is set before the dialog runs, since the dialog looks the user up when it opens. The
// caption is read by an extra first step, while the window still exists; without a caption pointer
// that step does nothing.
ModifyRun RunModify(const CString& name, std::deque<Step> steps, CString* caption = nullptr) {
  CModifyUsDlg dialog;
  dialog.m_userInfo.userName = name;
  steps.push_front([caption](HWND d) {
    if (caption) *caption = ::GetWindowTextString(d);
  });
  const INT_PTR result = RunModal(dialog, std::move(steps));
  return {result, dialog.m_userInfo, caption ? *caption : CString()};
}

TEST_F(PortfolioLoginTest, TheModifyUserDialogChecksEachFieldInTurn) {
  ASSERT_EQ(CreateUser(User(u"ann")), 0);
  // 250 characters is the longest remark accepted; the next case adds one more and is refused.
  const CString remark250(u'注', 250);
  const struct {
    const char* name;
    CString password;
    CString confirmation;
    CString remark;
    std::vector<std::u16string> boxes;
  } cases[] = {
      {"all valid, a remark of 250", u"New123", u"New123", remark250, {}},
      {"a remark of 251", u"New123", u"New123", remark250 + u"注", {u"备注格式不正确."}},
      {"a short password", u"ab", u"ab", u"", {u"密码格式不正确."}},
      {"a confirmation in another case", u"New123", u"new123", u"", {u"两次输入的密码不一致,请重新输入."}},
  };
  // Each refused case has one fault only and expects one box, so the text of the box shows which
  // check spoke. The confirmation has to match in letter case too: "New123" and "new123" are
  // different.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.texts.clear();
    CString caption;
    std::deque<Step> steps{[&](HWND d) {
      SetText(d, CModifyUsDlg::kNewPasswordId, c.password);
      SetText(d, CModifyUsDlg::kConfirmationId, c.confirmation);
      SetText(d, CModifyUsDlg::kProtectorId, u"Prot");
      SetText(d, CModifyUsDlg::kRemarkId, c.remark);
      Click(d, CModifyUsDlg::kConfirmId);
    }};
    // A refused field leaves the dialog open.
    if (!c.boxes.empty()) steps.push_back([](HWND d) { Click(d, CModifyUsDlg::kCancelId); });
    const ModifyRun run = RunModify(u"ann", std::move(steps), &caption);
    EXPECT_EQ(caption.Str(), u"修改用户 ann 的信息.");
    EXPECT_EQ(boxes.texts, c.boxes);
    if (c.boxes.empty()) {
      EXPECT_EQ(run.result, IDOK);
      // The record carries the password as typed, not a hash.
      EXPECT_EQ(run.user.password.Str(), u"New123");
      EXPECT_EQ(run.user.secondPassword.Str(), u"Prot");
      EXPECT_EQ(run.user.remark.Str(), remark250.Str());
    } else {
      EXPECT_EQ(run.result, IDCANCEL);
    }
  }
}

TEST_F(PortfolioLoginTest, TheModifyUserDialogResetsAndTellsAnUnknownUser) {
  ASSERT_EQ(CreateUser(User(u"ann")), 0);
  CString left;
  RunModify(u"ann", {[](HWND d) {
                       SetText(d, CModifyUsDlg::kNewPasswordId, u"New123");
                       SetText(d, CModifyUsDlg::kRemarkId, u"备注");
                       Click(d, CModifyUsDlg::kResetId);
                     },
                     [&](HWND d) {
                       // The two fields are joined, so the result is empty only when the reset
                       // cleared both.
                       left = Text(d, CModifyUsDlg::kNewPasswordId) + Text(d, CModifyUsDlg::kRemarkId);
                       Click(d, CModifyUsDlg::kCancelId);
                     }});
  EXPECT_TRUE(left.IsEmpty());

  // The first box comes when the dialog opens and finds no "zed"; it then clears the name in its
  // record. The confirm meets that empty name and gives the second box, and the dialog stays open
  // until the cancel.
  const ModifyRun unknown = RunModify(u"zed", {[](HWND d) { Click(d, CModifyUsDlg::kConfirmId); },
                                               [](HWND d) { Click(d, CModifyUsDlg::kCancelId); }});
  EXPECT_EQ(boxes.texts, (std::vector<std::u16string>{u"查找用户信息失败.", u"当前用户名为空."}));
  EXPECT_TRUE(unknown.user.userName.IsEmpty());
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::PortfolioLoginTest
