#pragma once
// The demo's update set: a few harmless files of the program folder that the
// update service offers in a newer version. Each lives in one of the update
// lists; version kDemoInstalledVersion is what a demo program folder holds,
// kDemoOfferedVersion what the service serves. A file's update archive holds
// the new version under the file's own name at its top, as the installer
// unpacks an archive into the folder of the file it replaces.
//
// List files (ours, the updater reads them): byte 0 = 0, the count (int32)
// at 1, four zero bytes, then per file a 268-byte entry as the data-file
// list has it (DataFileListBytes) with the name in CP936. A service list
// gives the size of the file's update archive, an installed list the
// installed file's size.
#include <cstdint>
#include <string>
#include <vector>

namespace Qn::Services {

// The update lists in the order the updater fetches them.
inline constexpr int32_t kUpdateListNumbers[] = {20021, 20022, 20024};
inline constexpr int32_t kDemoInstalledVersion = 1;
inline constexpr int32_t kDemoOfferedVersion = 2;

struct DemoUpdateFile {
  int32_t list = 0;       // the update list that names it
  int32_t id = 0;
  std::string name;       // UTF-8, relative to the program folder, "\" between folders
  std::string installed;  // the bytes of the installed version
  std::string offered;    // the bytes of the offered version
};

// The files, in list order.
const std::vector<DemoUpdateFile>& DemoUpdateFiles();
enum class DemoEntryName {
  kOwn,       // the file's own name
  kClimbing,  // "..\" and "x" up to the length of its own name: an entry that leaves its folder
};

// The update archive of a file.
std::string DemoUpdateArchive(const DemoUpdateFile& file, DemoEntryName entry = DemoEntryName::kOwn);
// The list as the service publishes it, naming `version` for each file (the
// installed version offers nothing); a list without files (or a number that
// is no list) is 9 bytes with the count 0.
std::string DemoServiceList(int32_t list, int32_t version = kDemoOfferedVersion);
// The list as a demo program folder holds it ("<list>.dat").
std::string DemoInstalledList(int32_t list);
// Writes the installed lists and the installed version of each file into the
// program folder where they are missing (an installed update stays). False
// with the reason when a file cannot be written.
bool SeedDemoUpdateFiles(const std::string& programFolder, std::string& error);

}  // namespace Qn::Services
