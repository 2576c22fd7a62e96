/*
 * Keeps a process-wide table of modules, each with maps from resource ids (or HTML names) to
 * factories, template blocks or bytes. A module handle is not a pointer but the module's index
 * plus one, so it has to come from RegisterResourceModule before anything can be registered under
 * it. Registrations and lookups share one lock. What a lookup returns is a copy, except a dialog
 * template, which is a pointer into the table.
 */
#include "platform/gui/Resource.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/CString.h"

namespace {

struct Module {
  std::string name;
  std::map<UINT, BitmapFactory> bitmaps;
  std::map<UINT, CursorFactory> cursors;
  std::map<UINT, IconFactory> icons;
  std::map<UINT, std::vector<BYTE>> dialogs;
  std::map<CString, std::string> htmls;
};

struct Resources {
  std::mutex lock;
  // Modules are only appended, so a handle goes on naming the same module.
  std::vector<Module> modules;  // handle = index + 1
};

Resources& AllResources() {
  static Resources* resources = new Resources;
  return *resources;
}

// Searches one module, or every module when module is null.
template <class Factory>
const Factory* FindEntry(Resources& r, std::map<UINT, Factory> Module::*kind, HINSTANCE module, UINT id,
                         HINSTANCE* found) {
  // Handle 2 gives first = 1 and last = 2, a single pass; a null handle runs from 0 to the size.
  // The second test in the loop stops a handle that lies beyond the table.
  const size_t first = module ? reinterpret_cast<uintptr_t>(module) - 1 : 0;
  const size_t last = module ? first + 1 : r.modules.size();
  for (size_t i = first; i < last && i < r.modules.size(); ++i) {
    const auto it = (r.modules[i].*kind).find(id);
    if (it != (r.modules[i].*kind).end()) {
      if (found) *found = reinterpret_cast<HINSTANCE>(i + 1);
      return &it->second;
    }
  }
  return nullptr;
}

// The caller must hold the lock. The factory comes back by value, so it can be called after the
// lock is released.
template <class Factory>
Factory FindFactory(Resources& r, std::map<UINT, Factory> Module::*kind, HINSTANCE module, UINT id, HINSTANCE* found) {
  const Factory* entry = FindEntry(r, kind, module, id, found);
  return entry ? *entry : nullptr;
}

template <class Factory>
void Register(std::map<UINT, Factory> Module::*kind, HINSTANCE module, UINT id, Factory factory) {
  Resources& r = AllResources();
  std::lock_guard<std::mutex> guard(r.lock);
  // A null handle wraps to the largest value and fails the range test below, so the registration
  // is dropped without a word. For a known module, a second registration of an id replaces the
  // factory.
  const size_t index = reinterpret_cast<uintptr_t>(module) - 1;
  if (index < r.modules.size()) (r.modules[index].*kind)[id] = std::move(factory);
}

template <class Factory>
HINSTANCE FindModule(std::map<UINT, Factory> Module::*kind, LPCTSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  Resources& r = AllResources();
  std::lock_guard<std::mutex> guard(r.lock);
  HINSTANCE found = nullptr;
  FindFactory(r, kind, nullptr, static_cast<UINT>(reinterpret_cast<uintptr_t>(name)), &found);
  return found;
}

// The one module's factory (none for a null module).
template <class Factory>
Factory FindInModule(std::map<UINT, Factory> Module::*kind, HINSTANCE module, UINT id) {
  // FindEntry takes a null module to mean all modules, so that case has to be answered here.
  if (!module) return nullptr;
  Resources& r = AllResources();
  std::lock_guard<std::mutex> guard(r.lock);
  return FindFactory(r, kind, module, id, nullptr);
}

}  // namespace

HINSTANCE RegisterResourceModule(const char* name) {
  Resources& r = AllResources();
  std::lock_guard<std::mutex> guard(r.lock);
  for (size_t i = 0; i < r.modules.size(); ++i)
    if (r.modules[i].name == name) return reinterpret_cast<HINSTANCE>(i + 1);
  r.modules.push_back({name, {}, {}, {}, {}, {}});
  // The size after the append is the new index plus one: the first module gets 1, which leaves 0
  // to mean no module.
  return reinterpret_cast<HINSTANCE>(r.modules.size());
}

void RegisterBitmapResource(HINSTANCE module, UINT id, BitmapFactory factory) {
  Register(&Module::bitmaps, module, id, factory);
}

void RegisterCursorResource(HINSTANCE module, UINT id, CursorFactory factory) {
  Register(&Module::cursors, module, id, factory);
}

void RegisterIconResource(HINSTANCE module, UINT id, IconFactory factory) {
  Register(&Module::icons, module, id, factory);
}

void RegisterDialogResource(HINSTANCE module, UINT id, std::vector<BYTE> block) {
  Resources& r = AllResources();
  std::lock_guard<std::mutex> guard(r.lock);
  const size_t index = reinterpret_cast<uintptr_t>(module) - 1;
  if (index < r.modules.size()) r.modules[index].dialogs.try_emplace(id, std::move(block));
}

void RegisterHtmlResource(HINSTANCE module, LPCTSTR name, std::string bytes) {
  Resources& r = AllResources();
  std::lock_guard<std::mutex> guard(r.lock);
  const size_t index = reinterpret_cast<uintptr_t>(module) - 1;
  if (index < r.modules.size()) r.modules[index].htmls.try_emplace(CString(name), std::move(bytes));
}

std::string FindHtmlResource(HINSTANCE module, LPCTSTR name) {
  Resources& r = AllResources();
  std::lock_guard<std::mutex> guard(r.lock);
  const size_t index = reinterpret_cast<uintptr_t>(module) - 1;
  // A null module also ends here, since the subtraction wraps; HTML resources are not searched for
  // across modules.
  if (index >= r.modules.size()) return {};
  const auto& htmls = r.modules[index].htmls;
  const auto it = htmls.find(CString(name));
  return it == htmls.end() ? std::string() : it->second;
}

const DLGTEMPLATE* FindDialogResource(HINSTANCE module, LPCTSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  Resources& r = AllResources();
  std::lock_guard<std::mutex> guard(r.lock);
  const std::vector<BYTE>* block =
      FindEntry(r, &Module::dialogs, module, static_cast<UINT>(reinterpret_cast<uintptr_t>(name)), nullptr);
  // The caller gets the stored block itself, not a copy, and must not free it.
  return block ? reinterpret_cast<const DLGTEMPLATE*>(block->data()) : nullptr;
}

HBITMAP LoadBitmap(HINSTANCE module, LPCTSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  BitmapFactory factory;
  {
    // The lock covers only the search. The factory runs after it is released, so it may load or
    // register resources itself; the mutex is not recursive and would deadlock otherwise.
    Resources& r = AllResources();
    std::lock_guard<std::mutex> guard(r.lock);
    factory = FindFactory(r, &Module::bitmaps, module, static_cast<UINT>(reinterpret_cast<uintptr_t>(name)), nullptr);
  }
  return factory ? factory() : nullptr;
}

HINSTANCE FindBitmapModule(LPCTSTR name) { return FindModule(&Module::bitmaps, name); }

HINSTANCE FindCursorModule(LPCTSTR name) { return FindModule(&Module::cursors, name); }

CursorFactory FindCursorFactory(HINSTANCE module, UINT id) { return FindInModule(&Module::cursors, module, id); }

IconFactory FindIconFactory(HINSTANCE module, UINT id) { return FindInModule(&Module::icons, module, id); }
