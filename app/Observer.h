#pragma once
// How a long piece of work (a download, an update job) reports to the window
// that shows it and learns that the user cancelled.
#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"

namespace Qn::App {

class IObserver {
 public:
  virtual ~IObserver() = default;
  virtual void SetRange(int minimum, int maximum) = 0;
  // `position` -1 leaves the progress where it is.
  virtual void SetStatus(const CString& text, const CString& second, int position) = 0;
  // Block and unblock the cancel control; both answer whether the work may go on.
  virtual bool DisableCancel() = 0;
  virtual bool EnableCancel() = 0;
  // Set on the user-interface thread, read by the worker without a lock: a
  // late read delays the stop by one block or one attempt.
  virtual bool IsCancelled() = 0;
  // The owner of the work's message boxes.
  virtual HWND GetOwnerWindow() = 0;
};

// The work's side: the observer attached to it, if any.
class IObservable {
 public:
  void Attach(IObserver* observer) { m_observer = observer; }
  IObserver* GetObserver() const { return m_observer; }

 protected:
  bool IsCancelled() const { return m_observer && m_observer->IsCancelled(); }
  HWND OwnerWindow() const { return m_observer ? m_observer->GetOwnerWindow() : nullptr; }

 private:
  IObserver* m_observer = nullptr;
};

}  // namespace Qn::App
