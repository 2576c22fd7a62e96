#include "platform/gui/Shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/PathConvert.h"
#include "platform/base/ProcessStart.h"
#include "platform/gui/ProcessHook.h"

namespace {

ProcessHook<ProcessStarter>& Starter() {
  // Never destroyed: a start may come from static destruction.
  static auto* slot = new ProcessHook<ProcessStarter>;
  return *slot;
}

HINSTANCE Result(INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

}  // namespace

ProcessStarter SetProcessStarter(ProcessStarter starter) { return Starter().Set(std::move(starter)); }

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR, int) {
  if (verb && CString(verb) != u"open")
    return Result(SE_ERR_NOASSOC);
  if (!file || !*file)
    return Result(SE_ERR_FNF);
  const std::string path = ToLinuxPath(file);
  struct stat status {};
  if (stat(path.c_str(), &status) != 0)
    return Result(SE_ERR_FNF);
  if (!S_ISREG(status.st_mode) || access(path.c_str(), X_OK) != 0)
    return Result(SE_ERR_ACCESSDENIED);
  std::vector<CString> arguments;
  if (parameters && *parameters)
    arguments.emplace_back(parameters);
  const ProcessStarter starter = Starter().Get();
  const int error = starter ? starter(CString(file), arguments) : StartDetachedProcess(CString(file), arguments);
  return Result(error == 0 ? 42 : SE_ERR_OOM);
}
