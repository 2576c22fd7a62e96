#pragma once
// The control library's module object, one for the process (theApp), living
// as long as the library: it counts the library's live objects, which with
// its factories' locks decide whether the library may go (DllCanUnloadNow),
// and at exit frees the resource buffers waiting in the pool. It has no
// application base: the process's one CWinApp is the terminal's.
#include <atomic>

class CQNWebBrowserUApp {
 public:
  constexpr CQNWebBrowserUApp() = default;
  ~CQNWebBrowserUApp() { ExitInstance(); }
  CQNWebBrowserUApp(const CQNWebBrowserUApp&) = delete;
  CQNWebBrowserUApp& operator=(const CQNWebBrowserUApp&) = delete;

  // Frees every waiting resource buffer; 0.
  int ExitInstance();
  int GetObjectCount() const { return m_objects; }

  // Held by each object the library makes, for the object's life.
  class ObjectLock {
   public:
    ObjectLock();
    ~ObjectLock();
    ObjectLock(const ObjectLock&) = delete;
    ObjectLock& operator=(const ObjectLock&) = delete;
  };

 private:
  std::atomic<int> m_objects{0};
};

extern CQNWebBrowserUApp theApp;
