#pragma once
// DlgUIGenerate: the developer's dialog for composing parameter-UI scripts.
// The user adds control kinds from the list of available controls (double
// click, or drag onto the chosen list), orders them in the chosen list,
// edits the selected one's properties in the generated property panel, and
// with the test button sees the page the script makes and the script itself
// (one line per chosen control, CR LF in the script view) to copy into the
// program's built-in scripts. The chosen list's item data are the live
// control objects, owned by the dialog. Nothing is saved: closing asks first
// and then drops the work.
#include <cstdint>
#include <vector>

#include "parampanel/designer/ParamGenerateContainer.h"
#include "parampanel/drag/DragListBoxBase.h"
#include "parampanel/param/ParamContainer.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CEdit.h"

class DlgUIGenerate : public CDialog {
  DECLARE_DYNAMIC(DlgUIGenerate)

 public:
  static constexpr UINT kAvailableListId = 4097;
  static constexpr UINT kChosenListId = 4098;
  static constexpr UINT kLineEditId = 4099;
  static constexpr UINT kPropertyPanelId = 4100;
  static constexpr UINT kTestAreaId = 4101;
  static constexpr UINT kScriptEditId = 4102;
  static constexpr UINT kControlViewId = 4865;
  static constexpr UINT kScriptViewId = 4866;
  static constexpr UINT kTestButtonId = 4867;

  // Runs the designer modally, without a parent, until it is closed.
  static void Generate();

  // Makes the child objects and sets their titles; nothing opens the dialog.
  explicit DlgUIGenerate(CWnd* parent);
  ~DlgUIGenerate() override;

  // Appends a control of the type id, as its default constructor makes it,
  // to the chosen list and selects it. False for a type id the designer does
  // not make; a control the list refuses is dropped (still true).
  bool AddItem(int typeId);

 protected:
  BOOL OnInitDialog() override;
  // OK takes the cancel path.
  void OnOK() override;
  // Asks first; OK drops the chosen controls and closes with IDCANCEL.
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Places the children by the client size, then the view switch.
  void _Relayout();
  // Shows the script edit or the test area (retitled with its sizes).
  void _SwapShowTest();
  // Builds the test area and the script edit from the chosen controls.
  void _OnTest();
  // The property panel and the line edit follow the chosen list's selection.
  void _OnItemChanged();
  // Deletes every chosen control and empties the list.
  void _ClearScript();

  std::vector<BYTE> m_template;  // template 5001, alive as long as the dialog
  DragListBoxBase m_available;
  DragListBoxBase m_chosen;
  CEdit m_lineEdit;
  ParamGenerateContainer m_propertyPanel;
  ParamContainer m_testArea;
  CEdit m_scriptEdit;
  CButton m_testButton;
  CButton m_scriptView;
  CButton m_controlView;

 private:
  void CreateChildren();
  // The control of a chosen entry; null out of range.
  ParamControlBase* ChosenControl(int index) const;
  void RemoveSelected();
  // A drag from the available list ended at a point of it.
  void OnAvailableDrop(WPARAM wParam, LPARAM lParam);
  // Notifications of the lists, the switches and the test button.
  void OnChildCommand(UINT id, UINT code);
};
