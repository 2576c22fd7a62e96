// The user management dialog and its add-user, next-user and user password
// dialogs on a ledger of a few users, ann logged in: adding, deleting (each
// user after its own password, the default user never, the logged-in user
// last) and modifying users, and logging a user in with an account made
// for it; message boxes answered by the test, modal runs scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/tests/AdminDialogActs.h"
#include "portfolio/windows/CAddUserDlg.h"
#include "portfolio/windows/CInputDlg.h"
#include "portfolio/windows/CModifyUsDlg.h"
#include "portfolio/windows/CUserPassDlg.h"
#include "portfolio/windows/CUserSelDlg.h"
#include "portfolio/windows/CUsManageDlg.h"

namespace Qn::AM::UI::DLG::UserAdminDialogsTest {
namespace {

using Testing::Click;
using Testing::Press;
using Testing::Rows;
using Testing::SelectAndPress;
using Testing::Step;
using Testing::TypeAndPress;
using Texts = std::vector<std::u16string>;

CLoginSession& Session() { return *CLoginSession::GetInstance(); }
CUserInfo LoggedIn() {
  CUserInfo user;
  Session().CopyCurrentUser(user);
  return user;
}
Step Answer(const CString& text) { return TypeAndPress({{CInputDlg::kEditId, text}}, IDOK); }
Step AddUser(const CString& name, const CString& password, const CString& confirmation, const CString& remark = u"") {
  return TypeAndPress({{CAddUserDlg::kUserNameId, name},
                       {CAddUserDlg::kPasswordId, password},
                       {CAddUserDlg::kConfirmationId, confirmation},
                       {CAddUserDlg::kRemarkId, remark}},
                      IDOK);
}

// ann logged in; other users are made with the password "Secret".
class UserAdminDialogsTest : public Testing::AdminDialogTest {
 protected:
  // The users, each logged out at its time (latest listed first).
  void AddUsers(std::initializer_list<std::pair<const char16_t*, const char16_t*>> users) {
    for (const auto& [name, logout] : users) {
      CUserInfo user;
      user.userName = name;
      user.password = user.secondPassword = u"Secret";
      clock.Advance(1000);
      ASSERT_EQ(CreateUser(user), 0);
      ASSERT_EQ(CDBConnection::Execute(u"Update SysUser Set F_LASTLOGOUT=? where F_USNAME=?", {logout, name}), 1);
    }
  }
  static Texts Users() {
    std::vector<CString> names;
    ListUsers(names);
    Texts texts;
    for (const CString& name : names) texts.push_back(name.Str());
    return texts;
  }
  // The management dialog run with the steps; its answer (IDCANCEL when it
  // stayed open, its rows then kept in `rows`).
  INT_PTR Manage(std::deque<Step> steps) {
    return Testing::RunActs(dialog, std::move(steps), [this](HWND d) { rows = Rows(d, CUsManageDlg::kListId); });
  }

  CUsManageDlg dialog{&owner};
  Texts rows;
};

// A listed name in another letter case opens the dialog again with what was
// typed; then the user is made and listed with one account.
TEST_F(UserAdminDialogsTest, ANameListedInAnyCaseAsksAgain) {
  CString reopenedWith;
  EXPECT_EQ(Manage({Press(CUsManageDlg::kAddId), AddUser(u"ANN", u"Pass123", u"Pass123"),
                    [&](HWND d) {
                      reopenedWith = ::GetWindowTextString(::GetDlgItem(d, CAddUserDlg::kUserNameId));
                      AddUser(u"bob", u"Pass123", u"Pass123", u"备注")(d);
                    },
                    [](HWND) {}}),
            IDCANCEL);
  EXPECT_EQ(boxes.texts, Texts{u"用户已经存在"});
  EXPECT_EQ(reopenedWith.Str(), u"ANN");
  EXPECT_EQ(Users(), (Texts{u"ann", u"bob"}));
  EXPECT_EQ(rows, (Texts{u"ann", u"bob"}));
  EXPECT_TRUE(dialog.m_listsChanged);
  EXPECT_FALSE(dialog.m_currentChanged);
}

TEST_F(UserAdminDialogsTest, TheListShowsAccountsAndTheLoginOfTheLoggedInUser) {
  AddUsers({{u"bob", u"2024-12-01 09:00:00"}});
  ASSERT_EQ(CreateAccount(u"ann_more", u"ann"), 0);
  Texts accounts;
  Texts logins;
  Manage({[&](HWND d) {
    accounts = Rows(d, CUsManageDlg::kListId, CUsManageDlg::kAccountsColumn);
    logins = Rows(d, CUsManageDlg::kListId, CUsManageDlg::kLoginColumn);
  }});
  EXPECT_EQ(rows, (Texts{u"bob", u"ann"}));
  EXPECT_EQ(accounts, (Texts{u"1", u"2"}));
  EXPECT_EQ(logins, (Texts{u"", LoggedIn().loginTime.Str()}));
}

TEST_F(UserAdminDialogsTest, TheAddUserDialogChecksEachFieldInTurn) {
  const CString remark250(u'注', 250);
  const struct {
    const char* name;
    const char16_t* user;
    const char16_t* confirmation;
    CString remark;
    Texts boxes;
  } cases[] = {
      {"all valid, a remark of 250", u"dan", u"Pass123", remark250, {}},
      {"a remark of 251", u"dan", u"Pass123", remark250 + u"注", {u"备注格式不正确, 请重新输入."}},
      {"a confirmation in another case", u"dan", u"pass123", u"", {u"两次输入的密码格式不正确, 请重新输入."}},
      {"a name of two characters", u"da", u"Pass123", u"", {u"用户名格式不正确, 请重新输入."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.texts.clear();
    CAddUserDlg add(&owner);
    const INT_PTR result = Testing::RunActs(add, {AddUser(c.user, u"Pass123", c.confirmation, c.remark)});
    EXPECT_EQ(result, c.boxes.empty() ? IDOK : IDCANCEL);
    EXPECT_EQ(boxes.texts, c.boxes);
    if (c.boxes.empty()) EXPECT_EQ(add.m_user.remark.GetLength(), 250);
  }
}

// bob goes after a wrong and a right password; the default user is refused;
// ann, logged in, goes last: cid is chosen, logs in with his password, and
// then ann's own password deletes her.
TEST_F(UserAdminDialogsTest, TheLoggedInUserGoesLastAfterTheNextLogsIn) {
  ASSERT_EQ(CreateDefaultUser(), 1);
  ASSERT_EQ(CDBConnection::Execute(u"Update SysUser Set F_LASTLOGOUT=? where F_USNAME=?",
                                   {CString(u"2024-11-01 09:00:00"), CString(u"QnUser")}),
            1);
  AddUsers({{u"bob", u"2024-12-03 09:00:00"}, {u"cid", u"2024-12-02 09:00:00"}});
  Texts captions;
  Texts offered;
  auto answer = [&](const CString& text) {
    return [&captions, text](HWND d) {
      captions.push_back(::GetWindowTextString(d).Str());
      Answer(text)(d);
    };
  };
  EXPECT_EQ(Manage({SelectAndPress(CUsManageDlg::kListId, {u"QnUser", u"bob", u"ann"}, CUsManageDlg::kDeleteId),
                    answer(u"wrong"), answer(u"Secret"),
                    [&](HWND d) {
                      offered = Testing::Entries(d, CUserSelDlg::kUserListId);
                      Click(d, IDOK);
                    },
                    TypeAndPress({{CUserPassDlg::kPasswordId, u"Secret"}}, IDOK), answer(u"Secret")}),
            IDOK);
  EXPECT_EQ(boxes.texts, (Texts{u"密码错误，请重新输入.", u"删除该用户后所有信息将全部丢失,是否确定删除？",
                                u"不能删除系统默认用户.", u"删除该用户后所有信息将全部丢失,是否确定删除？"}));
  EXPECT_EQ(captions, (Texts{u"请输入待删除用户 bob 的密码:", u"请输入待删除用户 bob 的密码:",
                             u"请输入待删除用户 ann 的密码:"}));
  EXPECT_EQ(offered, (Texts{u"cid", u"QnUser"}));
  EXPECT_EQ(LoggedIn().userName.Str(), u"cid");
  EXPECT_EQ(LoggedIn().accountName.Str(), u"cid_default");
  EXPECT_EQ(Users(), (Texts{u"cid", u"QnUser"}));
  EXPECT_TRUE(dialog.m_listsChanged && dialog.m_currentChanged);
}

TEST_F(UserAdminDialogsTest, ACancelledChoiceKeepsTheLoggedInUser) {
  AddUsers({{u"bob", u"2024-12-03 09:00:00"}});
  EXPECT_EQ(Manage({SelectAndPress(CUsManageDlg::kListId, {u"ann"}, CUsManageDlg::kDeleteId), Press(IDCANCEL),
                    [](HWND) {}}),
            IDCANCEL);
  EXPECT_EQ(LoggedIn().userName.Str(), u"ann");
  EXPECT_EQ(rows, (Texts{u"bob", u"ann"}));
  EXPECT_EQ(Users(), (Texts{u"bob", u"ann"}));
}

// ann is the only user: with nothing selected she is the one modified.
TEST_F(UserAdminDialogsTest, ModifyingWithOneUserAndNoSelectionTakesThatUser) {
  Texts remarks;
  EXPECT_EQ(Manage({Press(CUsManageDlg::kModifyId), Answer(u"Secret"),
                    TypeAndPress({{CModifyUsDlg::kNewPasswordId, u"Fresh22"},
                                  {CModifyUsDlg::kConfirmationId, u"Fresh22"},
                                  {CModifyUsDlg::kRemarkId, u"新的备注"}},
                                 CModifyUsDlg::kConfirmId),
                    [&](HWND d) { remarks = Rows(d, CUsManageDlg::kListId, CUsManageDlg::kRemarkColumn); }}),
            IDCANCEL);
  EXPECT_EQ(remarks, Texts{u"新的备注"});
  Session().Logout();
  EXPECT_EQ(Session().LoginUser(u"ann", u"Fresh22"), 0);
}

// A user without an account of its own is given "<name>_default" at login;
// when that name is taken the user is logged in without an account.
TEST_F(UserAdminDialogsTest, TheUserPasswordDialogMakesTheDefaultAccountWhenItCan) {
  const struct {
    const char* name;
    bool taken;
    Texts boxes;
    const char16_t* account;
  } cases[] = {
      {"free", false, {}, u"eve_default"},
      {"taken", true, {u"该用户无操作任何账户的权限！", u"无法登入此账户！"}, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AddUsers({{u"eve", u"2024-12-03 09:00:00"}});
    ASSERT_EQ(DeleteAccount(u"eve_default", u"eve"), 0);
    if (c.taken) ASSERT_EQ(CreateAccount(u"eve_default", u"ann"), 0);
    boxes.texts.clear();
    CUserPassDlg password(u"eve", &owner);
    CString caption;
    EXPECT_EQ(Testing::RunActs(password, {[&](HWND d) {
                                 caption = ::GetWindowTextString(d);
                                 TypeAndPress({{CUserPassDlg::kPasswordId, u"Secret"}}, IDOK)(d);
                               }}),
              IDOK);
    EXPECT_EQ(caption.Str(), u"请输入用户 eve 的密码:");
    EXPECT_EQ(boxes.texts, c.boxes);
    EXPECT_EQ(LoggedIn().userName.Str(), u"eve");
    EXPECT_EQ(LoggedIn().accountName.Str(), c.account);
    Session().Logout();
    if (!c.taken) ASSERT_EQ(DeleteUser(u"eve"), 0);
  }
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::UserAdminDialogsTest
