#pragma once
// The command line of the stand-in services program.
#include <optional>
#include <string>
#include <vector>

#include "services/MarketClockService.h"
#include "services/StandInServer.h"

namespace Qn::Services {

inline constexpr const char* kUsage =
    "usage: qn_services [--help] [--port N] [--data FOLDER [--demo [--universe demo|market]]] [--proxy none|basic|ntlm]\n"
    "                   [--account USER:PASSWORD]\n"
    "                   [--settings ALLUSERS.INI] [--server-list FILE] [--update-key FILE]\n"
    "                   [--start YYYYMMDDHHMMSS] [--no-update-offer]\n"
    "       qn_services --calc-config FOLDER --address URL [--universe demo|market]\n"
    "  --help     print this text and exit\n"
    "  --port     port on 127.0.0.1; 0 (the default) picks a free one\n"
    "  --data     folder whose files are served by path and by the data services,\n"
    "             and where the quote clock is kept (.clock) while it runs and at\n"
    "             its end, so that the next start goes on from it\n"
    "  --demo     first writes the demo universe into the data folder, unless the\n"
    "             folder's stamp shows this program wrote that universe there\n"
    "  --universe which universe --demo writes and the calculation service answers\n"
    "             for, or whose funds --calc-config lists:\n"
    "             demo (the default, a few dozen securities) or market (10,000 funds\n"
    "             and 5,000 stocks)\n"
    "  --proxy    act as a proxy that forwards to 127.0.0.1, asking for the account\n"
    "  --account  the proxy's account; \"domain\\user\" names an NTLM domain\n"
    "  --settings the terminal's settings file, whose [Authentication] SignKey the\n"
    "             authentication service shares\n"
    "  --server-list  once listening, writes the terminal's server list for this\n"
    "             address into FILE\n"
    "  --update-key  before serving, writes the public key of the update lists'\n"
    "             signatures into FILE (PEM)\n"
    "  --start    the quote servers' date and time now; their clock runs from it\n"
    "             at real speed. Without it the clock runs from the one kept in\n"
    "             the --data folder: a minute later, or at 09:30 of the next trade\n"
    "             day (a weekday but 1 January) once the kept day has closed at\n"
    "             15:00; from 2024-12-31 10:00:00 when none is kept. Without\n"
    "             --start and --data the clock stands at 2026-12-14 09:31:05\n"
    "  --no-update-offer  the update service offers no update until the control\n"
    "             request POST /_control/update?offer=1 turns its offer on\n"
    "  --calc-config  writes the calculation configuration of the terminal's\n"
    "             program folder FOLDER (parameter dictionaries, the funds' sample\n"
    "             list, and config.ini naming the calculation services at --address)\n"
    "             with the update lists and files of the demo's installed version\n"
    "             where missing, and exits, serving nothing; it takes no serving option\n"
    "  --address  the services' address that config.ini names, as the stand-in\n"
    "             prints it (http://127.0.0.1:PORT/)\n";

struct ProgramOptions {
  bool help = false;  // --help: print the usage and serve nothing
  int port = 0;
  bool demo = false;
  std::string universe = "demo";  // --universe: the name of the universe --demo writes (and config.universe its size)
  ServerConfig config;
  std::string authSecret;  // from --settings; empty refuses every logon
  std::string serverList;  // --server-list: where to write the terminal's server list
  std::string updateKey;   // --update-key: where to write the update service's public key
  std::optional<MarketClock> start;  // --start: the quote clock runs from it, not from the kept one
  bool updateOffer = true;           // false with --no-update-offer
  std::string calcConfig;  // --calc-config: the program folder to set up instead of serving
  std::string address;     // --address: the services that --calc-config names
};

// The arguments after the program name. False, with the reason, for an
// unknown option, a missing or bad value, a proxy scheme without account, or
// --demo without --data, --universe without --demo or --calc-config or with an
// unknown name, a --start that is no valid date and time, --calc-config
// without --address or with a serving option, --address without
// --calc-config. --help in an option's place takes no value and ends the
// reading: true. --settings without a readable SignKey is refused.
bool ParseCommandLine(const std::vector<std::string>& arguments, ProgramOptions& options, std::string& error);

}  // namespace Qn::Services
