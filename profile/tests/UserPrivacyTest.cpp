/*
 * Checks how UserPrivacy takes over Login.bin: a complete file is read and then deleted, a damaged
 * one is refused and left in place. Save writes the same twelve fields in the same order, but with
 * Unicode texts, and Load accepts both forms. The tests share one Login.bin path, so each must
 * leave it absent.
 */
#include "profile/UserPrivacy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "profile/tests/ProfileTestUtil.h"

namespace {

using Qn::Core::UserPrivacy;

// The login's hand-over: 8-bit texts, the user 张三 (CP936 D5 C5 C8 FD).
std::string LoginFile(int32_t bankId) {
  // The order is the format, as nothing in the file names a field: user, password, three numbers
  // (the second is the product id, the third the network id), proxy host, port, domain, proxy user
  // and password, bank id, transaction id.
  return ArchiveBytes()
      .AnsiText("\xD5\xC5\xC8\xFD").AnsiText("pw").Int(0).Int(60).Int(3)
      .AnsiText("proxy.local").Int(8080).AnsiText("").AnsiText("pu").AnsiText("pp")
      .Int(bankId).AnsiText("tx-1")
      .Str();
}

void WriteLogin(const std::string& bytes) {
  ProgramFolder().WriteFile("Login.bin", bytes);
  // Mode 0600 leaves reading and writing to the owner alone.
  chmod(ProgramFolder().Linux("Login.bin").c_str(), 0600);
}

bool LoginExists() { return std::filesystem::exists(ProgramFolder().Linux("Login.bin")); }

TEST(UserPrivacyTest, LoadsTheHandOverOnceAndSavesItInTheUnicodeForm) {
  WriteLogin(LoginFile(20002017));
  UserPrivacy privacy;
  ASSERT_TRUE(privacy.Load());
  EXPECT_FALSE(LoginExists());
  EXPECT_EQ(privacy.GetUserNameW(), u"张三");
  EXPECT_EQ(privacy.GetUserPwd(), u"pw");
  EXPECT_EQ(privacy.GetProductId(), 60);
  EXPECT_EQ(privacy.GetNetId(), 3);
  EXPECT_EQ(privacy.GetBankId(), 20002017);
  EXPECT_EQ(privacy.GetTransactionID(), u"tx-1");
  const Qn::Core::ProxyInfo* proxy = privacy.GetProxyInfo();
  EXPECT_EQ(proxy->m_strHost, u"proxy.local");
  EXPECT_EQ(proxy->m_nPort, 8080);
  EXPECT_EQ(proxy->m_strDomain, u"");
  EXPECT_EQ(proxy->m_strUserName, u"pu");
  EXPECT_EQ(proxy->m_strPassword, u"pp");

  // The first load deleted the file. This failure must leave the loaded values intact, because
  // Save writes them next.
  EXPECT_FALSE(privacy.Load());  // read once

  ASSERT_TRUE(privacy.Save());
  EXPECT_EQ(ProgramFolder().ReadFile("Login.bin"),
            ArchiveBytes()
                .Text(u"张三").Text(u"pw").Int(0).Int(60).Int(3)
                .Text(u"proxy.local").Int(8080).Text(u"").Text(u"pu").Text(u"pp")
                .Int(20002017).Text(u"tx-1")
                .Str());
  // A new object shows that the values come from the Unicode file and not from memory.
  UserPrivacy reloaded;
  ASSERT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.GetUserNameW(), u"张三");
  EXPECT_EQ(reloaded.GetProxyInfo()->m_strPassword, u"pp");
}

TEST(UserPrivacyTest, ADamagedHandOverFailsAndStays) {
  std::string elevenFields = LoginFile(0);
  // "tx-1" takes five bytes, one for the length and four for the text, so the cut falls exactly
  // between two fields.
  elevenFields.resize(elevenFields.size() - 5);  // without the transaction id
  WriteLogin(elevenFields);
  UserPrivacy privacy;
  EXPECT_FALSE(privacy.Load());
  EXPECT_TRUE(LoginExists());
  // The failed load kept the file, so it is removed by hand; the load after it covers a missing
  // file.
  std::filesystem::remove(ProgramFolder().Linux("Login.bin"));
  EXPECT_FALSE(privacy.Load());
}

}  // namespace
