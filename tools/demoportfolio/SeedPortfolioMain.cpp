// qn_seed_portfolio --home FOLDER: seeds the demo portfolio into the ledger of
// the program folder (FOLDER/Asset/Asset.mdb, made from its template on first
// use as the terminal makes it), on the demo's market started in this
// process, at the seeding moment of the demo calendar. A ledger that has the
// demo user already is left alone. Exit status 0 when the ledger holds the
// demo portfolio afterwards, 1 when the seeding failed, 2 for bad arguments.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "tools/demoportfolio/DemoMarket.h"
#include "tools/demoportfolio/DemoPortfolio.h"

namespace {

namespace fs = std::filesystem;
using namespace Qn::DemoPortfolio;

constexpr const char* kUsage = "usage: qn_seed_portfolio --home PROGRAM_FOLDER\n";

int Fail(const std::string& reason) {
  std::fprintf(stderr, "qn_seed_portfolio: %s\n", reason.c_str());
  return 1;
}

// The market's program folder takes the given folder's Asset folder as its
// own, so the module opens (and on first use makes) the ledger there. The
// ledger is made from the template "Asset\Default\Default.mdb": an empty
// file opens as an empty database.
bool UseLedgerFolder(const fs::path& programFolder, const std::string& marketHome, std::string& error) {
  const fs::path asset = programFolder / "Asset";
  const fs::path linked = fs::path(marketHome) / "Asset";
  std::error_code failed;
  fs::create_directories(asset / "Default", failed);
  if (!fs::exists(asset / "Default" / "Default.mdb")) {
    std::FILE* file = std::fopen((asset / "Default" / "Default.mdb").c_str(), "wb");
    if (file) std::fclose(file);
  }
  // The market's own Asset folder is still empty: nothing has used it.
  fs::remove(linked, failed);
  fs::create_directory_symlink(asset, linked, failed);
  if (failed) error = "cannot use the ledger folder " + asset.string() + ": " + failed.message();
  return !failed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--home") {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::error_code failed;
  const fs::path home = fs::absolute(argv[2], failed);
  if (failed || !fs::is_directory(home)) return Fail(std::string(argv[2]) + " is no folder");

  SimulatedClock clock(LedgerCheckTime());
  DemoMarket market;
  std::string error;
  if (!market.Start(error) || !UseLedgerFolder(home, market.Home(), error)) return Fail(error);

  CString why;
  const SeedResult result = CheckAndSeed(clock, why);
  Qn::Portfolio::CQnAMModule::GetInstance()->DBClose();
  switch (result) {
    case SeedResult::kSeeded:
      std::printf("qn_seed_portfolio: seeded the demo portfolio into %s\n", (home / "Asset").c_str());
      return 0;
    case SeedResult::kAlreadySeeded:
      std::printf("qn_seed_portfolio: %s already holds the demo portfolio\n", (home / "Asset").c_str());
      return 0;
    case SeedResult::kFailed:
      break;
  }
  return Fail("the demo portfolio was not seeded: " + ToUtf8(why.View()));
}
