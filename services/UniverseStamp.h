#pragma once
// A data folder written once and kept between starts of the stand-in: the
// stamp file ".universe" in it names the universe and the generator that
// wrote its files. A start with the same stamp keeps the files (the market
// universe takes a while to write); any other stamp, a changed generator or
// another universe, empties the folder and writes it anew, so that no file of
// the old universe is served with the new; the user's remember-me tokens
// (kAuthTokenFile) and the kept quote clock (kKeptClockFile) belong to no
// universe and stay. A folder without a stamp is written over, as before
// stamps.
#include <optional>
#include <string>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr char kUniverseStampFile[] = ".universe";

// The universes served by name: "demo" (the default) and "market" (kBenchmarkUniverse); none for another name.
std::optional<DemoUniverseSize> UniverseSizeNamed(const std::string& name);

// The generator's version: a hash of the file that holds its code (this
// library, or the program it is linked into), so that any build which
// changed that file counts as a changed generator.
std::string GeneratorVersion();

// Writes the universe unless the folder's stamp equals `stamp`; `written` says
// whether it did. False, with the reason, when a file cannot be written or removed.
bool WriteUniverseOnce(const DemoUniverse& universe, const std::string& stamp, const std::string& dataFolder,
                       bool& written, std::string& error);

}  // namespace Qn::Services
