/*
 * Shows one control's properties as editors generated from its own script and writes every change
 * notice back into it.
 */
#include "parampanel/designer/ParamGenerateContainer.h"

IMPLEMENT_DYNAMIC(ParamGenerateContainer, ParamContainer)

ParamGenerateContainer::ParamGenerateContainer() = default;

// The editors go with the base; the shown control is the designer's.
ParamGenerateContainer::~ParamGenerateContainer() = default;

void ParamGenerateContainer::InitUIByControl(ParamControlBase* control) {
  ClearParam();
  // A null control is stored as well, so ModifyControl does nothing until another control is
  // shown. It is set before the editors are built, so a change notice from them never reaches the
  // previous control.
  m_control = control;
  if (!control) return;
  CString title;
  title.Format(u"<%s>配置", control->GetControlName());
  SetTitle(title);
  CString script;
  control->ToGenerateScript(script, true);
  InitUIByScript(script);
}

void ParamGenerateContainer::ModifyControl() {
  if (!m_control) return;
  CString values;
  GetParamValueScript(values);
  m_control->ModifyByScript(values, false);
}

LRESULT ParamGenerateContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PARAM_DATA_CHANGED) ModifyControl();
  return ParamContainer::WindowProc(message, wParam, lParam);
}
