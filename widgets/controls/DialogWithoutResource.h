#pragma once
// The base of the dialogs that have no resource: the dialog template is
// built in memory at each creation from the fields below (no controls in
// it), and a derived class makes its controls in _CreateControls with pixel
// rectangles; every control then gets the dialog's font. One object runs
// either modally (DoModal/ShowModal: made and destroyed on each run, centred
// on its parent) or modelessly (ShowModaless: made once, hidden by Cancel
// and the close box, shown again by the next call).
#include <vector>

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CGdiObject.h"

class DialogWithoutResource : public CDialog {
  DECLARE_DYNAMIC(DialogWithoutResource)

 public:
  // WS_POPUP, WS_CAPTION, WS_SYSMENU, DS_SETFONT, DS_MODALFRAME.
  static constexpr DWORD kDefaultStyle = 0x80C800C0;

  // With autoDelete the object deletes itself once its window is destroyed,
  // so it must be made with new and never deleted by its creator.
  explicit DialogWithoutResource(CWnd* parent = nullptr, bool autoDelete = false);
  ~DialogWithoutResource() override;

  // The rectangle's size is the dialog size (a client size with clientSize);
  // its position and the centre flag do not matter: the dialog is centred
  // on its parent. IDOK, IDCANCEL or -1.
  int ShowModal(CWnd* parent, const CString& caption, CRect& rect, bool centre, bool clientSize);
  // Shows the dialog at the rectangle (screen coordinates), made at the
  // first call and moved and shown again by the later ones.
  void ShowModaless(CWnd* parent, const CString& caption, CRect& rect, bool centre, bool clientSize);
  INT_PTR DoModal() override;

  void SetCaption(const CString& caption);
  const CString& GetCaption() const { return m_caption; }
  // The parent stored by the constructor or the last show call.
  CWnd* GetParent() const { return m_parent; }
  // Resizes a visible dialog at once, keeping its top-left corner.
  void SetDialogSize(CSize size, bool clientSize);
  bool IsSizeable() const;
  void SetSizeable(bool sizeable);
  // The template style of the next creation: (style | add) & ~remove.
  DWORD ModfyDialogStyle(DWORD remove, DWORD add);
  // A font with a GDI font is used (not owned; the caller keeps it alive);
  // otherwise the default font is made again. Every control gets it.
  void SetDialogFont(CFont* font);

  // Writes the dialog size; answers whether it is a client size.
  virtual bool GetDialogSize(CSize& size);

 protected:
  // Setting cancel refuses the OK or Cancel about to be carried out.
  virtual void _BeforeOnOK(bool& cancel);
  virtual void _BeforeOnCancel(bool& cancel);
  virtual void _CreateControls() {}
  // Called on WM_DESTROY before the default processing.
  virtual void _DestroyControls() {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Makes the default font ("宋体", height -12), owned.
  void _CreateFont();
  void _SetControlsFont();
  // Builds the template and creates the modeless window: the CreateIndirect
  // result, or -1 when the template could not be had.
  int _DoModaless();

  CWnd* m_parent;
  CString m_caption;
  CFont* m_font = nullptr;
  DWORD m_style = kDefaultStyle;
  DWORD m_exStyle = WS_EX_DLGMODALFRAME;
  WORD m_itemCount = 0;
  short m_x = 0;
  short m_y = 0;
  short m_cx = 0;
  short m_cy = 0;
  CSize m_dialogSize{240, 160};
  bool m_clientSize = false;
  bool m_modaless = false;
  bool m_ownsFont = false;
  bool m_autoDelete;

 private:
  // The template of the fields; false (after telling the user) when the
  // memory could not be had.
  bool BuildTemplate(std::vector<BYTE>& block);
  // The rectangle grown to a window rectangle when the size is a client size.
  CRect WindowRectFor(CRect rect, bool clientSize) const;
};
