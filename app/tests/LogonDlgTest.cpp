// The logon dialog takes the typing where a user starts it: in the password
// when the last user's name is preset, else in the user name. It broke when
// the dialog's own first-field focus replaced the password's, so a user who
// typed the password at once typed it into the name.
#include "app/LogonDlg.h"

#include <gtest/gtest.h>

#include "platform/gui/Input.h"
#include "platform/mfc/tests/DialogScript.h"

namespace {

using Qn::App::LogonDlg;
using Qn::App::LogonInput;

TEST(LogonDlgTest, TheTypingStartsInThePasswordWhenTheUserIsPreset) {
  const struct {
    const char* name;
    const char16_t* preset;
    const char16_t* typed;  // then Return
    const char16_t* user;
    const char16_t* password;
  } rows[] = {
      {"preset user", u"demo", u"secret", u"demo", u"secret"},
      {"no user", u"", u"demo\tsecret", u"demo", u"secret"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    LogonInput input;
    input.user = row.preset;
    dialogtest::DialogScript script({[&](HWND) {
      for (const char16_t* c = row.typed; *c; ++c) {
        if (*c == u'\t')
          dialogtest::Press(VK_TAB);
        else
          InjectChar(*c);
      }
      dialogtest::Press(VK_RETURN);
    }});
    LogonDlg dialog;
    EXPECT_TRUE(dialog.Ask(input, CString(), nullptr));
    EXPECT_EQ(input.user, row.user);
    EXPECT_EQ(input.password, row.password);
  }
}

}  // namespace
