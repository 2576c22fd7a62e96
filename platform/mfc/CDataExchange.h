#pragma once
// Dialog data exchange: a window's DoDataExchange runs its DDX_ calls with
// a CDataExchange that says which way the data goes. Only the binding of a
// control to its C++ object is built; values are read and written by the
// dialogs themselves.
#include "platform/mfc/CWnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  BOOL m_bSaveAndValidate;  // TRUE: from the controls into the members
  CWnd* m_pDlgWnd;
};

// Subclasses the dialog's control of the id into `control` the first time;
// later exchanges leave a bound object alone. A missing control binds
// nothing, so the object keeps no window.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
