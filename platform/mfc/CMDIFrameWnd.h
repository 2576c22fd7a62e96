#pragma once
// CMDIFrameWnd: the top-level frame of a multiple-document interface, whose
// client area is an "MDIClient" window that holds the child frames
// (CMDIChildWnd). RecalcLayout gives the client what the frame's bars leave
// of the client area; a derived frame places its bars by overriding it.
// Closing asks OnCloseQuery first; when the frame is the thread's main
// window its destruction ends the thread's message loop.
#include "platform/mfc/CWnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CMDIFrameWnd)

 public:
  CMDIFrameWnd() = default;

  // A top-level frame with its MDI client; FALSE when either cannot be made.
  BOOL Create(LPCTSTR title, DWORD style = WS_OVERLAPPEDWINDOW, const RECT& rect = RECT{0, 0, 800, 600});

  // The active child frame; null when there is none.
  CMDIChildWnd* MDIGetActive() const;
  void MDIActivate(CWnd* child) const;
  void MDIDestroy(CWnd* child) const;

  HWND m_hWndMDIClient = nullptr;

 protected:
  // Places the MDI client over the client area; a frame with bars gives it what they leave.
  virtual void RecalcLayout();
  // FALSE keeps the frame open; the base agrees.
  virtual BOOL OnCloseQuery();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
