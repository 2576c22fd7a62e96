// qn_services: the stand-in HTTP services on 127.0.0.1. Writes the demo
// universe when asked (once per data folder), prints the address it listens
// on, then serves until SIGINT or SIGTERM, keeping its quote clock in the
// data folder for the next start (KeptClock.h); with --help it prints its usage
// and ends; with --calc-config it writes a program folder's calculation
// configuration and the demo's installed update files, and ends.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "services/CalcConfigFiles.h"
#include "services/ClockKeeper.h"
#include "services/DemoServerList.h"
#include "services/DemoUpdateSet.h"
#include "services/DemoUniverse.h"
#include "services/FileStore.h"
#include "services/KeptClock.h"
#include "services/ProgramOptions.h"
#include "services/UniverseStamp.h"

int main(int argc, char** argv) {
  using namespace Qn::Services;
  ProgramOptions options;
  std::string error;
  if (!ParseCommandLine({argv + 1, argv + argc}, options, error)) {
    std::fprintf(stderr, "qn_services: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!options.calcConfig.empty()) {
    if (WriteCalcConfigFiles(options.calcConfig, options.address,
                             MakeDemoUniverse(*UniverseSizeNamed(options.universe)), error) &&
        SeedDemoUpdateFiles(options.calcConfig, error))
      return 0;
    std::fprintf(stderr, "qn_services: %s\n", error.c_str());
    return 1;
  }
  bool written = false;
  if (options.demo && !WriteUniverseOnce(MakeDemoUniverse(*UniverseSizeNamed(options.universe)),
                                         options.universe + " " + GeneratorVersion(), options.config.dataFolder,
                                         written, error)) {
    std::fprintf(stderr, "qn_services: %s\n", error.c_str());
    return 1;
  }
  if (written)
    std::fprintf(stderr, "qn_services: wrote the %s universe into %s\n", options.universe.c_str(),
                 options.config.dataFolder.c_str());
  // Blocked before the server's threads start, so that only sigwait takes them.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  StandInServer server(options.config);
  server.Auth().SetSecret(options.authSecret);
  server.Update().SetOffering(options.updateOffer);
  const std::string& dataFolder = options.config.dataFolder;
  if (options.start) {
    server.QuoteClock().Run(*options.start, SteadyMilliseconds);
  } else if (!dataFolder.empty()) {
    const MarketClock start = ResumedClock(ReadKeptClock(dataFolder));
    std::fprintf(stderr, "qn_services: the quote clock starts at %s\n", ClockText(start).c_str());
    server.QuoteClock().Run(start, SteadyMilliseconds);
  }
  // Started after the signals are blocked, and stopped after the server, so
  // that the last clock it writes is at least the last one served.
  std::optional<ClockKeeper> keeper;
  if (!dataFolder.empty())
    keeper.emplace(server.QuoteClock(), dataFolder);
  if (!options.updateKey.empty() && !WriteWholeFile(options.updateKey, server.Update().PublicKeyPem())) {
    std::fprintf(stderr, "qn_services: cannot write %s\n", options.updateKey.c_str());
    return 1;
  }
  const int port = server.Start(options.port);
  if (!port) {
    std::fprintf(stderr, "qn_services: cannot listen on 127.0.0.1:%d\n", options.port);
    return 1;
  }
  const std::string address = "http://127.0.0.1:" + std::to_string(port);
  if (!options.serverList.empty() &&
      !WriteWholeFile(options.serverList, DemoServerList(address))) {
    std::fprintf(stderr, "qn_services: cannot write %s\n", options.serverList.c_str());
    server.Stop();
    return 1;
  }
  std::printf("%s/\n", address.c_str());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stop, &signal);
  server.Stop();
  if (keeper)
    keeper->Stop();
  return 0;
}
