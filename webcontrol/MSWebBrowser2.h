#pragma once
// The browser window of the control (child id 2): a plain child window with
// the platform's web engine laid over it, which it owns.
#include <memory>

#include "platform/gui/WebEngine.h"
#include "platform/mfc/CWnd.h"

class MSWebBrowser2 : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  WebEngine& Engine() const { return *m_engine; }
  // The browser has a document once a page was loaded or text shown.
  bool HasDocument() const { return m_engine && !m_engine->Url().IsEmpty(); }

 private:
  std::unique_ptr<WebEngine> m_engine;
};
