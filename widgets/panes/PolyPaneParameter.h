#pragma once
// The controls of one pane description file: a UTF-8 XML file with a PANE
// root holding one CONTROL element per control, each with one DATA child
// whose Value children are the control's initial values. The reader appends
// to the list and never reports; the writer replaces the file.
//
// The records belong to whoever owns the list (the pane deletes them when it
// is emptied); copies of a PolyPaneParameter share the same records.
#include <vector>

#include "platform/base/Types.h"
#include "widgets/panes/PolyPaneControl.h"

namespace Qn::UI {

class PolyPaneParameter {
 public:
  PolyPaneParameter() = default;
  PolyPaneParameter(const PolyPaneParameter&) = default;
  PolyPaneParameter& operator=(const PolyPaneParameter&) = default;
  virtual ~PolyPaneParameter() = default;

  // Appends one new record per CONTROL child of the first top-level element;
  // a file that cannot be read adds nothing.
  void ReadControlAttribute(CString path);
  static void WriteControlAttribute(CString path, std::vector<PolyPaneControl*> controls);

  // funcId of the first control with that id; 0 when none has it.
  DWORD GetFunctionID(UINT id) const;
  // The first control with that id, or with that function id; null when none.
  PolyPaneControl* GetControl(UINT id) const;
  PolyPaneControl* GetControl(LONG funcId) const;

  std::vector<PolyPaneControl*> controls;
};

}  // namespace Qn::UI
