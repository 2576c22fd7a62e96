// The authentication service's token file: a restarted service on the same
// data folder takes the tokens it issued, a cleared one forgets them, the
// file never holds a token itself, and a damaged or foreign file is ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/tests/TempFolder.h"
#include "services/AuthService.h"

namespace {

using Qn::Services::AuthService;
using Qn::Services::AuthTokens;
using Qn::Services::kAuthTokenFile;
using Qn::Services::Md5Hex;
using Qn::Services::ParseAuthTokenFile;

// Used both to construct the services and to sign in LogOn, so the two must stay the same for any
// logon here to succeed.
constexpr const char* kTokenFileSecret = "token-file-secret";

// The reply code of a signed logon, and its token.
struct TokenLogon {
  std::string code;
  std::string token;
};

// Gives an empty string when either tag is missing, so a refused logon simply has an empty token.
std::string TokenFileElement(const std::string& xml, const std::string& name) {
  const size_t start = xml.find("<" + name + ">");
  const size_t end = xml.find("</" + name + ">");
  if (start == std::string::npos || end == std::string::npos)
    return {};
  return xml.substr(start + name.size() + 2, end - start - name.size() - 2);
}

// Calls the service directly, without HTTP. The credentials go between the user and the time
// before signing, so password and token logons differ in that one field.
TokenLogon LogOn(AuthService& service, const std::string& credentials) {
  const std::string fields = "UserName=demo&" + credentials + "&Time=20260101093000";
  const auto answer = service.Answer("/auth/Logon", fields + "&Sign=" + Md5Hex(fields + kTokenFileSecret));
  // The empty code returned here equals none of the expected ones, so a missing answer fails the
  // test.
  if (!answer)
    return {};
  return {TokenFileElement(answer->body, "Code"), TokenFileElement(answer->body, "Token")};
}

TokenLogon LogOnByPassword(AuthService& service) { return LogOn(service, "PasswordHash=" + Md5Hex("demo")); }
TokenLogon LogOnByToken(AuthService& service, const std::string& token) { return LogOn(service, "Token=" + token); }

TEST(AuthTokenFileTest, ARestartedServiceTakesTheTokensItIssued) {
  TempFolder data;
  std::string first, second;
  {
    // The inner scope destroys the service before the file is read, so whatever the restarted one
    // knows must have come from the data folder.
    AuthService service(kTokenFileSecret, data.Linux(""));
    first = LogOnByPassword(service).token;
    // A second password logon issues another token, and the first has to stay valid beside it.
    second = LogOnByPassword(service).token;
    ASSERT_FALSE(first.empty());
  }
  const std::string file = data.ReadFile(kAuthTokenFile);
  EXPECT_EQ(file.find(first), std::string::npos) << "the served folder holds digests, never a token";
  EXPECT_EQ(file.find(second), std::string::npos);

  AuthService restarted(kTokenFileSecret, data.Linux(""));
  EXPECT_EQ(LogOnByToken(restarted, first).code, "0");
  EXPECT_EQ(LogOnByToken(restarted, second).code, "0");
  // A token that was never issued gets the wrong-password code, which shows that the two successes
  // above depend on the file's content.
  EXPECT_EQ(LogOnByToken(restarted, "0123").code, "1");
  // The file is compared byte for byte after two logons by token.
  EXPECT_EQ(data.ReadFile(kAuthTokenFile), file) << "a logon by token issues nothing new";
}

TEST(AuthTokenFileTest, ClearedTokensAreGoneAfterARestart) {
  TempFolder data;
  std::string token;
  {
    AuthService service(kTokenFileSecret, data.Linux(""));
    token = LogOnByPassword(service).token;
    // Clear has to remove the file as well as the tokens in memory, or the next start would load
    // them again.
    service.Clear();
  }
  EXPECT_FALSE(std::filesystem::exists(data.Linux(kAuthTokenFile)));
  AuthService restarted(kTokenFileSecret, data.Linux(""));
  EXPECT_EQ(LogOnByToken(restarted, token).code, "1");
}

// Damage must neither stop the service nor last: the old token is lost, but the next one issued is
// kept across a restart.
TEST(AuthTokenFileTest, ADamagedFileIsIgnoredAndReplacedByTheNextToken) {
  TempFolder data;
  std::string token;
  {
    AuthService service(kTokenFileSecret, data.Linux(""));
    token = LogOnByPassword(service).token;
  }
  std::string file = data.ReadFile(kAuthTokenFile);
  file.pop_back();  // the last line cut
  data.WriteFile(kAuthTokenFile, file);
  // Without its final newline the file is refused as a whole, so this service starts with no
  // tokens.
  AuthService damaged(kTokenFileSecret, data.Linux(""));
  EXPECT_EQ(LogOnByToken(damaged, token).code, "1");
  // Issuing this token has to replace the damaged content. Adding a line to it would leave a file
  // that the next start refuses again.
  const std::string fresh = LogOnByPassword(damaged).token;

  AuthService restarted(kTokenFileSecret, data.Linux(""));
  EXPECT_EQ(LogOnByToken(restarted, fresh).code, "0");
}

TEST(AuthTokenFileTest, ParsesOnlyTheServicesOwnFiles) {
  // A SHA-256 digest is 32 bytes, so 64 hexadecimal digits.
  const std::string digest(64, 'A');
  const std::string header = "QnAuthTokens 1\n";
  struct Row {
    const char* name;
    std::string bytes;
    bool parsed;
  };
  // A token line is a 64-digit upper-case digest, one space, a user and a newline. One bad line
  // refuses the whole file, and a repeated digest is bad even for another user. The oversized row
  // passes the limit by the header's 15 bytes.
  const Row rows[] = {
      {"two tokens", header + digest + " demo\n" + std::string(64, 'B') + " guest\n", true},
      {"no tokens", header, true},
      {"empty", "", false},
      {"foreign header", "QnAuthTokens 2\n" + digest + " demo\n", false},
      {"cut line", header + digest + " demo", false},
      {"lower-case digest", header + std::string(64, 'a') + " demo\n", false},
      {"short digest", header + digest.substr(1) + " demo\n", false},
      {"no user", header + digest + " \n", false},
      {"space in the user", header + digest + " de mo\n", false},
      {"control in the user", header + digest + " de\tmo\n", false},
      {"long user", header + digest + " " + std::string(65, 'u') + "\n", false},
      {"twice the digest", header + digest + " demo\n" + digest + " guest\n", false},
      {"carriage return", header + digest + " demo\r\n", false},
      {"oversized", header + std::string(Qn::Services::kMaxAuthTokenFileBytes, '\n'), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Tests for a value and not for content: a file with just the header is valid and gives an
    // empty set of tokens.
    EXPECT_EQ(ParseAuthTokenFile(row.bytes).has_value(), row.parsed);
  }
  // Writing and parsing must agree, or a service could not read back its own file.
  const AuthTokens tokens{{digest, "demo"}, {std::string(64, 'C'), "guest"}};
  EXPECT_EQ(ParseAuthTokenFile(Qn::Services::AuthTokenFileBytes(tokens)), tokens);
}

TEST(Sha256HexTest, KnownDigest) {
  // FIPS 180-2, appendix B.1.
  EXPECT_EQ(Qn::Services::Sha256Hex("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
}

}  // namespace
