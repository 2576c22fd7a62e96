#include "platform/gui/Resource.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Module {
  std::string name;
  std::map<UINT, BitmapFactory> bitmaps;
};

struct Resources {
  std::mutex lock;
  std::vector<Module> modules;  // handle = index + 1
};

Resources& All() {
  static Resources* resources = new Resources;
  return *resources;
}

BitmapFactory FindFactory(Resources& r, HINSTANCE module, UINT id, HINSTANCE* found) {
  const size_t first = module ? reinterpret_cast<uintptr_t>(module) - 1 : 0;
  const size_t last = module ? first + 1 : r.modules.size();
  for (size_t i = first; i < last && i < r.modules.size(); ++i) {
    const auto it = r.modules[i].bitmaps.find(id);
    if (it != r.modules[i].bitmaps.end()) {
      if (found) *found = reinterpret_cast<HINSTANCE>(i + 1);
      return it->second;
    }
  }
  return nullptr;
}

}  // namespace

HINSTANCE RegisterResourceModule(const char* name) {
  Resources& r = All();
  std::lock_guard<std::mutex> guard(r.lock);
  for (size_t i = 0; i < r.modules.size(); ++i)
    if (r.modules[i].name == name) return reinterpret_cast<HINSTANCE>(i + 1);
  r.modules.push_back({name, {}});
  return reinterpret_cast<HINSTANCE>(r.modules.size());
}

void RegisterBitmapResource(HINSTANCE module, UINT id, BitmapFactory factory) {
  Resources& r = All();
  std::lock_guard<std::mutex> guard(r.lock);
  const size_t index = reinterpret_cast<uintptr_t>(module) - 1;
  if (index < r.modules.size()) r.modules[index].bitmaps[id] = factory;
}

HBITMAP LoadBitmap(HINSTANCE module, LPCTSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  BitmapFactory factory;
  {
    Resources& r = All();
    std::lock_guard<std::mutex> guard(r.lock);
    factory = FindFactory(r, module, static_cast<UINT>(reinterpret_cast<uintptr_t>(name)), nullptr);
  }
  return factory ? factory() : nullptr;
}

HINSTANCE FindBitmapModule(LPCTSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  Resources& r = All();
  std::lock_guard<std::mutex> guard(r.lock);
  HINSTANCE found = nullptr;
  FindFactory(r, nullptr, static_cast<UINT>(reinterpret_cast<uintptr_t>(name)), &found);
  return found;
}
