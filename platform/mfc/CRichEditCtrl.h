#pragma once
// CRichEditCtrl: a multi-line text field of the "RichEdit20W" class, which
// here is the edit control under another name: plain text, no formatting.
#include "platform/mfc/CEdit.h"

class CRichEditCtrl : public CEdit {
  DECLARE_DYNAMIC(CRichEditCtrl)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
};
