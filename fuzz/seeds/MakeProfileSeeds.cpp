// Writes the seeds of the private-profile target with the system's own
// writer: make_profile_seeds <fuzz/corpus folder>. A seed is the target's
// value choice byte and then the file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"

namespace {

void WriteSeed(const std::filesystem::path& folder, const char* name, const std::string& start, auto write) {
  const std::filesystem::path file = folder / name;
  std::ofstream(file, std::ios::binary) << start;
  write(FromUtf8(file.string()));
  std::ifstream in(file, std::ios::binary);
  const std::string content(std::istreambuf_iterator<char>(in), {});
  std::ofstream(file, std::ios::binary) << '\1' << content;
}

void WriteSettings(const CString& path) {
  WritePrivateProfileString(u"Fund", u"Code", u"000001", path);
  WritePrivateProfileString(u"Fund", u"Name", u"华夏成长", path);
  WritePrivateProfileString(u"Server", u"Addr", u"127.0.0.1", path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_profile_seeds <fuzz/corpus folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "private_profile_fuzz";
  std::filesystem::create_directories(folder);
  WriteSeed(folder, "utf16", "", WriteSettings);
  // A file that starts 8-bit stays 8-bit.
  WriteSeed(folder, "ansi", "; settings\r\n", WriteSettings);
  WriteSeed(folder, "ansi-nav", "[Fund]\nNav=1.0\n\n[Other]\nNav=2\n", [](const CString& path) {
    WritePrivateProfileString(u"Other", u"Note", u"备注", path);
  });
  WriteSeed(folder, "utf16-removed", "", [](const CString& path) {
    WriteSettings(path);
    WritePrivateProfileString(u"Fund", u"Code", nullptr, path);
  });
  return 0;
}
