/*
 * Feeds ParseCommandLine argument lists without a program name and checks the ProgramOptions it
 * fills, its result and its error text. The accepted lines come first, with their values, flags
 * and defaults, followed by the lines it must refuse. Many of the refusals are about combinations:
 * an option that is fine by itself fails when the one it depends on is absent or when the two
 * exclude each other.
 */
#include "services/ProgramOptions.h"

#include <gtest/gtest.h>

namespace {

using Qn::Services::ParseCommandLine;
using Qn::Services::ProgramOptions;
using Qn::Services::ProxyAuth;

TEST(ProgramOptionsTest, ReadsEachOption) {
  ProgramOptions options;
  std::string error;
  // The account is split at its first colon only, so the password keeps the second one: user
  // corp\ann, password pa:ss. Naming a scheme also switches the proxy on.
  ASSERT_TRUE(ParseCommandLine({"--port", "8123", "--data", "/tmp/demo", "--proxy", "ntlm", "--account",
                                "corp\\ann:pa:ss", "--update-key", "/tmp/UpdateKey.pem"},
                               options, error));
  EXPECT_EQ(options.port, 8123);
  EXPECT_EQ(options.config.dataFolder, "/tmp/demo");
  EXPECT_TRUE(options.config.proxy);
  EXPECT_EQ(options.config.proxyAccount.scheme, ProxyAuth::kNtlm);
  EXPECT_EQ(options.config.proxyAccount.user, "corp\\ann");
  EXPECT_EQ(options.config.proxyAccount.password, "pa:ss");
  EXPECT_EQ(options.updateKey, "/tmp/UpdateKey.pem");
}

TEST(ProgramOptionsTest, NoArgumentsServeOnAFreePort) {
  ProgramOptions options;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({}, options, error));
  EXPECT_EQ(options.port, 0);
  EXPECT_FALSE(options.config.proxy);
}

// --help used to be read as an option that needs a value.
TEST(ProgramOptionsTest, HelpNeedsNoValueWhereAnOptionStands) {
  // In the last case --help comes before an option the parser does not know, and the line is still
  // accepted.
  const std::vector<std::vector<std::string>> cases = {
      {"--help"},
      {"--port", "8123", "--help"},
      {"--help", "--verbose"},
  };
  for (const auto& arguments : cases) {
    ProgramOptions options;
    std::string error;
    EXPECT_TRUE(ParseCommandLine(arguments, options, error)) << arguments.size() << " arguments: " << error;
    EXPECT_TRUE(options.help) << arguments.size() << " arguments";
  }
  // --data takes the next argument as its value even when that begins with dashes, so no request
  // for help is left on this line.
  ProgramOptions options;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--data", "--help"}, options, error));  // a folder of that name, not a request
  EXPECT_FALSE(options.help);
  EXPECT_EQ(options.config.dataFolder, "--help");
}

TEST(ProgramOptionsTest, DemoAndNoUpdateOfferAreFlagsInAnyPlace) {
  // The first list spells out its type because the loop cannot deduce one from nested braces
  // alone.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--demo", "--no-update-offer", "--data", "/tmp/demo"},
        {"--data", "/tmp/demo", "--demo", "--port", "9", "--no-update-offer"}}) {
    ProgramOptions options;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(arguments, options, error)) << error;
    EXPECT_TRUE(options.demo);
    // The offer is on unless the flag clears it, as the last case of this test shows.
    EXPECT_FALSE(options.updateOffer);
    EXPECT_EQ(options.config.dataFolder, "/tmp/demo");
  }
  ProgramOptions options;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--data", "/tmp/demo"}, options, error)) << error;
  EXPECT_TRUE(options.updateOffer) << "the update service offers its update by default";
}

TEST(ProgramOptionsTest, UniverseNamesWhatDemoWritesAndCalcServes) {
  ProgramOptions options;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--data", "/tmp/demo", "--demo"}, options, error)) << error;
  EXPECT_EQ(options.universe, "demo");
  EXPECT_EQ(options.config.universe.funds, 0);
  // --universe stands before --demo here and is accepted, though it is refused when --demo is
  // absent. Whether the two fit can thus be judged only once the whole line has been read.
  ASSERT_TRUE(ParseCommandLine({"--universe", "market", "--data", "/tmp/demo", "--demo"}, options, error)) << error;
  EXPECT_EQ(options.universe, "market");
  // The calculation service answers for the funds of the universe written.
  EXPECT_EQ(options.config.universe.funds, Qn::Services::kBenchmarkUniverse.funds);
}

TEST(ProgramOptionsTest, CalcConfigTakesItsAddressAndUniverse) {
  ProgramOptions options;
  std::string error;
  // --calc-config lets --universe stand without --demo, so a universe is refused only where
  // neither of them uses it.
  ASSERT_TRUE(ParseCommandLine({"--calc-config", "/tmp/program", "--address", "http://127.0.0.1:9/", "--universe",
                                "market"},
                               options, error))
      << error;
  EXPECT_EQ(options.calcConfig, "/tmp/program");
  EXPECT_EQ(options.address, "http://127.0.0.1:9/");
  EXPECT_EQ(options.universe, "market");
  EXPECT_FALSE(options.demo);
}

TEST(ProgramOptionsTest, StartSetsTheQuoteClock) {
  ProgramOptions options;
  std::string error;
  // The fourteen digits are split into date and time as plain numbers, so 091000 becomes 91000.
  // The trade day is worked out from the date.
  ASSERT_TRUE(ParseCommandLine({"--start", "20261219091000"}, options, error)) << error;
  ASSERT_TRUE(options.start);
  EXPECT_EQ(options.start->date, 20261219);
  EXPECT_EQ(options.start->time, 91000);
  EXPECT_FALSE(options.start->tradeDay) << "a Saturday";
}

TEST(ProgramOptionsTest, RefusesWhatItCannotUse) {
  // Ports end at 65535, and a number must use up its whole text, so "80x" does not pass as 80. A
  // start needs fourteen digits that name a real day and minute. --calc-config and --address need
  // each other and exclude the options for serving: --port, --data and --no-update-offer.
  const std::vector<std::vector<std::string>> cases = {
      {"--port"},
      {"--port", "65536"},
      {"--port", "-1"},
      {"--port", "80x"},
      {"--proxy", "digest"},
      {"--proxy", "basic"},  // a scheme without account
      {"--account", "nobody"},
      {"--verbose", "1"},
      {"--demo", "--port", "1"},  // no data folder to write it into
      {"--data", "/tmp/demo", "--universe", "market"},  // nothing writes it
      {"--data", "/tmp/demo", "--demo", "--universe", "world"},
      {"--start", "2026121409310"},   // 13 digits
      {"--start", "20260231093100"},  // no such day
      {"--start", "20261214096000"},  // no such minute
      {"--calc-config", "/tmp/program"},  // no address to name
      {"--address", "http://127.0.0.1:9/"},  // nothing to write it into
      {"--calc-config", "/tmp/program", "--address", "http://127.0.0.1:9/", "--port", "9"},  // it serves nothing
      {"--data", "/tmp/demo", "--calc-config", "/tmp/program", "--address", "http://127.0.0.1:9/"},
      {"--calc-config", "/tmp/program", "--address", "http://127.0.0.1:9/", "--no-update-offer"},
  };
  for (const auto& arguments : cases) {
    ProgramOptions options;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(arguments, options, error)) << arguments[0];
    // A refusal has to come with a text; which text is checked only for unknown options, below.
    EXPECT_FALSE(error.empty());
  }
}

// An unknown flag at the end was reported as one that needs a value.
TEST(ProgramOptionsTest, AnUnknownOptionIsNamedAsUnknown) {
  // The unknown option stands alone, last after a valid pair, and before a word that could be its
  // value. The message is the same each time, so the name has to be judged before a value is
  // looked for.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--verbose"}, {"--port", "9", "--verbose"}, {"--verbose", "1"}}) {
    ProgramOptions options;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(arguments, options, error));
    EXPECT_EQ(error, "unknown option --verbose");
  }
}

}  // namespace
