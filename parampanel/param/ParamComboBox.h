#pragma once
// ParamComboBox (script type 303, holding type id 0): one entry of a code
// table chosen by "INDUSTRYTYPE" (QN, ZJH, ZJHNEW or 52, any case), shown in
// a drop-down list; its value is the entry's code. The table also sets the
// title. A stored code that no entry has stays the value while the first
// entry is shown, until the user picks one. It writes no script of its own.
#include <memory>
#include <vector>

#include "formula/param/ParamWords.h"
#include "parampanel/param/ParamControlBase.h"
#include "platform/mfc/CComboBox.h"

class ParamComboBox : public ParamControlBase {
  DECLARE_DYNCREATE(ParamComboBox)

 public:
  static constexpr UINT kListId = 4097;

  ParamComboBox();
  // Also reads "INDUSTRYTYPE" and the code in "VALUE".
  explicit ParamComboBox(const CString& script);

  // The parent hears of a changed code.
  void SetCurSel(int32_t code);
  int32_t GetCurSel() const { return m_code; }
  int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }

  void ModifyByScript(const CString&, bool) override {}
  CString GetControlName() const override;
  void ToScriptString(CString&, bool) const override {}
  void ToGenerateScript(CString&, bool) const override {}

 protected:
  void _Relayout() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateList();
  // Selects the entry of the stored code, else the first.
  void ShowCode();

  std::unique_ptr<CComboBox> m_list;
  std::vector<ParamWord> m_entries;
  int32_t m_code = 0;
};
