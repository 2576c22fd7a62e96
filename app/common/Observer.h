#pragma once
// How a long piece of work (a download, an update job) reports to the window
// that shows it and learns that the user cancelled.
#include <atomic>
#include <utility>

#include "platform/base/CString.h"
#include "platform/base/HResult.h"
#include "platform/gui/WinDef.h"

namespace Qn::Updater {
class UpdateLists;
}

namespace Qn::App {

class CFileDownloader;

// The window's side. The base does nothing and never cancels by itself.
class IObserver {
 public:
  virtual ~IObserver() = default;
  virtual void SetRange(int /*minimum*/, int /*maximum*/) {}
  // `position` -1 leaves the progress where it is.
  virtual void SetStatus(const CString& /*text*/, const CString& /*second*/, int /*position*/) {}
  // Block the cancel control before a step that must not be interrupted
  // (`force` blocks it even after a cancel) and unblock it after; both answer
  // whether the work may go on.
  virtual bool DisableCancel(bool /*force*/) { return !IsCancelled(); }
  virtual bool EnableCancel() { return !IsCancelled(); }
  virtual bool IsCancelled() { return m_cancelled.load(std::memory_order_relaxed); }
  // The owner of the work's message boxes.
  virtual HWND GetOwnerWindow() { return nullptr; }

  // Set on the user-interface thread, read by the worker: a late read delays
  // the stop by one block or one attempt.
  void SetCancelled(bool cancelled) { m_cancelled.store(cancelled, std::memory_order_relaxed); }

 private:
  std::atomic<bool> m_cancelled{false};
};

// The work's side: the observer attached to it, if any, the last error text,
// and the jobs the updater's worker thread runs (each worker overrides its
// own; the others do nothing). The parameter only tells the bases apart.
template <class T>
class IObservable {
 public:
  virtual ~IObservable() = default;

  virtual void Attach(IObserver* observer) { m_observer = observer; }
  // Clears the attached observer only when it is this one; answers the argument.
  virtual IObserver* Detach(IObserver* observer) {
    if (observer && observer == m_observer)
      m_observer = nullptr;
    return observer;
  }
  virtual HRESULT Download(Updater::UpdateLists* /*lists*/, CFileDownloader* /*downloader*/) { return S_OK; }
  virtual HRESULT Execute(Updater::UpdateLists* /*lists*/) { return S_OK; }
  virtual HRESULT Update(CFileDownloader* /*downloader*/) { return S_OK; }

  template <class... Args>
  void SetErrorText(const char16_t* format, const Args&... args) {
    m_errorText = format && *format ? FormatString(format, args...) : CString();
  }
  const CString& GetErrorText() const { return m_errorText; }
  IObserver* GetObserver() const { return m_observer; }

 protected:
  bool IsCancelled() const { return m_observer && m_observer->IsCancelled(); }
  HWND OwnerWindow() const { return m_observer ? m_observer->GetOwnerWindow() : nullptr; }

 private:
  IObserver* m_observer = nullptr;
  CString m_errorText;
};

}  // namespace Qn::App
