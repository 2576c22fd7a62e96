/*
 * Builds the demo's update files, the archives and lists that offer them, and the starting state
 * of a program folder, all from one table. The service list and the installed list share one
 * encoder and differ just in the version and size they give an entry, so ids and names agree
 * between them. Seeding writes the table's installed bytes together with the lists that describe
 * them.
 */
#include "services/DemoUpdateSet.h"

#include <algorithm>
#include <filesystem>

#include "services/DataFileList.h"
#include "services/DataFileRecords.h"
#include "services/FileStore.h"
#include "services/ZipArchive.h"

namespace Qn::Services {

namespace {

// The file-name part of a name with "\" between folders.
std::string FileNameOf(const std::string& name) { return name.substr(name.rfind('\\') + 1); }

// The entries of one list's files with the version and size each gives.
template <class EntryOf>
std::string ListOf(int32_t list, EntryOf entryOf) {
  std::vector<DataFileEntry> entries;
  for (const DemoUpdateFile& file : DemoUpdateFiles())
    if (file.list == list)
      entries.push_back(entryOf(file));
  return DataFileListBytes(entries);
}

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<DemoUpdateFile>& DemoUpdateFiles() {
  // Texts as a Chinese system keeps them: CP936 with CRLF line ends.
  static const std::vector<DemoUpdateFile> kFiles = {
      {20021, 101, "Help\\使用说明.txt", ToCp936("青禾基金理财终端 使用说明\r\n第 1 版\r\n"),
       ToCp936("青禾基金理财终端 使用说明\r\n第 2 版：新增在线升级的说明。\r\n"
               "启动时程序检查更新，下载后安装并备份被替换的文件。\r\n")},
      {20022, 201, "Help\\版本说明.txt", ToCp936("版本说明\r\n1. 首个演示版本。\r\n"),
       ToCp936("版本说明\r\n2. 演示在线升级。\r\n1. 首个演示版本。\r\n")},
  };
  return kFiles;
}

std::string DemoUpdateArchive(const DemoUpdateFile& file, DemoEntryName entry) {
  std::string name = ToCp936(FileNameOf(file.name));
  // The climbing name has the byte count of the CP936 name: a 12-byte name becomes the three bytes
  // of the climb and nine x.
  if (entry == DemoEntryName::kClimbing)
    name = "..\\" + std::string(name.size() - 3, 'x');
  return ZipOneFile(name, file.offered);
}

std::string DemoServiceList(int32_t list, int32_t version) {
  return ListOf(list, [version](const DemoUpdateFile& file) {
    // The size is that of the offered version's archive even when the version passed in is the
    // installed one.
    return DataFileEntry{file.id, ToCp936(file.name), version,
                         static_cast<int32_t>(DemoUpdateArchive(file).size())};
  });
}

std::string DemoInstalledList(int32_t list) {
  return ListOf(list, [](const DemoUpdateFile& file) {
    return DataFileEntry{file.id, ToCp936(file.name), kDemoInstalledVersion,
                         static_cast<int32_t>(file.installed.size())};
  });
}

bool SeedDemoUpdateFiles(const std::string& programFolder, std::string& error) {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, std::string>> files;
  for (const int32_t list : kUpdateListNumbers)
    files.emplace_back(std::to_string(list) + ".dat", DemoInstalledList(list));
  for (const DemoUpdateFile& file : DemoUpdateFiles()) {
    std::string name = file.name;
    std::replace(name.begin(), name.end(), '\\', '/');
    files.emplace_back(name, file.installed);
  }
  for (const auto& [name, content] : files) {
    const fs::path path = fs::path(programFolder) / name;
    std::error_code ignored;
    // Whatever exists is left alone, list or file, so a repeated run fills gaps and does not undo
    // an update.
    if (fs::exists(path, ignored))
      continue;
    fs::create_directories(path.parent_path(), ignored);
    if (!WriteWholeFile(path, content)) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace Qn::Services
