#pragma once
// The formula editor "公式编辑器": a modal, sizable dialog around an
// ExpressionEditWnd, in which the user composes the formula that combines a
// screening's conditions from a palette instead of typing it. Show loads a
// formula's items into the editor and gives the edited text back on OK.
// Dialog 4004 is a template built in memory (9-point "宋体", 422 x 271
// dialog units): OK "确定", Cancel "取消" and the check box 4005 "显示帮助",
// which is hidden, as there is no help to show.
#include <memory>

#include "platform/gui/DialogTemplate.h"
#include "platform/mfc/CDialog.h"

class ExpressionEditWnd;

class ExprEditDialog : public CDialog {
  DECLARE_DYNAMIC(ExprEditDialog)

 public:
  static constexpr UINT kDialogId = 4004;
  static constexpr int kShowHelpId = 4005;
  static constexpr int kEditorId = 4097;

  // Runs the editor on formula over conditions "#1" to "#conditionCount".
  // True, with formula replaced by the edited text, when the user confirms;
  // false, with formula as it was, otherwise.
  static bool Show(CString& formula, int conditionCount);

  // The dialog on template 4004 with an empty editor (no conditions).
  explicit ExprEditDialog(CWnd* parent = nullptr);
  ~ExprEditDialog() override;

  ExpressionEditWnd& Editor() const { return *m_editor; }

  // Dialog 4004 as a template.
  static DialogTemplateBuilder Template();

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnInitDialog() override;
  // Moves the show-help flag into the check box, or back when save is set.
  void DoDataExchange(bool save);
  void OnSize(UINT type, int cx, int cy);
  void OnShowHelp();
  // The editor fills the dialog above a row of the check box and the buttons;
  // the help area would take 88 pixels more.
  void _Layout();

  BOOL m_showHelp = FALSE;

 private:
  std::unique_ptr<ExpressionEditWnd> m_editor;
  DialogTemplateBuilder m_template;  // lives as long as the dialog may run

  DECLARE_MESSAGE_MAP()
};
