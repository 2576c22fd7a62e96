/*
 * Checks, over one table of connection strings, which database file is found in each and how its
 * passwords are masked.
 */
#include "core/ado/ConnectionString.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionStringTest, FindsTheFileAndMasksPasswords) {
  // Semicolons inside quotes or braces do not end a value, so the DBQ within the braced driver
  // name is not taken for the file. Key names match in any case but must match whole: PWDX stays
  // unmasked. The mask is six stars whatever the password's length, and an empty password stays
  // empty.
  const struct {
    const char16_t* connection;
    const char16_t* file;
    const char16_t* masked;
  } cases[] = {
      {u"DBQ=C:\\Qn\\Asset.mdb;DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)};uid=;PWD=;", u"C:\\Qn\\Asset.mdb",
       u"DBQ=C:\\Qn\\Asset.mdb;DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)};uid=;PWD=;"},
      {u"Provider=Microsoft.Jet.OLEDB.4.0; data source = \"C:\\a;b.mdb\" ;uid=me;pwd=secret", u"C:\\a;b.mdb",
       u"Provider=Microsoft.Jet.OLEDB.4.0; data source = \"C:\\a;b.mdb\" ;uid=me;pwd=******"},
      {u"DRIVER={x;DBQ=y};dbq={C:\\c.mdb};Password='x';Jet OLEDB:Database Password={se;cret}", u"C:\\c.mdb",
       u"DRIVER={x;DBQ=y};dbq={C:\\c.mdb};Password=******;Jet OLEDB:Database Password=******"},
      {u"PWDX=1;MyPasswordHint=2", u"", u"PWDX=1;MyPasswordHint=2"},
      {u"", u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.connection)));
    EXPECT_EQ(DatabaseFileOf(c.connection).Str(), std::u16string(c.file));
    EXPECT_EQ(MaskPasswords(c.connection).Str(), std::u16string(c.masked));
  }
}

}  // namespace
