#pragma once
// The template tip: when the export or screening window opens, a modal
// dialog shows a picture of what a ready-made template produces, with a
// button that runs it, a close button and the check box "没有新内容不再提示".
// config.ini [Tip] Report / Filter remembers the box: while it is 1 the tip
// is not shown unless forced. The dialog (4000) is a template built in
// memory: no caption, 338 x 182 dialog units in 8-point "MS Shell Dlg", the
// buttons IDOK "体验" and IDCANCEL "关闭" and the check box 4003. A loaded
// picture sizes the window: its width, and its height with a 37-pixel strip
// below for the controls.
#include <vector>

#include "platform/mfc/CDialog.h"

class DlgTip : public CDialog {
  DECLARE_DYNAMIC(DlgTip)

 public:
  enum ReportType : int { kReportTemplate = 0, kFilterTemplate = 1 };
  static constexpr UINT kDialogId = 4000;
  static constexpr int kDontShowAgainId = 4003;
  static constexpr int kControlStrip = 37;  // pixels below the picture

  // Shows the tip of the kind unless its [Tip] key says not to (force shows
  // it anyway) and writes the box's state back to the key. The path of the
  // template to run when the user chose to, else an empty string. Another
  // type shows the dialog without picture or caption, runs nothing and
  // writes nothing.
  static CString Show(ReportType type, bool force, CWnd* parent);

  // Dialog 4000 with the Fund folder's "xg.bmp" and the caption "确定".
  explicit DlgTip(CWnd* parent);
  // No template: DoModal makes nothing.
  explicit DlgTip(const CString& bitmapPath);
  ~DlgTip() override;

  // Dialog 4000 as a template.
  static std::vector<BYTE> Template();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  // The controls in a strip along the client area's bottom.
  void _Layout();

  HBITMAP m_bitmap = nullptr;  // owned
  int m_dontShowAgain = 0;
  CString m_bitmapPath;
  CString m_okCaption;

 private:
  void ReadDontShowAgain();

  std::vector<BYTE> m_template;  // lives as long as the dialog may run

  DECLARE_MESSAGE_MAP()
};
