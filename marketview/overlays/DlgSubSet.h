#pragma once
// The overlay chooser: a small dialog in which the user edits the list of
// securities that the NAV chart overlays on one fund. It opens with the
// fund's saved list; a keyboard search (funds and indices) appends one
// security, "选择添加" replaces the list with a choice from the tools
// library's security-set chooser, "删除样本" or a double click takes the
// selected entry out. "完成" saves the list for the fund, "取消" saves
// nothing. Everything runs on the user-interface thread.
#include <cstdint>
#include <vector>

#include "core/ui/KBWizardWnd.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CListBox.h"

namespace Qn::MarketView {

class DlgSubSet : public CDialog {
  DECLARE_DYNAMIC(DlgSubSet)

 public:
  static constexpr UINT kDialogId = 4000;
  static constexpr UINT kListId = 4097;
  static constexpr UINT kSearchEditId = 4098;
  static constexpr UINT kChooseId = 4099;
  static constexpr UINT kDeleteId = 4100;
  // The keyboard search reports its choice with this message, the security id in wParam.
  static constexpr UINT kSearchChosenMsg = Qn::Core::KBWizardWnd::kDefaultNotifyMsg;
  static constexpr int kClientWidth = 258;
  static constexpr int kClientHeight = 162;

  explicit DlgSubSet(int32_t fundId, CWnd* parent = nullptr);
  ~DlgSubSet() override;

  int32_t GetFundId() const { return m_fundId; }
  // The controls and the search pop-up, for layout checks and tests.
  CListBox& List() { return m_list; }
  CEdit& SearchEdit() { return m_search; }
  Qn::Core::KBWizardWnd& Wizard() { return m_wizard; }

  // Dialog 4000 as a template: an empty dialog; OnInitDialog gives the caption and size.
  static std::vector<BYTE> Template();

 protected:
  BOOL OnInitDialog() override;
  // Saves the listed ids as the fund's overlay list and ends with IDOK.
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateChildren();
  void Layout(int width, int height);
  void Paint();
  // The list becomes one entry per id that names a security, in order.
  void FillList(const std::vector<int32_t>& ids);
  // Appends "name (code)" with the id as item data; false when the id names no security.
  bool AppendEntry(int32_t id);
  int FindEntry(int32_t id) const;
  // The item data of the entries, ids above 0, in list order.
  std::vector<int32_t> ListedIds() const;
  void OnChoose();
  void OnDelete();
  void OnSearchChange();
  void OnSearchChosen(int32_t id);

  std::vector<BYTE> m_template;  // lives as long as the dialog may run
  int32_t m_fundId;
  CListBox m_list;
  CEdit m_search;
  CButton m_choose;
  CButton m_delete;
  CButton m_ok;
  CButton m_cancel;
  Qn::Core::KBWizardWnd m_wizard;
  bool m_suppressSearch = false;  // the dialog itself is emptying the search edit
};

// Runs the chooser modally for the fund; true when it ended with "完成",
// after which the fund's saved overlay list is the one the user confirmed.
bool ShowSubSetDialog(int fundId);

// Runs the security-set chooser (funds and indices) preloaded with the ids.
// On OK the ids become its choice, in its order, and the answer is true;
// otherwise the ids are left and the answer is false.
bool ChooseSamples(std::vector<int>& ids);

}  // namespace Qn::MarketView
