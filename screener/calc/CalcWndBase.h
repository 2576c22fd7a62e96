#pragma once
// CalcWndBase: what the screening window (Calc_FilterWnd) and the indicator
// export window (Calc_ExportWnd) share, one body for both. Each holds a
// calculation table (one row per sample of its sample block, one column per
// indicator, each column carrying its parameter set), shows it in an IndGrid
// above the status bar, and sends it to the calculation service through its
// ReqSend, which answers with WM_CALC_DATA_ARRIVED or WM_CALC_FAILED.
// Samples, titles, templates, the Excel export, the parameter dialog and the
// busy refusals follow the same rules in both; the windows differ in their
// bars, in how a run starts and ends, and in whether columns are conditions,
// which they give through the virtuals below.
//
// While a request runs the window is busy: the reply writes into the table
// by row and column, so nothing that moves rows or columns is allowed then,
// deleting one column and changing the samples included.
#include <memory>
#include <vector>

#include "formula/calc/ReqSend.h"
#include "formula/indparam/IndEditArray.h"
#include "formula/sample/IndSample.h"
#include "formula/tip/DlgTip.h"
#include "parampanel/picker/DropTargetInfo.h"
#include "platform/mfc/CWnd.h"

class IndGrid;
class IndicatorInfo;
class IndSampleTable;
class Ind_Param;

namespace Qn::Screener {

class Calc_LeftWnd;
class StatusBarWnd;

// Posted by a work window to itself once it exists: offer the template tip.
inline constexpr UINT WM_SHOW_TEMPLATE_TIP = 1135;
// Answers 1 while the export window calculates, else 0.
inline constexpr UINT WM_QUERY_CALCULATING = 2023;

// The refusal of everything that changes the table while a request runs.
inline constexpr const char16_t* kBusyCancelFirst = u"正在提取数据, 请先取消！";

class CalcWndBase : public CWnd {
  DECLARE_DYNAMIC(CalcWndBase)

 public:
  static constexpr int kMargin = 6;
  static constexpr int kRowHeight = 21;
  // The grid ends this far above the window's bottom, over the status bar.
  static constexpr int kGridBottomGap = 33;
  static constexpr int kMaxColumns = 50;
  static constexpr int kHeaderWithParams = 90;
  static constexpr int kHeaderPlain = 31;

  ~CalcWndBase() override;

  // The frame's left pane, borrowed; null: no samples are asked for.
  void SetLeftWnd(Calc_LeftWnd* left) { m_left = left; }

  virtual void OnCalc() = 0;
  // Fresh rows for the block's samples, all waiting for values.
  void ResetRow();
  // The columns become the sets' (null sets skipped); the table owns those
  // it takes and the others are deleted.
  void ResetGrid(const std::vector<Ind_Param*>& params);
  void ResetTitle();
  void OnHideParam() { ResetTitle(); }
  void OnModifyParams();
  void OnDelAllCol();
  void OnSaveTemplate();
  void OnLoadTemplate();
  // Reads the template and, only when that succeeds, takes its columns and calculates.
  void Load_Calc(const CString& path);
  void OnExport2Excel();

  bool IsBusy() const { return m_request.isBusy; }
  IndSampleTable& GetTable() const { return *m_table; }
  IndGrid& GetGrid() const { return *m_grid; }
  StatusBarWnd& GetStatusBar() const { return *m_statusBar; }
  const DropTargetInfo& GetDropTarget() const { return m_dropTarget; }
  const IndBlock& GetBlock() const { return m_block; }
  int GetCurrentIndex() const { return m_current; }

 protected:
  // Child ids of the grid and the status bar, and the grid's top below the
  // window's top.
  struct Layout {
    UINT gridId;
    UINT statusBarId;
    int gridTop;
  };

  explicit CalcWndBase(const Layout& layout);

  // --- What the two windows say differently. ---
  // Creates the bars above the grid; the grid and the status bar follow.
  virtual void CreateBars() = 0;
  // After every child exists and the drop description is filled.
  virtual void OnChildrenCreated() {}
  // Places the bars above the grid in the client rectangle.
  virtual void LayoutBars(const CRect& client) = 0;
  // The drop windows after the receiver; the first takes double-click adds.
  virtual std::vector<HWND> DropWindows() const = 0;
  // The bars' buttons, while a run goes on (false) and after it.
  virtual void EnableControls(bool enable) = 0;
  // The grid's order and the window's next step once the values are in;
  // the columns are fitted to them afterwards.
  virtual void OnValuesArrived() = 0;
  virtual void OnIndicatorChosen(HWND dropWnd, IndicatorInfo* indicator) = 0;
  virtual void OnIndicatorDropEnd(HWND dropWnd) = 0;
  // Whether a multi-indicator drop on the window collects its indicators.
  virtual bool CollectsDropOn(HWND dropWnd) const = 0;
  // A command of the window's own bars; false for one it does not know.
  virtual bool OnCommand(UINT id) = 0;
  // The condition line in titles: ResetTitle's choice, and that of output
  // columns added in a group or from a template.
  virtual bool TitleCondition(bool showParams) const = 0;
  virtual bool OutputTitleCondition() const = 0;
  // A new set for an output column.
  virtual Ind_Param* NewOutputSet(IndicatorInfo* indicator) const = 0;
  virtual bool ScreeningMode() const = 0;
  virtual void AfterParamsModified() = 0;
  virtual void AfterColumnsCleared() = 0;
  virtual CString TemplateFolder() const = 0;
  virtual CString TemplateCombination() const = 0;
  // After a template's columns replaced the table's.
  virtual void AfterTemplateApplied(const CString& combination) = 0;
  virtual DlgTip::ReportType TipKind() const = 0;
  virtual void BeforeTemplateTip() {}

  // --- Seams to the outside, which tests replace. ---
  // Hands the whole table to the request, which answers this window.
  virtual void StartCalculation();
  // The template tip's choice: a path, or empty.
  virtual CString AskTemplateTip();

  // --- Shared steps. ---
  // Shows the text and answers true while a request runs.
  bool RefuseWhenBusy(const char16_t* text) const;
  // Disables the bars, rebuilds the titles and starts the request.
  void StartRun();
  // The column before which the current message's screen position drops, through the grid.
  int DropColumn() const;
  // Adds one column for the set at the position (appended when it is below
  // 0 or past the last column), formatted, titled and waiting for values;
  // its index, or -1 with the set deleted when the table refuses it.
  int InsertColumn(int position, Ind_Param* set, bool showCondition);
  // Output columns for the indicators, kept in their order at the position
  // or appended; the first one's index, or -1 when none was added.
  int InsertGroup(int position, std::vector<IndicatorInfo*>& indicators);
  // Current index and the grid's current column.
  void SelectColumn(int column);
  // The grid's current column, or -1 after "请先选择一列.".
  int CurrentGridColumn() const;
  void BindTable();
  void UnbindTable();
  bool ShowsParams() const;

  Calc_LeftWnd* m_left = nullptr;
  // Declared before the request, which may still point at it while it goes.
  std::unique_ptr<IndSampleTable> m_table;
  ReqSend m_request;
  std::vector<IndicatorInfo*> m_pending;
  IndEditArray m_editList;
  int m_current = -1;
  std::unique_ptr<IndGrid> m_grid;
  std::unique_ptr<StatusBarWnd> m_statusBar;
  DropTargetInfo m_dropTarget;
  IndBlock m_block;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCreateChildren();
  void LayoutChildren();
  void FormatColumn(int column, bool showCondition);
  // Reads a template into `sets`; false, with nothing kept, when it cannot be read.
  bool ReadTemplate(const CString& path, std::vector<Ind_Param*>& sets, CString& combination) const;
  void ApplyTemplate(const std::vector<Ind_Param*>& sets, const CString& combination);
  void OnSamplesChanged();
  LRESULT OnSamplesImported();
  void OnDataArrived();
  void OnShowTemplateTip();
  void OnShareCommand(UINT id);

  Layout m_layout;
};

}  // namespace Qn::Screener
