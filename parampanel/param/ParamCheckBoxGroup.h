#pragma once
// ParamCheckBoxGroup (type 302): any set of the script's items, ticked in
// check boxes laid out in ROWCOUNT rows. Its value is the mask of the ticked
// boxes, bit i for box i; boxes beyond the 32nd share the bits of the first
// (bit i modulo 32). A one-item group is a yes/no choice of value 0 or 1.
#include "parampanel/param/ParamChoiceButtons.h"
#include "parampanel/param/ParamControlBase.h"

class ParamCheckBoxGroup : public ParamControlBase {
  DECLARE_DYNCREATE(ParamCheckBoxGroup)

 public:
  ParamCheckBoxGroup();
  // Also reads "ROWCOUNT", "ITEMS" and the mask.
  explicit ParamCheckBoxGroup(const CString& script);

  // Append items; the windows follow at the next Reset.
  void AddItem(const CString& item);
  void AddItem(const CStringArray& items);
  // Removes the windows and the items; the mask becomes 0.
  void ClearItems();
  // Builds the check boxes again from the items (only as a window).
  void Reset();
  void SetRowCount(int32_t rows);
  void SetCurSel(int32_t mask);
  int32_t GetCount() const { return static_cast<int32_t>(m_items.GetSize()); }
  int32_t GetCurSel() const { return m_mask; }
  int32_t GetRowCount() const { return m_rowCount; }
  // True when box i exists and its bit is set.
  bool IsCheck(int32_t i) const;

  // Items given anew replace the old ones; the mask stays.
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
  void StoreMask(int32_t mask);
  void ShowMask();
  void OnBoxClicked();

  ChoiceButtons m_boxes;
  CStringArray m_items;
  int32_t m_mask = 0;
  int32_t m_rowCount = 1;
};
