// The account management dialog on ann's accounts: switching, creating,
// deleting (the current account last, a ledger refusal kept), and exporting
// and importing archives through the file dialogs; message and file boxes
// answered by the test, modal runs scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gui/FileDialog.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/tests/AdminDialogActs.h"
#include "portfolio/windows/CAccountSelDlg.h"
#include "portfolio/windows/CAddAcDlg.h"
#include "portfolio/windows/CUaManageDlg.h"

namespace Qn::AM::UI::DLG::AccountAdminDialogsTest {
namespace {

using Testing::Click;
using Testing::Press;
using Testing::Rows;
using Testing::SelectAndPress;
using Testing::SelectedRows;
using Testing::Step;
using Testing::Type;
using Texts = std::vector<std::u16string>;

CLoginSession& Session() { return *CLoginSession::GetInstance(); }
CString CurrentAccount() {
  CUserInfo user;
  Session().CopyCurrentUser(user);
  return user.accountName;
}

// Answers every file dialog with the path while it lives; keeps what it was
// asked.
class FileAnswer {
 public:
  explicit FileAnswer(const CString& path)
      : m_previous(SetFileDialogHook([this, path](const FileDialogRequest& request, CString& chosen) {
          asked.push_back(request);
          chosen = path;
          return true;
        })) {}
  ~FileAnswer() { SetFileDialogHook(m_previous); }
  FileAnswer(const FileAnswer&) = delete;
  FileAnswer& operator=(const FileAnswer&) = delete;

  std::vector<FileDialogRequest> asked;

 private:
  FileDialogHook m_previous;
};

// ann logged in with her default account; her further accounts are made a
// second apart.
class AccountAdminDialogsTest : public Testing::AdminDialogTest {
 protected:
  void AddAccounts(std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names) {
      clock.Advance(1000);
      ASSERT_EQ(CreateAccount(name, u"ann"), 0);
    }
  }
  static std::vector<CString> AccountsOfAnn() {
    std::vector<CString> accounts;
    ListAccountsOfUser(u"ann", kLoginAccess, accounts);
    return accounts;
  }
  // The management dialog run with the steps; its answer (IDCANCEL when it
  // stayed open, its rows then kept in `rows`).
  INT_PTR Manage(std::deque<Step> steps) {
    return Testing::RunActs(dialog, std::move(steps), [this](HWND d) { rows = Rows(d, CUaManageDlg::kListId); });
  }

  CUaManageDlg dialog{&owner};
  Texts rows;
};

TEST_F(AccountAdminDialogsTest, SwitchingToTheCurrentAccountKeepsTheDialogOpen) {
  AddAccounts({u"ann_more"});
  Texts selected;
  EXPECT_EQ(Manage({[&](HWND d) {
                      selected = SelectedRows(d, CUaManageDlg::kListId);
                      Click(d, CUaManageDlg::kSwitchId);
                    },
                    Press(CUaManageDlg::kSwitchId)}),
            IDCANCEL);
  EXPECT_EQ(selected, Texts{u"ann_default"}) << "the current account is selected on opening";
  EXPECT_EQ(rows, (Texts{u"ann_default", u"ann_more"}));
  EXPECT_EQ(boxes.texts, Texts(2, u"当前帐户，无需切换！"));
  EXPECT_FALSE(dialog.m_listsChanged || dialog.m_currentChanged);

  boxes.texts.clear();
  EXPECT_EQ(Manage({SelectAndPress(CUaManageDlg::kListId, {u"ann_more"}, CUaManageDlg::kSwitchId)}), IDOK);
  EXPECT_EQ(CurrentAccount().Str(), u"ann_more");
  EXPECT_TRUE(dialog.m_listsChanged && dialog.m_currentChanged);
  EXPECT_EQ(boxes.texts, Texts{});
}

TEST_F(AccountAdminDialogsTest, ANewAccountNeedsAValidNameNotListedInAnyCase) {
  AddAccounts({u"Growth"});
  auto create = [](const CString& name) {
    return std::deque<Step>{Press(CUaManageDlg::kCreateId), Testing::TypeAndPress({{CAddAcDlg::kNameId, name}}, IDOK)};
  };
  // A name of two characters is refused by the name dialog, which stays up.
  std::deque<Step> steps = create(u"ab");
  steps.push_back([](HWND d) {
    EXPECT_EQ(::GetWindowTextString(::GetDlgItem(d, CAddAcDlg::kNameId)).Str(), u"") << "emptied";
    Click(d, IDCANCEL);
  });
  for (Step& step : create(u"  growth ")) steps.push_back(std::move(step));
  Texts selectedAfterTaken;
  steps.push_back([&](HWND d) { selectedAfterTaken = SelectedRows(d, CUaManageDlg::kListId); });
  for (Step& step : create(u"Income_2")) steps.push_back(std::move(step));
  steps.push_back([](HWND) {});  // back in the management dialog
  const size_t accountsBefore = AccountsOfAnn().size();
  EXPECT_EQ(Manage(std::move(steps)), IDCANCEL);
  EXPECT_EQ(boxes.texts, (Texts{u"帐户名格式不正确,请重新输入.", u"帐户名已存在."}));
  EXPECT_EQ(selectedAfterTaken, Texts{u"Growth"});
  EXPECT_EQ(rows, (Texts{u"ann_default", u"Growth", u"Income_2"}));
  EXPECT_EQ(AccountsOfAnn().size(), accountsBefore + 1);
  EXPECT_TRUE(dialog.m_listsChanged);
  EXPECT_FALSE(dialog.m_currentChanged);
}

TEST_F(AccountAdminDialogsTest, DeletingEveryRowIsRefused) {
  AddAccounts({u"ann_more"});
  EXPECT_EQ(Manage({SelectAndPress(CUaManageDlg::kListId, {u"ann_default", u"ann_more"}, CUaManageDlg::kDeleteId)}),
            IDCANCEL);
  EXPECT_EQ(boxes.texts, Texts{u"不能删除全部账户！"});
  EXPECT_EQ(AccountsOfAnn().size(), 2u);
}

// The others go first; the choice of the next account offers neither them
// nor the current one. Cancelled, the current account stays and the dialog
// stays open; chosen, the current account goes and the chosen one is current.
TEST_F(AccountAdminDialogsTest, TheCurrentAccountGoesLastOnceTheNextIsChosen) {
  AddAccounts({u"a_one", u"a_two", u"a_three"});
  Texts offered;
  EXPECT_EQ(Manage({SelectAndPress(CUaManageDlg::kListId, {u"ann_default", u"a_one", u"a_two"},
                                   CUaManageDlg::kDeleteId),
                    [&](HWND d) {
                      offered = Testing::Entries(d, CAccountSelDlg::kAccountListId);
                      Click(d, IDCANCEL);
                    }}),
            IDCANCEL);
  EXPECT_EQ(offered, Texts{u"a_three"});
  EXPECT_EQ(rows, (Texts{u"a_three", u"ann_default"})) << "in the ledger's order";
  EXPECT_EQ(CurrentAccount().Str(), u"ann_default");
  EXPECT_TRUE(dialog.m_listsChanged);
  EXPECT_FALSE(dialog.m_currentChanged);

  dialog.m_listsChanged = false;
  EXPECT_EQ(Manage({SelectAndPress(CUaManageDlg::kListId, {u"ann_default"}, CUaManageDlg::kDeleteId), Press(IDOK)}),
            IDOK);
  EXPECT_EQ(CurrentAccount().Str(), u"a_three");
  EXPECT_EQ(AccountsOfAnn(), std::vector<CString>{u"a_three"});
  EXPECT_TRUE(dialog.m_listsChanged && dialog.m_currentChanged);
  EXPECT_EQ(boxes.texts, Texts(2, u"删除账户后所有信息将全部丢失,是否确定删除？"));
}

// ann may only read "shared" (level 3): the ledger refuses to delete it, so
// its row stays and the refusal is told in the ledger's words.
TEST_F(AccountAdminDialogsTest, ADeletionTheLedgerRefusesKeepsTheRow) {
  AddAccounts({u"shared", u"mine"});
  ASSERT_EQ(CDBConnection::Execute(u"Update SysUserAccess Set F_ACCESS=3 where F_ACCOUNT=?", {CString(u"shared")}), 1);
  EXPECT_EQ(Manage({SelectAndPress(CUaManageDlg::kListId, {u"shared", u"mine"}, CUaManageDlg::kDeleteId)}), IDCANCEL);
  EXPECT_EQ(boxes.texts, (Texts{u"删除账户后所有信息将全部丢失,是否确定删除？", u"无操作权限"}));
  EXPECT_EQ(rows, (Texts{u"ann_default", u"shared"}));
  EXPECT_EQ(AccountsOfAnn(), (std::vector<CString>{u"ann_default", u"shared"}));
}

// The archive lies in a folder named like itself, where a folder taken as
// the path up to the file name's first occurrence would be the wrong one.
TEST_F(AccountAdminDialogsTest, AnExportedAccountImportsUnderItsFileName) {
  folder.WriteFile("abc.zip/keep.txt", "");
  const CString archive = folder.Windows(u"abc.zip\\abc.zip");
  AddAccounts({u"ann_more"});
  {
    FileAnswer file(archive);
    EXPECT_EQ(Manage({SelectAndPress(CUaManageDlg::kListId, {u"ann_default", u"ann_more"}, CUaManageDlg::kExportId),
                      SelectAndPress(CUaManageDlg::kListId, {u"ann_more"}, CUaManageDlg::kExportId)}),
              IDCANCEL);
    EXPECT_EQ(boxes.texts, (Texts{u"不能同时导出多个账户！", u"账户ann_more导出成功！"}));
    ASSERT_EQ(file.asked.size(), 1u);
    EXPECT_TRUE(file.asked[0].save);
    EXPECT_EQ(file.asked[0].filter, u"青禾资产管理账户 (.zip)|*.zip||");
  }
  boxes.texts.clear();
  {
    FileAnswer file(folder.Windows(u"abc.zip\\abc.ZIP"));
    EXPECT_EQ(Manage({Press(CUaManageDlg::kImportId)}), IDOK);
    EXPECT_EQ(boxes.texts, Texts{u"账户abc导入成功！"});
    EXPECT_EQ(CurrentAccount().Str(), u"abc");
    EXPECT_TRUE(dialog.m_listsChanged && dialog.m_currentChanged);
    ASSERT_EQ(file.asked.size(), 1u);
    EXPECT_FALSE(file.asked[0].save);
  }
  boxes.texts.clear();
  {
    FileAnswer file(archive);
    EXPECT_EQ(Manage({Press(CUaManageDlg::kImportId)}), IDCANCEL);
    EXPECT_EQ(boxes.texts, Texts{u"账户名已存在."});
  }
}

TEST_F(AccountAdminDialogsTest, AnArchiveNamedAgainstTheRulesIsRefused) {
  const struct {
    const char16_t* file;
    const char16_t* box;
  } cases[] = {
      {u"ab.zip", u"帐户名格式不正确,请重新输入."},
      {u"a b c.zip", u"帐户名格式不正确,请重新输入."},
      {u"abc.txt", u"文件类型错误!\r\n只能识别zip文件!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.file));
    boxes.texts.clear();
    folder.WriteFile("out/placeholder", "");
    FileAnswer file(folder.Windows(u"out\\") + c.file);
    EXPECT_EQ(Manage({Press(CUaManageDlg::kImportId)}), IDCANCEL);
    EXPECT_EQ(boxes.texts, Texts{c.box});
    EXPECT_EQ(AccountsOfAnn().size(), 1u);
  }
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::AccountAdminDialogsTest
