#pragma once
// DlgParamSet: the dialog "参数设置" in which the user reviews the indicators
// chosen for a run. The function list at the left reorders them by dragging
// and groups same-kind indicators; the parameter container at the right
// edits the selected one's parameters, condition and format in place. The
// buttons below delete entries, switch the copying of changes to same-kind
// entries (remembered for the whole process), restore defaults and close.
//
// Modal use goes through GetFuncList, which edits a copy and writes it back
// only on "确定". Modeless use ("应用" / "关闭"): the owner constructs the
// dialog, creates it with Create, fills it with ResetFuncList (whose entries
// are then edited in place) and, on each WM_PARAMS_APPLIED, reads
// GetCurFuncList and the change flags; "关闭" only hides the dialog.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/mfc/CDialog.h"

class CButton;
class FunctionListBox;
class IndEditArray;
class IndEditItem;
class Ind_Param;
class ParamContainer;

// Posted to the modeless dialog's owner on each apply; wParam and lParam 0.
constexpr UINT WM_PARAMS_APPLIED = 1128;

class DlgParamSet : public CDialog {
  DECLARE_DYNAMIC(DlgParamSet)

 public:
  static constexpr UINT kDialogId = 130;
  static constexpr UINT kFunctionListId = 4097;
  static constexpr UINT kContainerId = 4098;
  static constexpr UINT kDelCurrentId = 4865;
  static constexpr UINT kDelSameId = 4866;
  static constexpr UINT kAutoSameId = 4867;
  static constexpr UINT kDefaultId = 4868;
  static constexpr UINT kApplyId = 4869;
  static constexpr UINT kCloseId = 4870;
  // More entries with an operator than this refuse "确定".
  static constexpr int kMaxConditions = 8;

  // Edits a copy of `list` modally, the entry `selection` selected (entry 0
  // when it is no valid index), the function list with a header band when
  // `header`. True, with `list` replaced by the edited copy, only when the
  // user confirmed; false at once without a list.
  static bool GetFuncList(IndEditArray* list, int selection, bool header, CWnd* owner);

  // Apply mode; the child objects are made here, their windows on
  // initialisation.
  explicit DlgParamSet(CWnd* owner);
  ~DlgParamSet() override;

  // The modeless dialog from template 130 (the only id it knows).
  BOOL Create(UINT templateId, CWnd* parent);
  using CWnd::Create;

  // Shows the entries of `list` in the function list and selects the initial
  // entry; nothing without a list or before the window exists.
  void ResetFuncList(IndEditArray* list);
  // Deletes the sets `out` holds, then appends a clone of every entry's set
  // in the function list's order.
  void GetCurFuncList(std::vector<Ind_Param*>& out) const;
  bool IsOrderChanged() const { return m_orderChanged; }
  bool IsParamChanged() const { return m_paramChanged; }

  // The buttons' actions.
  void OnApply();
  void OnDefault();
  void OnClose();
  void OnAutoSame();
  void OnDelCurrent();
  void OnDelSame();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  // Modal mode: refuses more than eight conditions, else takes the list's
  // order and ends with OK. Nothing in apply mode.
  void OnOK() override;
  // Modal mode: asks before discarding changes. Apply mode: OnClose.
  void OnCancel() override;

  bool m_applyMode = true;
  std::unique_ptr<IndEditArray> m_columns;  // the list the modal mode edits
  int32_t m_initialSelection = -1;
  CWnd* m_owner;
  std::unique_ptr<FunctionListBox> m_functionList;
  std::unique_ptr<ParamContainer> m_container;
  std::unique_ptr<CButton> m_delCurrentButton;
  std::unique_ptr<CButton> m_delSameButton;
  std::unique_ptr<CButton> m_autoSameBox;
  std::unique_ptr<CButton> m_defaultButton;
  std::unique_ptr<CButton> m_applyButton;
  std::unique_ptr<CButton> m_closeButton;
  bool m_orderChanged = false;
  bool m_paramChanged = false;

 private:
  // Shows the selected entry's page, or clears the container.
  void _OnIndChanged();
  // Apply mode: the apply button follows the change flags, the delete
  // buttons the current entry.
  void _ChangeEnable();
  void Layout();
  void OnParamDataChanged(WPARAM what);
  void OnCommand(WPARAM wParam);
  // The entry of the function list's selection, or null.
  IndEditItem* SelectedEntry() const;
  bool AutoSameChecked() const;

  // Template 130: "参数设置", 444 x 341 dialog units, no controls; lives as
  // long as the dialog may run.
  std::vector<BYTE> m_template;
};
