#pragma once
// The framework's own state: the objects attached to handles (for the
// process) and, for each thread, the temporary objects made for unknown
// handles, the message being handled and the window being created.
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/gui/MessageQueue.h"

class CWnd;
class CDC;
class CGdiObject;
class CWinThread;

struct AfxPermanentMaps {
  std::mutex lock;
  std::unordered_map<HWND, CWnd*> windows;
  std::unordered_map<HDC, CDC*> dcs;
  std::unordered_map<HGDIOBJ, CGdiObject*> objects;
};

AfxPermanentMaps& AfxGetPermanentMaps();

struct AfxThreadState {
  std::unordered_map<HWND, std::unique_ptr<CWnd>> tempWindows;
  std::unordered_map<HDC, std::unique_ptr<CDC>> tempDCs;
  std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> tempObjects;
  MSG currentMessage{};
  CWnd* windowInit = nullptr;
  CWinThread* thread = nullptr;

  // Frees the temporary objects; they only borrow their handles.
  void DeleteTemps();
  ~AfxThreadState();
};

AfxThreadState& AfxGetThreadState();

// Records that object owns the handle.
template <class Key, class Object>
void AfxSetPermanent(std::unordered_map<Key, Object*>& map, Key key, Object* object) {
  std::lock_guard<std::mutex> guard(AfxGetPermanentMaps().lock);
  map[key] = object;
}

// Forgets the handle, if object is the one recorded for it.
template <class Key, class Object>
void AfxErasePermanent(std::unordered_map<Key, Object*>& map, Key key, const Object* object) {
  std::lock_guard<std::mutex> guard(AfxGetPermanentMaps().lock);
  const auto it = map.find(key);
  if (it != map.end() && it->second == object) map.erase(it);
}

// Looks a handle up in a permanent map.
template <class Key, class Object>
Object* AfxFindPermanent(std::unordered_map<Key, Object*>& map, Key key) {
  std::lock_guard<std::mutex> guard(AfxGetPermanentMaps().lock);
  const auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}
