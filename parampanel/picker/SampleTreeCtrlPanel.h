#pragma once
// SampleTreeCtrlPanel: the panel from which the user chooses the samples of
// a calculation. Under its title band "统计样本" sit a one-tab strip
// ("可选板块"), the multi-selection category tree of the tools library and
// the import button "导入样本", which opens the security-set chooser on the
// panel's list of user-imported samples. The parent hears of a category
// check change (WM_SAMPLE_CHECKED, passed on as the tree posted it) and of
// a confirmed import (WM_SAMPLES_IMPORTED), both sent while it exists.
#include <memory>
#include <vector>

#include "platform/mfc/CButton.h"
#include "platform/mfc/CWnd.h"
#include "toolbox/SampleCategoryChooser.h"

class SimpleTabWnd;

// Sent to the panel's parent when an import was confirmed; wParam and lParam 0.
inline constexpr UINT WM_SAMPLES_IMPORTED = 6690;

class SampleTreeCtrlPanel : public CWnd {
  DECLARE_DYNAMIC(SampleTreeCtrlPanel)

 public:
  static constexpr UINT kTabId = 4096;
  static constexpr UINT kChooserId = 4097;
  static constexpr UINT kImportId = 4099;
  // What the category tree and the import dialog load.
  static constexpr DWORD kCategoryFlags = 4104;

  SampleTreeCtrlPanel();
  ~SampleTreeCtrlPanel() override;

  // The securities of the checked categories (the two are one operation).
  void GetCurrentSamples(std::vector<int>& ids);
  void GetCurrentBlock(std::vector<int>& ids);
  // `ids` becomes a copy of the user-imported samples, in order.
  void GeUserImportSamples(std::vector<int>& ids) const;
  // Appends, in order, each user-imported id that `ids` does not hold yet;
  // the user-imported list is empty afterwards.
  void MergeUserImport(std::vector<int>& ids);

  SimpleTabWnd& TabStrip() { return *m_tab; }
  SampleCategoryChooser& Chooser() { return *m_chooser; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCreate();
  void Layout(int cx, int cy);
  void Paint();
  // False when the panel went during the dialog or the parent's answer.
  bool OnImport();

  std::unique_ptr<SimpleTabWnd> m_tab;
  std::unique_ptr<SampleCategoryChooser> m_chooser;
  std::unique_ptr<CButton> m_import;
  std::vector<int> m_imported;
};
