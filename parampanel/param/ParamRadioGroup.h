#pragma once
// ParamRadioGroup (type 301): one entry chosen among the items of the
// script, shown as radio buttons in a grid of ROWCOUNT rows or, without
// BUTTONMODE, as a drop-down list. Its value is the 1-based number of the
// chosen item, -1 while none is chosen. Once it has its windows a number out
// of range becomes 1.
#include <memory>

#include "parampanel/param/ParamChoiceButtons.h"
#include "parampanel/param/ParamControlBase.h"
#include "platform/mfc/CComboBox.h"

class ParamRadioGroup : public ParamControlBase {
  DECLARE_DYNCREATE(ParamRadioGroup)

 public:
  static constexpr UINT kListId = 4097;

  ParamRadioGroup();
  // Also reads "BUTTONMODE", "ROWCOUNT", "ITEMS" and the value.
  explicit ParamRadioGroup(const CString& script);

  // Append items; the windows follow at the next Reset.
  void AddItem(const CString& item);
  void AddItem(const CStringArray& items);
  // Removes the windows and the items; nothing is chosen.
  void ClearItems();
  // Builds the child windows again from the items (only as a window).
  void Reset();
  void SetButtonMode(bool buttonMode);
  void SetRowCount(int32_t rows);
  void SetCurSel(int32_t selection);
  int32_t GetCount() const { return static_cast<int32_t>(m_items.GetSize()); }
  int32_t GetCurSel() const { return m_curSel; }
  bool GetButtonMode() const { return m_buttonMode; }
  int32_t GetRowCount() const { return m_rowCount; }

  // Items given anew replace the old ones; the selection stays.
  void ModifyByScript(const CString& script, bool relayout) override;
  CString GetControlName() const override;
  CSize GetFitSize() const override;
  void ToScriptString(CString& out, bool withValue) const override;
  void ToGenerateScript(CString& out, bool withValue) const override;

 protected:
  void _Relayout() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ReadKeys(const CString& script);
  void DestroyChildren();
  bool HasChildren() const { return !m_buttons.empty() || m_list; }
  void StoreSelection(int32_t selection);
  // Shows the selection in the buttons or the list.
  void ShowSelection();
  void OnChildCommand(WORD code);

  ChoiceButtons m_buttons;
  std::unique_ptr<CComboBox> m_list;  // the one child in list mode
  CStringArray m_items;
  int32_t m_curSel = -1;
  bool m_buttonMode = true;
  int32_t m_rowCount = 1;
};
