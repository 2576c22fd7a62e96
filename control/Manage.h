#pragma once
// The module manager of the Control component. The main program's boot
// worker calls Init and Start; the program's exit calls End and UnInit.
//
// Init runs the profile start-up (the saved login, the server list, the
// user's settings, then the user's folders) and starts the data engine. Start runs the data layer's
// start (SecurityInit, then SecurityStart) on a loader thread of its own and
// returns at once: the caller follows the load through DataStatus. When the
// securities are loaded the loader fills the keyboard-search dictionaries.
// End waits for the loader and ends the data layer; UnInit stops the engine.
// Each step runs once: a second call answers as the first did.
#include <atomic>
#include <mutex>
#include <thread>

namespace Qn::Control {

class Manage {
 public:
  static Manage* GetInstance();
  Manage(const Manage&) = delete;
  Manage& operator=(const Manage&) = delete;

  // False when the profile or the engine does not start (logged); the
  // profile's failure shows as UserInfo::kInvalidStartText to the user.
  bool Init();
  // False before a successful Init; true once the loader runs.
  bool Start();
  // True once the loader finished; whether it succeeded is LoadSucceeded.
  bool LoadFinished() const { return m_loadFinished; }
  bool LoadSucceeded() const { return m_loadSucceeded; }
  // Waits for the loader, empties the dictionaries and ends the data layer.
  void End();
  // Stops the data engine after End.
  void UnInit();

 private:
  Manage() = default;
  void Load();

  std::mutex m_lock;  // the steps are called from the boot worker and the main thread
  bool m_inited = false;
  bool m_started = false;
  std::thread m_loader;
  std::atomic<bool> m_loadFinished{false};
  std::atomic<bool> m_loadSucceeded{false};
};

}  // namespace Qn::Control
