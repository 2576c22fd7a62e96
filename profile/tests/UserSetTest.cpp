/*
 * Checks that UserSet keeps its one setting, ExUrl, in User.ini inside the named user's folder,
 * and refuses names that would lead elsewhere. The order is SetUser, Load, then Save: saving
 * before a successful load fails.
 */
#include "profile/UserSet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/tests/Utf16File.h"
#include "profile/SystemPath.h"
#include "profile/tests/ProfileTestUtil.h"

namespace {

using Qn::Core::UserSet;

TEST(UserSetTest, KeepsExUrlInTheUsersOwnIniFile) {
  UserSet settings;
  settings.SetUser(u"alice");
  EXPECT_FALSE(settings.Save());
  EXPECT_EQ(settings._GetPath(), Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\alice\\User.ini");

  // A missing file is no error: Load makes the folder, leaves the value empty and does not create
  // the file.
  ASSERT_TRUE(settings.Load());
  EXPECT_EQ(settings.GetUserExUrl(), u"");
  // Asked at run time because another test in the process may have moved the user folder from
  // "Users" to "Users/<name>".
  const std::string file = UserFolder() + "/alice/User.ini";
  EXPECT_TRUE(std::filesystem::is_directory(ProgramFolder().Linux(UserFolder() + "/alice")));
  EXPECT_FALSE(std::filesystem::exists(ProgramFolder().Linux(file)));

  settings.SetUserExUrl(u"http://reports/值");
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(ProgramFolder().ReadFile(file), Utf16File(u"[UserSet]\r\nExUrl=http://reports/值\r\n"));
  UserSet again;
  again.SetUser(u"ALICE");  // the same folder, found ignoring case
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.GetUserExUrl(), u"http://reports/值");

  settings.SetUserExUrl(u"");
  // An empty value keeps its key in the file, so clearing replaces the old address.
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(ProgramFolder().ReadFile(file), Utf16File(u"[UserSet]\r\nExUrl=\r\n"));
}

TEST(UserSetTest, RefusesUserNamesThatLeaveTheUsersFolder) {
  for (const char16_t* name : {u"..", u"..\\..\\x", u"a/b", u"c:x", u"a\nb"}) {
    SCOPED_TRACE(ToUtf8(name));
    UserSet settings;
    settings.SetUser(name);
    // Load must refuse too, since it is the call that creates the user's folder.
    EXPECT_FALSE(settings.Load());
    EXPECT_FALSE(settings.Save());
  }
  EXPECT_FALSE(std::filesystem::exists(ProgramFolder().Linux("x")));
}

}  // namespace
