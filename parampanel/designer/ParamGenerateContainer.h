#pragma once
// ParamGenerateContainer: the designer's property panel for one parameter
// control. It shows the control's own property script (ToGenerateScript with
// values) as a page of ordinary parameter controls, one editor per property
// whose VARNAME is the property's key, and on every change writes all the
// editors' values back into the control as one "|KEY=value" text
// (ModifyByScript), which each class reads exactly as a script line.
#include "parampanel/param/ParamContainer.h"

class ParamGenerateContainer : public ParamContainer {
  DECLARE_DYNAMIC(ParamGenerateContainer)

 public:
  ParamGenerateContainer();
  ~ParamGenerateContainer() override;

  // Replaces the editors by those of the control (not owned; it must outlive
  // its showing here) and titles the panel "<name>配置". A null control only
  // empties the panel.
  void InitUIByControl(ParamControlBase* control);
  // Sets every property of the shown control from its editor; nothing
  // without a control.
  void ModifyControl();

 protected:
  // A change notice from any editor is written back before the base tells
  // the panel's parent.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  ParamControlBase* m_control = nullptr;  // the designer owns it
};
