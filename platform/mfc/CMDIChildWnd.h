#pragma once
// CMDIChildWnd: a child frame inside an MDI frame's client. Creating it
// activates it; destroying it lets the client activate the next child.
#include "platform/mfc/CWnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CWnd {
  DECLARE_DYNAMIC(CMDIChildWnd)

 public:
  CMDIChildWnd() = default;

  // A child of the frame's MDI client, activated; FALSE without a client.
  BOOL Create(LPCTSTR title, CMDIFrameWnd* frame);
  void MDIActivate() const;
  void MDIDestroy();
  CMDIFrameWnd* GetMDIFrame() const { return m_frame; }

 protected:
  // The activation change: `active` TRUE when this child gains it.
  virtual void OnMDIActivate(BOOL active, CWnd* activated, CWnd* deactivated);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CMDIFrameWnd* m_frame = nullptr;
};
