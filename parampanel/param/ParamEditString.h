#pragma once
// ParamEditString (type 101): a parameter control holding free text typed
// into one edit box beside its prompt; its value is the text as typed. It is
// the base of the numeric edits, which give the same edit box a number data
// type and write their value in their own form.
#include <memory>

#include "parampanel/param/NumberEdit.h"
#include "parampanel/param/ParamControlBase.h"

class ParamEditString : public ParamControlBase {
  DECLARE_DYNCREATE(ParamEditString)

 public:
  static constexpr UINT kEditId = 4097;

  ParamEditString();
  // Reads the common keys, then "EDITWIDTH".
  explicit ParamEditString(const CString& script);

  void GetValue(CString& value) const { value = m_value; }
  // An equal text changes nothing; otherwise the edit box shows it and the
  // parent hears of the change.
  void SetValue(const CString& value);

  void ModifyByScript(const CString& script, bool relayout) override;
  CString GetControlName() const override;
  CSize GetFitSize() const override;
  void ToScriptString(CString& out, bool withValue) const override;
  void ToGenerateScript(CString& out, bool withValue) const override;

 protected:
  void _Relayout() override;
  // The edit box's text changed (by the user or by the spin button).
  virtual void _OnEditChange();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Shows text in the edit box without hearing it back as a change.
  void ShowInEdit(const CString& text);
  bool HasEdit() const { return m_edit && m_edit->m_hWnd != nullptr; }

  std::unique_ptr<NumberEdit> m_edit;
  int32_t m_editWidth = 120;

 private:
  void CreateEdit();
};
