#pragma once
// A child window that makes its controls from a pane description file, lays
// them out on resizing and binds each one to a column of row 0 of a private
// copy of a table: the control shows the cell, and the cell takes what the
// user changes. The high 16 bits of a control's function id (POLYPANE_FN_*)
// say what its notifications do; a click posts them to the pane as the
// message number (only above WM_USER: lower ones post nothing), a change, a
// lost focus or a new date posts WM_APP (= POLYPANE_FN_STORE), and
// BusinessProc acts on the bits of every message above WM_USER. Derived
// panes fill the hooks FooFuncStat and FooFuncShow.
//
// Control kinds: 0 colour button, 1 edit, 2 colour static, 3, 10 and 16
// drop-down lists (16 unbound), 5 list view in report view, 6 date picker,
// 12 year list, 13 plain button; a record of another kind makes no window.
//
// An edit bound to a double column stores the no-value marker while it is
// empty and is left empty.
//
// A file's numbers may be anything: a control's edges are held to the 16-bit
// range window positions travel in (WM_MOVE, WM_SIZE), -32768 to 32767, and
// a negative width or height counts as 0, as it does for a window.
#include <memory>
#include <vector>

#include "core/table/Table.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"
#include "platform/mfc/MessageMap.h"
#include "widgets/panes/PolyPaneParameter.h"

namespace Qn::UI {

constexpr UINT POLYPANE_FN_STAT = 0x0800;
constexpr UINT POLYPANE_FN_SHOW = 0x1000;
constexpr UINT POLYPANE_FN_ENABLE = 0x2000;
constexpr UINT POLYPANE_FN_DISABLE = 0x4000;
constexpr UINT POLYPANE_FN_STORE = 0x8000;  // equals WM_APP

class PolyPane : public CWnd {
  DECLARE_DYNAMIC(PolyPane)

 public:
  // The folder is put before the file names given later.
  explicit PolyPane(CString folder = CString());
  ~PolyPane() override;
  PolyPane(const PolyPane&) = delete;
  PolyPane& operator=(const PolyPane&) = delete;

  // Nothing is read until the window is created: its WM_CREATE makes the controls.
  void ReadSettingFile(CString folder, CString name);
  // Makes a private copy of the source (an empty table for null) with at
  // least one row; the controls show it after their next load.
  void SetDataSource(Core::Table* source);
  // The private copy; the pane keeps it. Null before SetDataSource.
  Core::Table* GetData() { return dataTable.get(); }
  // When set, a resize moves the controls but keeps their sizes.
  void SetFixedSize(bool fixed) { fixedSize = fixed; }
  // Frees the records, the controls and the table.
  void Empty();

  // Reads folder + name + ".xml" and makes every control; an id above 0
  // becomes the pane's own. A file that cannot be read gives no controls.
  virtual void CreateControlFromFile(CString name, UINT id);
  virtual void SetUpControl(int index, PolyPaneControl* control);
  virtual void InitializeControlData(CWnd* wnd, PolyPaneControl* control);
  virtual void SetCtrlPos(UINT index);
  virtual void FooFuncStat(UINT id);
  virtual void FooFuncShow(PolyPaneControl* control);
  // Store (true) moves the control's value into its cell, load the other way.
  virtual void UpDateTableData(PolyPaneControl* control, bool store);
  virtual LRESULT BusinessProc(UINT message, UINT wParam, LONG lParam);
  virtual void FuncProc(PolyPaneControl* control, UINT function, LONG argument);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }

  // The record with that control id, or null.
  PolyPaneControl* Record(UINT id) const;
  // The record's window, or null.
  CWnd* Window(const PolyPaneControl* control) const;
  int ControlCount() const { return parameter ? static_cast<int>(parameter->controls.size()) : 0; }
  // The record's rectangle (x, y, x + width, y + height), each edge held to
  // -32768..32767, which leaves the layout's sums room within int; the right
  // edge is never left of the left one, nor the bottom above the top.
  static CRect DescribedRect(const PolyPaneControl& control);

  int minCtrlWidth = 160;
  std::vector<std::unique_ptr<CWnd>> ctrlWnds;  // by record; null where no window was made
  std::vector<CRect> ctrlRects;
  CRect clientRect;
  bool fixedSize = false;
  CString settingFolder;
  CString settingName;
  std::unique_ptr<PolyPaneParameter> parameter;  // its records are deleted by Empty
  int ctrlCount = 0;
  std::unique_ptr<Core::Table> dataTable;
  UINT colCount = 0;
  UINT colRemaining = 0;

  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CWnd> MakeWindow(const PolyPaneControl& control, const CRect& rect);
  void EnableOthers(const PolyPaneControl& control, UINT bits, bool enable, bool skipButtons);
};

}  // namespace Qn::UI
