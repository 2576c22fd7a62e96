#pragma once
// CDialog: a dialog made from an in-memory template, or from the template
// registered under its resource id (platform/gui/Resource.h), run modally
// (DoModal: the owner is disabled until the dialog ends, its answer is the
// EndDialog value) or modelessly (Create, CreateIndirect). The dialog manager's keys reach it
// through PreTranslateMessage: Enter is the default button (IDOK unless set),
// Escape IDCANCEL; the commands IDOK and IDCANCEL call OnOK and OnCancel.
#include "platform/gui/Dialog.h"
#include "platform/gui/MessageBox.h"
#include "platform/mfc/CWnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  // The template registered under the id, found when the dialog is made.
  explicit CDialog(UINT idTemplate, CWnd* parent = nullptr);
  ~CDialog() override;

  // Modeless from the registered template of the id; FALSE without one.
  virtual BOOL Create(UINT idTemplate, CWnd* parent = nullptr);
  // Modeless: makes the dialog and its controls (shown when the template
  // has WS_VISIBLE); FALSE when no dialog came of it.
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent = nullptr, void* initData = nullptr);
  // The template and parent of the next DoModal; the template must live
  // until DoModal returns.
  BOOL InitModalIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent = nullptr, void* initData = nullptr);
  // The owner is the parent's top-level window, or the main window without
  // a parent. Answers the EndDialog value, or -1 when no template was given
  // or registered or no dialog could be made.
  virtual INT_PTR DoModal();
  // A modal dialog's loop ends with the result; a modeless dialog hides.
  void EndDialog(int result);
  // Binds the controls (UpdateData(FALSE)). TRUE: the manager gives the
  // focus to the first WS_TABSTOP control.
  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* msg) override;
  void SetDefID(UINT id);
  DWORD GetDefID() const;

 protected:
  virtual void OnOK();
  virtual void OnCancel();

  CWnd* m_pParentWnd = nullptr;
  LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
  LPCTSTR m_lpszTemplateName = nullptr;

 private:
  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  BOOL CreateDlgIndirect(LPCDLGTEMPLATE dialogTemplate, HWND owner);

  DECLARE_MESSAGE_MAP()
};
