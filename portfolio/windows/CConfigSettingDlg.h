#pragma once
// What the auto-refresh and interest display dialogs share: settings of the
// login session's current account shown as a mode of two radio buttons (the
// first stores 0, the second 1) and numbers in edits with spin controls. The
// first number belongs to the second radio button and is disabled while the
// first one is ticked. The settings are read when the dialog opens and on
// "重置", shown as their fallbacks by "恢复默认", and written only by "确定",
// one after the other, so a refused later number leaves the earlier settings
// stored. Without a current account the fallbacks are shown and every write
// fails.
#include <vector>

#include "platform/gui/DialogTemplate.h"
#include "platform/mfc/CDialog.h"
#include "portfolio/ledger/db/CConfigTab.h"

namespace Qn::AM::UI::DLG {

class CConfigSettingDlg : public CDialog {
 public:
  static constexpr UINT kResetId = 22103;
  static constexpr UINT kDefaultsId = 1114;

  struct NumberField {
    UINT editId;
    UINT spinId;
    GL::IntSetting setting;  // its least and most are the spin control's range
  };
  struct Fields {
    UINT offRadioId;  // stores 0
    UINT onRadioId;   // stores 1
    GL::IntSetting mode;
    std::vector<NumberField> numbers;
  };

  // The row of buttons "确定", "重置", "恢复默认" and "取消" of their
  // templates, from (x, y), each `width` wide and `step` after the one before.
  static void AddButtonRow(DialogTemplateBuilder& builder, short x, short y, short width, short step);

  BOOL OnInitDialog() override;

 protected:
  CConfigSettingDlg(UINT idTemplate, Fields fields, CWnd* parent);

  // Writes the mode, then each number: a number out of its range or a failed
  // write shows "参数设置错误！" and the dialog still ends with IDOK; a text
  // that is not digits only shows "输入的数据格式不正确." and keeps the
  // dialog open with the focus on that edit.
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  struct Controls {
    HWND off;
    HWND on;
    std::vector<HWND> edits;
    std::vector<HWND> spins;
  };
  // All of them, or false after the log line of the first one missing.
  bool FindControls(Controls& controls) const;
  void Load();
  void Show(const Controls& controls, int mode, const std::vector<int>& numbers);
  void ApplyMode(const Controls& controls, int mode);
  void OnReset();
  void OnDefaults();

  Fields m_fields;
};

}  // namespace Qn::AM::UI::DLG
