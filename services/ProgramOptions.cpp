/*
 * Reads the arguments in one pass as name and value pairs, then checks which options go together
 * once all are known, so --account may stand before or after --proxy. The small readers each
 * convert one value and answer false when it does not fit, which the loop turns into the error
 * text. The first failure ends the parse, and the options then hold only what was read before it.
 */
#include "services/ProgramOptions.h"

#include <set>

#include "services/KeptClock.h"
#include "services/SettingsFile.h"
#include "services/Text.h"
#include "services/UniverseStamp.h"

namespace Qn::Services {

namespace {

bool ReadPort(const std::string& text, int& port) { return ReadNumber(text, port) && port <= 65535; }

// The proxy is switched on before the name is looked at, so "none" also gives a proxy, one that
// asks for no account.
bool ReadScheme(const std::string& text, ServerConfig& config) {
  config.proxy = true;
  if (text == "none")
    config.proxyAccount.scheme = ProxyAuth::kNone;
  else if (text == "basic")
    config.proxyAccount.scheme = ProxyAuth::kBasic;
  else if (text == "ntlm")
    config.proxyAccount.scheme = ProxyAuth::kNtlm;
  else
    return false;
  return true;
}

bool ReadAccount(const std::string& text, ProxyAccount& account) {
  // The first colon splits, so a password may hold colons: "a:b:c" is user "a" with password
  // "b:c". An empty password passes, an empty user does not.
  const size_t colon = text.find(':');
  if (colon == 0 || colon == std::string::npos)
    return false;
  account.user = text.substr(0, colon);
  account.password = text.substr(colon + 1);
  return true;
}

// The authentication secret of the terminal's settings file; a file without it refuses.
bool ReadSecret(const std::string& file, std::string& secret) {
  const auto value = ReadUnicodeIniValue(file, kAuthSection, kSignKeyName);
  secret = value.value_or("");
  return !secret.empty();
}

// A name listed here without a branch of its own in ParseCommandLine would be read as --settings,
// which takes whatever the chain leaves over.
bool IsValuedOption(const std::string& name) {
  static const std::set<std::string> kValued = {"--port",     "--data",  "--proxy",    "--account",   "--server-list",
                                                "--universe", "--start", "--settings", "--calc-config", "--address",
                                                "--update-key"};
  return kValued.contains(name);
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& arguments, ProgramOptions& options, std::string& error) {
  options = {};
  bool universeGiven = false;
  std::string servingOption;  // one given, for the message that --calc-config refuses it
  for (size_t i = 0; i < arguments.size(); i += 2) {
    const std::string& name = arguments[i];
    if (name == "--help") {
      options.help = true;
      return true;
    }
    if (name != "--universe" && name != "--calc-config" && name != "--address")
      servingOption = name;
    if (name == "--demo" || name == "--no-update-offer") {
      if (name == "--demo")
        options.demo = true;
      else
        options.updateOffer = false;
      // The loop's step of two then lands on the next argument. At i = 0 the unsigned index wraps
      // round and the step brings it to 1.
      --i;  // a flag takes no value
      continue;
    }
    if (!IsValuedOption(name)) {
      error = "unknown option " + name;
      return false;
    }
    if (i + 1 == arguments.size()) {
      error = name + " needs a value";
      return false;
    }
    const std::string& value = arguments[i + 1];
    bool good = true;
    if (name == "--port")
      good = ReadPort(value, options.port);
    else if (name == "--data")
      options.config.dataFolder = value;
    else if (name == "--proxy")
      good = ReadScheme(value, options.config);
    else if (name == "--account")
      good = ReadAccount(value, options.config.proxyAccount);
    else if (name == "--server-list")
      options.serverList = value;
    else if (name == "--update-key")
      options.updateKey = value;
    else if (name == "--universe") {
      options.universe = value;
      // The universe's name has a default, so its text cannot tell whether the option was given.
      universeGiven = true;
      const auto size = UniverseSizeNamed(value);
      good = size.has_value();
      options.config.universe = size.value_or(DemoUniverseSize{});
    } else if (name == "--start") {
      options.start = ParseClockText(value);
      good = options.start.has_value();
    } else if (name == "--calc-config")
      options.calcConfig = value;
    else if (name == "--address")
      options.address = value;
    else
      good = ReadSecret(value, options.authSecret);  // --settings
    if (!good) {
      error = "bad option " + name + " " + value;
      return false;
    }
  }
  if (options.config.proxyAccount.scheme != ProxyAuth::kNone && options.config.proxyAccount.user.empty()) {
    error = "a proxy scheme needs --account";
    return false;
  }
  if (options.demo && options.config.dataFolder.empty()) {
    error = "--demo needs --data";
    return false;
  }
  if (universeGiven && !options.demo && options.calcConfig.empty()) {
    error = "--universe needs --demo or --calc-config";
    return false;
  }
  // Unequal emptiness means exactly one of the two was given.
  if (options.calcConfig.empty() != options.address.empty()) {
    error = "--calc-config and --address go together";
    return false;
  }
  // By now --calc-config has its address, so what is left to refuse is a serving option. With
  // several given, the message names the last: after "--port 0 --start ..." it is --start.
  if (!options.calcConfig.empty() && !servingOption.empty()) {
    error = "--calc-config serves nothing, so it takes no " + servingOption;
    return false;
  }
  return true;
}

}  // namespace Qn::Services
