#pragma once
// ParamEditSample (type 106): one security chosen through the keyboard
// search. Typing into the edit box only opens the search under it; the
// security chosen there becomes the value (its id in decimal) and is shown
// beside the box as "name(code)". Made only from the built-in pages' lines:
// it writes no script line and offers no property lines.
#include <cstdint>

#include "core/ui/KBWizardWnd.h"
#include "parampanel/param/ParamEditString.h"
#include "platform/mfc/CStatic.h"

// "name(code)" of the security with the id, the code without its market
// suffix; empty when the data layer has no security of that id (or the id is 0).
CString SampleLabelText(int32_t id);
// Points the keyboard search at the stock dictionary, opening under the
// align window and posting the chosen security's id to the notify window.
void SetUpSampleWizard(Qn::Core::KBWizardWnd& wizard, CWnd* align, CWnd* notify);

class ParamEditSample : public ParamEditString {
  DECLARE_DYNCREATE(ParamEditSample)

 public:
  static constexpr UINT kNameId = 4100;

  // The security id 1.
  ParamEditSample();
  // The security id is VALUE read as an integer (1 without one).
  explicit ParamEditSample(const CString& script);

  int32_t GetSecurityId() const { return m_securityId; }
  // The parent hears of a changed id.
  void SetId(int32_t id);
  // The id is set with SetId only.
  void SetValue(const CString&) {}

  void ModifyByScript(const CString&, bool) override {}
  CString GetControlName() const override;
  CSize GetFitSize() const override;
  void ToScriptString(CString&, bool) const override {}
  void ToGenerateScript(CString&, bool) const override {}

 protected:
  void _Relayout() override;
  // Opens the keyboard search with the typed text; the value stays.
  void _OnEditChange() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void StoreId(int32_t id);
  // Empties the edit box without opening the search.
  void ClearEdit();
  void OnChosen(int32_t id);

  int32_t m_securityId = 1;
  bool m_wizardEnabled = true;
  Qn::Core::KBWizardWnd m_wizard;
  CStatic m_name;
};
