/*
 * Answers two requests: the icon index for a file's type, and starting an executable file. An icon
 * request picks one of two process-wide image lists under a lock, asks the backend for the type's
 * pixels and adds them only when that list does not know the type yet. A start request checks
 * verb, file and permission in turn, then hands over to a replaceable starter, or to
 * StartDetachedProcess when none is set.
 */
#include "platform/gui/Shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/PathConvert.h"
#include "platform/base/ProcessStart.h"
#include "platform/gui/ProcessHook.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/controls/ImageList.h"
#include "platform/gui/gdi/Gdi.h"

namespace {

ProcessHook<ProcessStarter>& Starter() {
  // Never destroyed: a start may come from static destruction.
  static auto* slot = new ProcessHook<ProcessStarter>;
  return *slot;
}

// The code travels in the handle's bits and is no real handle; callers compare it as a number.
HINSTANCE Result(INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

// A window with a blue caption bar: the icon of any file where no theme tells more.
std::vector<uint32_t> GenericProgramIcon(int size) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0xFFFFFF);
  // For size 32 the window covers pixels 4 to 27 and its caption ends above row 10.
  const int from = size / 8, to = size - size / 8, caption = from + size / 5;
  for (int y = from; y < to; ++y)
    for (int x = from; x < to; ++x) {
      const bool edge = x == from || y == from || x == to - 1 || y == to - 1;
      pixels[static_cast<size_t>(y) * size + x] = edge ? 0x404040 : y < caption ? 0x2A5DB0 : 0xF0F0F0;
    }
  return pixels;
}

// One system image list of a size and the index of each type's icon in it.
struct SystemImages {
  int size;
  HIMAGELIST list = nullptr;
  std::map<std::string, int> indexes;
};

// When the add fails nothing is remembered, so the next request for the type tries again;
// meanwhile the answer is 0.
int IconIndex(SystemImages& images, const CString& path) {
  std::optional<FileTypeIcon> icon = GetBackend().IconOfFileType(path, images.size);
  if (!icon) icon = FileTypeIcon{std::string(), GenericProgramIcon(images.size)};
  if (auto known = images.indexes.find(icon->type); known != images.indexes.end()) return known->second;
  HBITMAP bitmap = CreateBitmap(images.size, images.size, 1, 32, icon->pixels.data());
  const int index = ImageList_Add(images.list, bitmap, nullptr);
  DeleteObject(bitmap);
  if (index >= 0) images.indexes.emplace(icon->type, index);
  return std::max(index, 0);
}

}  // namespace

DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD, SHFILEINFOW* info, UINT, UINT flags) {
  if (!(flags & SHGFI_SYSICONINDEX)) return 0;
  // Never destroyed: list views of any lifetime show them.
  static std::mutex lock;
  static auto* images = new SystemImages[2]{{32}, {16}};
  // Held through the lookup as well, so two threads cannot add the same type twice.
  const std::lock_guard guard(lock);
  SystemImages& chosen = images[(flags & SHGFI_SMALLICON) ? 1 : 0];
  if (!chosen.list) chosen.list = ImageList_Create(chosen.size, chosen.size, ILC_COLOR32, 8, 8);
  const int index = IconIndex(chosen, CString(path ? path : u""));
  if (info) info->iIcon = index;
  return reinterpret_cast<DWORD_PTR>(chosen.list);
}

ProcessStarter SetProcessStarter(ProcessStarter starter) { return Starter().Set(std::move(starter)); }

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR, int) {
  if (verb && CString(verb) != u"open")
    return Result(SE_ERR_NOASSOC);
  if (!file || !*file)
    return Result(SE_ERR_FNF);
  const std::string path = ToLinuxPath(file);
  struct stat status {};
  // stat follows symbolic links, so a link is judged by its target and a dangling one counts as
  // missing.
  if (stat(path.c_str(), &status) != 0)
    return Result(SE_ERR_FNF);
  if (!S_ISREG(status.st_mode) || access(path.c_str(), X_OK) != 0)
    return Result(SE_ERR_ACCESSDENIED);
  std::vector<CString> arguments;
  if (parameters && *parameters)
    arguments.emplace_back(parameters);
  const ProcessStarter starter = Starter().Get();
  // The starter gets the name as the caller wrote it; the converted path serves only the checks.
  const int error = starter ? starter(CString(file), arguments) : StartDetachedProcess(CString(file), arguments);
  return Result(error == 0 ? 42 : SE_ERR_OOM);
}
