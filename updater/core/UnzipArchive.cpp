/*
 * Unpacks a zip archive with minizip, walking its entries in stored order. For each one
 * UnzipArchive normalises and checks the name, asks `wanted`, and then makes a folder or has
 * ExtractCurrent write the file and SetTimes date it. The minizip handle carries the current
 * position, so the helper works on whichever entry the loop has reached. The first failure ends
 * the walk.
 */
#include "updater/core/UnzipArchive.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/common/DataFileList.h"
#include "platform/base/FileReplace.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "updater/core/InstallFiles.h"

namespace Qn::Updater {

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxName = 259;
constexpr unsigned kChunk = 2048;
constexpr uLong kDosDirectory = 0x10;

using Archive = std::unique_ptr<void, decltype(&unzClose)>;

// The entry's DOS date and time, taken as local time.
void SetTimes(const std::string& path, const tm_unz& date) {
  std::tm local{};
  // minizip gives the full year, while std::tm counts from 1900: 2024 becomes 124. Months count
  // from 0 in both.
  local.tm_year = static_cast<int>(date.tm_year) - 1900;
  local.tm_mon = static_cast<int>(date.tm_mon);
  local.tm_mday = static_cast<int>(date.tm_mday);
  local.tm_hour = static_cast<int>(date.tm_hour);
  local.tm_min = static_cast<int>(date.tm_min);
  local.tm_sec = static_cast<int>(date.tm_sec);
  // A negative value lets mktime work out whether daylight saving time applied on that date.
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  if (when == -1)
    return;
  // The access time is left alone; only the modification time is set.
  const timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

bool ExtractCurrent(unzFile archive, const std::string& target) {
  std::error_code error;
  fs::create_directories(fs::path(target).parent_path(), error);
  // A replaced program stays a program.
  struct stat old {};
  ReplacementFile file(target, stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0666);
  if (!file.IsOpen() || unzOpenCurrentFile(archive) != UNZ_OK)
    return false;
  std::vector<char> chunk(kChunk);
  int read = 0;
  bool written = true;
  while (written && (read = unzReadCurrentFile(archive, chunk.data(), kChunk)) > 0)
    written = file.Write(chunk.data(), static_cast<size_t>(read));
  // Closing is also where minizip reports a wrong checksum, once the entry has been read to its
  // end. It therefore has to come before Commit, or damaged data would replace the old file. A
  // negative `read` is a decompression error and fails the test below as well.
  const bool closed = unzCloseCurrentFile(archive) == UNZ_OK;
  return written && read == 0 && closed && file.Commit();
}

}  // namespace

bool UnzipArchive(const CString& archivePath, const CString& folder,
                  const std::function<bool(const CString& name)>& wanted) {
  const Archive archive(unzOpen64(ToLinuxPath(archivePath.View()).c_str()), unzClose);
  const fs::path destination = ToLinuxPath(folder.View());
  std::error_code error;
  // create_directories also returns false when the folder already exists, so is_directory settles
  // whether that was a failure.
  if (!archive || (!fs::create_directories(destination, error) && !fs::is_directory(destination, error)))
    return false;
  int step = unzGoToFirstFile(archive.get());
  if (step != UNZ_OK)
    return false;
  for (; step == UNZ_OK; step = unzGoToNextFile(archive.get())) {
    unz_file_info info{};
    char stored[kMaxName + 1] = {};  // the last zero stays: a longer name is refused
    if (unzGetCurrentFileInfo(archive.get(), &info, stored, kMaxName, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename > kMaxName)
      return false;
    // Brought to one form before the check: "bin/" becomes "bin\", is recognised as a folder and
    // is checked as "bin".
    CString name = FromAnsi(stored);
    name.Replace(u"/", u"\\");
    const bool isFolder = (info.external_fa & kDosDirectory) != 0 || name.Right(1) == u"\\";
    if (isFolder)
      name = name.Left(name.GetLength() - (name.Right(1) == u"\\" ? 1 : 0));
    // Checked before `wanted` is asked, so an unsafe name fails the archive even if that entry
    // would have been skipped.
    if (!App::IsSafeRelativeName(name))
      return false;
    if (wanted && !wanted(name))
      continue;
    CString relative = name;
    relative.Replace(u"\\", u"/");
    const std::string target = (destination / ToUtf8(relative.View())).string();
    if (isFolder) {
      if (!fs::create_directories(target, error) && !fs::is_directory(target, error))
        return false;
      FileOperationDone();
      continue;
    }
    if (!ExtractCurrent(archive.get(), target))
      return false;
    // Dated only after the finished file is in place, since writing it sets a new time.
    SetTimes(target, info.tmu_date);
    FileOperationDone();
  }
  // Any other code means that the directory could not be read to its end.
  return step == UNZ_END_OF_LIST_OF_FILE;
}

}  // namespace Qn::Updater
