#include "platform/base/DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "platform/base/TextConvert.h"

namespace {

std::mutex& HookLock() {
  static std::mutex lock;
  return lock;
}

DebugOutputHook& Hook() {
  static DebugOutputHook hook;
  return hook;
}

}  // namespace

void OutputDebugString(LPCTSTR text) {
  const CString line(text ? text : u"");
  DebugOutputHook hook;
  {
    const std::lock_guard hold(HookLock());
    hook = Hook();
  }
  if (hook) {
    hook(line);
    return;
  }
  if (std::getenv("QN_DEBUG_OUTPUT"))
    std::fputs(ToUtf8(line.GetString()).c_str(), stderr);
}

DebugOutputHook SetDebugOutputHook(DebugOutputHook hook) {
  const std::lock_guard hold(HookLock());
  return std::exchange(Hook(), std::move(hook));
}
