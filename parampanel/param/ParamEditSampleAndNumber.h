#pragma once
// ParamEditSampleAndNumber (type 107): either a security, chosen by typing
// its code into the keyboard search, or a sequence number from 1 to 50. The
// value is the security id, or minus the sequence number. Made only from the
// built-in pages' lines: it writes no script line and offers no property lines.
#include <cstdint>

#include "core/ui/KBWizardWnd.h"
#include "parampanel/param/NumberEdit.h"
#include "parampanel/param/ParamControlBase.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CSpinButtonCtrl.h"
#include "platform/mfc/CStatic.h"

class ParamEditSampleAndNumber : public ParamControlBase {
  DECLARE_DYNCREATE(ParamEditSampleAndNumber)

 public:
  static constexpr UINT kCodeRadioId = 4097;
  static constexpr UINT kNumberRadioId = 4098;
  static constexpr UINT kCodeEditId = 4099;
  static constexpr UINT kNameId = 4100;
  static constexpr UINT kNumberEditId = 4101;
  static constexpr UINT kSpinId = 4102;
  // Sent by the page (Enter in the code box): opens the search with the box's text.
  static constexpr UINT kSearchCodeMsg = 1026;

  // Code mode, security id 1, sequence number 1.
  ParamEditSampleAndNumber();
  // VALUE below 0 is number mode with minus it as the sequence number,
  // otherwise code mode with it as the security id.
  explicit ParamEditSampleAndNumber(const CString& script);

  bool IsCodeMode() const { return m_codeMode; }
  int32_t GetSecurityId() const { return m_securityId; }
  int32_t GetNumber() const { return m_number; }
  // Stores v as the id (code mode) or the sequence number (number mode); the
  // parent hears of it when it changed or when forced.
  void SetId(int32_t v, bool force);
  // Enables the boxes of the mode and stores the mode's number again.
  void SetState(bool force);

  void ModifyByScript(const CString&, bool) override {}
  CString GetControlName() const override;
  CSize GetFitSize() const override;
  void ToScriptString(CString&, bool) const override {}
  void ToGenerateScript(CString&, bool) const override {}

 protected:
  void _Relayout() override;
  // A slot of its own for edit changes, which the control handles in OnCommand.
  virtual void _OnEditChange() {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void StoreValue();
  void CreateWidgets();
  // Opens the keyboard search with the code box's text.
  void OpenWizard();
  void OnCommand(UINT id, UINT code);
  void OnChosen(int32_t id);

  int32_t m_securityId = 1;
  int32_t m_number = 1;
  bool m_codeMode = true;
  bool m_wizardEnabled = true;
  Qn::Core::KBWizardWnd m_wizard;
  CButton m_codeRadio;
  CButton m_numberRadio;
  NumberEdit m_codeEdit{NumberEdit::kFreeText};
  CStatic m_name;
  NumberEdit m_numberEdit{NumberEdit::kInteger};
  CSpinButtonCtrl m_spin;
};
