#pragma once
// SampleChooserEx: the security-set chooser dialog (template 1082, made in
// memory). The user gathers a list of chosen securities from the checked
// categories of a category chooser ("添加 >>") and from a keyboard search of
// the fund dictionary (funds and indices for dictionary choice 1), takes
// lines out again ("<< 删除"), and confirms with "确定" or leaves with "取消".
// The chosen list shows one security a line, "%-8s%s" (code, name); each
// security is listed once.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "core/ui/KBWizardWnd.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CListBox.h"

class SampleCategoryChooser;

class SampleChooserEx : public CDialog {
  DECLARE_DYNAMIC(SampleChooserEx)

 public:
  static constexpr UINT kDialogId = 1082;
  static constexpr UINT kChooserId = 1001;
  static constexpr UINT kAddId = 1002;
  static constexpr UINT kRemoveId = 1003;
  static constexpr UINT kSearchEditId = 1004;
  static constexpr UINT kChosenListId = 1005;
  // The keyboard search's choice arrives as this message, the security id in wParam.
  static constexpr UINT kSearchChosenMsg = Qn::Core::KBWizardWnd::kDefaultNotifyMsg;

  // dictionaryChoice 1: the search offers funds and indices; any other value funds only.
  SampleChooserEx(CWnd* parent, int dictionaryChoice);
  ~SampleChooserEx() override;

  // Loads the category chooser now when the dialog exists, otherwise when it starts.
  void Load(DWORD flags, int collectionId1, int collectionId2);
  // The chosen list becomes these securities, in set order; ids without a
  // security are skipped. Before DoModal the dialog opens with them.
  void Load(const std::set<int>& ids);
  // Appends the chosen securities in list order: those of the last confirmed
  // run, or those loaded when no run was confirmed since.
  void GetSampleSelected(std::vector<int>& ids) const;

  SampleCategoryChooser& Chooser() { return *m_chooser; }
  Qn::Core::KBWizardWnd& Wizard() { return m_wizard; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillChosenList();
  // Appends the security's line unless it is listed or has no security.
  void AddChosen(int id);
  void OnAdd();
  void OnRemove();
  void OnSearchChange();
  void OnSearchChosen(int id);

  DialogTemplateBuilder m_template;
  std::unique_ptr<SampleCategoryChooser> m_chooser;
  CEdit m_search;
  CListBox m_chosenList;
  Qn::Core::KBWizardWnd m_wizard;
  std::vector<int> m_chosen;
  bool m_loadPending = false;
  DWORD m_loadFlags = 0;
  int m_loadId1 = 0;
  int m_loadId2 = 0;
  bool m_settingSearch = false;  // the search edit is being emptied: no search
};
