/*
 * Forms the common base of the calculation windows: an indicator table shown in a grid, a status
 * bar, and a request that fills the table. Sample changes rebuild the rows, StartRun begins a
 * calculation, and its outcome returns as a window message that WindowProc hands to the matching
 * method. Derived classes add bars, commands and indicator handling through hooks such as
 * CreateBars, OnCommand and OnValuesArrived. While a request is busy the rows must not change, so
 * methods that would rebuild them ask RefuseWhenBusy first.
 */
#include "screener/calc/CalcWndBase.h"

#include "app/MainMessages.h"
#include "formula/table/IndSampleTable.h"
#include "parampanel/common/CalcProgressWnd.h"
#include "parampanel/grid/IndGrid.h"
#include "parampanel/picker/SampleTreeCtrlPanel.h"
#include "platform/gui/MessageQueue.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CWinThread.h"
#include "screener/frames/CalcFrameMessages.h"
#include "screener/frames/CalcPanel.h"
#include "screener/frames/Calc_LeftWnd.h"
#include "screener/frames/StatusBarWnd.h"

namespace Qn::Screener {

IMPLEMENT_DYNAMIC(CalcWndBase, CWnd)

namespace calcwndbase {

void TellMainWindowOfCommand() {
  CWnd* main = AfxGetMainWnd();
  if (main && ::IsWindow(main->m_hWnd)) main->SendMessage(App::WM_MAIN_ACTIVITY_HINT, 0, 0);
}

}  // namespace calcwndbase

// Only the objects are made here; their windows follow in OnCreateChildren, which is why many
// methods test IsWindow before using the grid.
CalcWndBase::CalcWndBase(const Layout& layout)
    : m_table(std::make_unique<IndSampleTable>()),
      m_grid(std::make_unique<IndGrid>()),
      m_statusBar(std::make_unique<StatusBarWnd>()),
      m_layout(layout) {}

CalcWndBase::~CalcWndBase() {
  // Derived windows destroy theirs first; this covers a base made alone.
  if (m_hWnd) DestroyWindow();
}

bool CalcWndBase::ShowsParams() const { return m_statusBar->GetShowParam(); }

void CalcWndBase::BindTable() {
  if (::IsWindow(m_grid->m_hWnd)) m_grid->AssignTable(m_table.get());
}

// Takes the table away from the grid while rows are rebuilt, so the grid cannot read a half-filled
// table. Pair it with BindTable.
void CalcWndBase::UnbindTable() {
  if (::IsWindow(m_grid->m_hWnd)) m_grid->AssignTable(nullptr);
}

// True means the user has been told and the caller must return at once; an idle window shows no
// message.
bool CalcWndBase::RefuseWhenBusy(const char16_t* text) const {
  if (!IsBusy()) return false;
  AfxMessageBox(text, MB_OK);
  return true;
}

void CalcWndBase::OnCreateChildren() {
  const CRect none(0, 0, 0, 0);
  CreateBars();
  if (m_grid->Create(nullptr, nullptr, kCalcChildStyle, none, this, m_layout.gridId)) {
    m_grid->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    BindTable();
  }
  // The progress window belongs to the status bar, so the request gets it only when the bar's
  // window was created.
  if (m_statusBar->Create(nullptr, nullptr, kCalcChildStyle, none, this, m_layout.statusBarId))
    m_request.SetProgressInterface(&m_statusBar->GetProgressWnd());
  // The target is a member, so the pointer posted below holds only while this object lives.
  m_dropTarget.m_notifyWnd = m_hWnd;
  m_dropTarget.m_dropWnds = DropWindows();
  // The frame hands it to the indicator tree once the tree exists.
  if (const HWND parent = ::GetParent(m_hWnd); ::IsWindow(parent))
    ::PostMessage(parent, WM_SET_DROP_TARGET, 0, reinterpret_cast<LPARAM>(&m_dropTarget));
  OnChildrenCreated();
  // Posted, not sent: the tip runs its own message loop and must wait until WM_CREATE has
  // finished.
  PostMessage(WM_SHOW_TEMPLATE_TIP, 0, 0);
}

void CalcWndBase::LayoutChildren() {
  // WM_SIZE can arrive before the children exist, or after one failed to be created.
  if (!::IsWindow(m_grid->m_hWnd) || !::IsWindow(m_statusBar->m_hWnd)) return;
  CRect client;
  GetClientRect(&client);
  LayoutBars(client);
  const int width = client.Width() - kMargin;
  // The grid fills the space between gridTop and kGridBottomGap above the lower edge, which leaves
  // room for the status bar row.
  m_grid->MoveWindow(client.left, client.top + m_layout.gridTop, width,
                     client.bottom - kGridBottomGap - (client.top + m_layout.gridTop));
  m_statusBar->MoveWindow(client.left, client.bottom - kMargin - kRowHeight, width, kRowHeight);
}

void CalcWndBase::ResetRow() {
  // Rows carry the address of their sample as row data, in the order GetBlock returns them under
  // the current ST choice. An empty block leaves a table without rows. The table stays marked
  // invalid until OnDataArrived, since the new rows have no values yet.
  UnbindTable();
  m_table->ClearRow();
  std::vector<const IndSample*> samples;
  m_block.GetBlock(samples, m_statusBar->GetIncludeST());
  if (!samples.empty() && m_table->AppendRow(static_cast<int>(samples.size())))
    for (size_t row = 0; row < samples.size(); ++row)
      m_table->SetRowData(static_cast<int>(row), reinterpret_cast<uintptr_t>(samples[row]));
  m_table->SetTableInvalid(true);
  BindTable();
}

void CalcWndBase::ResetTitle() {
  const bool showParams = ShowsParams();
  const bool showCondition = TitleCondition(showParams);
  // Columns without an indicator keep their title. The header height follows the same flag as the
  // titles, so the parameters have room.
  for (int col = 0; col < m_table->GetColCount(); ++col)
    if (const Ind_Param* set = m_table->GetColInd(col))
      m_table->SetColTitle(col, set->GetTitleString(showParams, showCondition));
  if (::IsWindow(m_grid->m_hWnd)) m_grid->SetHeaderHeight(showParams ? kHeaderWithParams : kHeaderPlain);
}

void CalcWndBase::StartCalculation() {
  HWND self = m_hWnd;
  m_request.GetStatusHandle(self);
  m_request.Calc2(m_table.get());
}

// Controls are disabled before the request starts. WM_CALC_CANCEL and WM_CALC_FAILED enable them
// again; OnDataArrived makes no such call itself.
void CalcWndBase::StartRun() {
  EnableControls(false);
  ResetTitle();
  StartCalculation();
}

CString CalcWndBase::AskTemplateTip() { return DlgTip::Show(TipKind(), false, this); }

void CalcWndBase::OnExport2Excel() {
  if (RefuseWhenBusy(u"正在提取数据,等待提取完毕再输出！")) return;
  m_table->ExportToExcel(false);
}

int CalcWndBase::DropColumn() const {
  if (!::IsWindow(m_grid->m_hWnd)) return -1;
  // GetMessagePos gives the screen position of the last message retrieved, packed as in an lParam.
  // The grid is asked for the column first and told of the drop's end afterwards. Without a grid
  // the answer is -1.
  const LRESULT column = m_grid->SendMessage(WM_GRID_DROP_HITTEST, 1, static_cast<LPARAM>(::GetMessagePos()));
  m_grid->SendMessage(WM_GRID_DROP_END, 0, 0);
  return static_cast<int>(column);
}

void CalcWndBase::SelectColumn(int column) {
  // Remembered even when there is no grid window to show it.
  m_current = column;
  if (::IsWindow(m_grid->m_hWnd)) m_grid->SetCurrentCol(column);
}

int CalcWndBase::CurrentGridColumn() const {
  const int column = m_grid->GetCurrentCol();
  // Guards callers against a missing selection and against a column beyond the table; they must
  // stop on -1.
  if (column < 0 || column >= m_table->GetColCount()) {
    AfxMessageBox(u"请先选择一列.", MB_OK);
    return -1;
  }
  return column;
}

void CalcWndBase::OnSamplesChanged() {
  // The reply writes by row, so the rows stay while it runs.
  if (RefuseWhenBusy(kBusyCancelFirst)) return;
  // Without a left window the block stays as it is, and the rows are still rebuilt, which applies
  // a changed ST choice.
  if (m_left) {
    std::vector<int> ids;
    m_left->GetCurrentSamples(ids);
    m_block.Clear();
    m_block.LoadBlock(ids);
  }
  ResetRow();
}

LRESULT CalcWndBase::OnSamplesImported() {
  if (RefuseWhenBusy(kBusyCancelFirst)) return 1;
  if (!m_left) return 1;
  std::vector<int> ids;
  m_left->GeUserImportSamples(ids);
  // When the merge reports false the rows and their values are left alone. The message is answered
  // with 1 in every case, refusals included.
  if (!m_block.Merge(ids)) return 1;
  ResetRow();
  return 1;
}

void CalcWndBase::OnDataArrived() {
  // Marked valid before the hook runs, so OnValuesArrived works on a valid table; the columns are
  // fitted last, to the final content.
  m_table->SetTableInvalid(false);
  OnValuesArrived();
  if (::IsWindow(m_grid->m_hWnd)) m_grid->SetAllColToFitWidth(0);
}

void CalcWndBase::OnShowTemplateTip() {
  BeforeTemplateTip();
  // Copied to the stack because members cannot be read if the tip's loop destroyed this object.
  // The check after it looks the handle up in the permanent map and only compares pointers.
  const HWND self = m_hWnd;
  const CString path = AskTemplateTip();
  // The tip ran its own loop: this window may be gone.
  if (CWnd::FromHandlePermanent(self) != this || path.IsEmpty()) return;
  Load_Calc(path);
}

void CalcWndBase::OnShareCommand(UINT id) {
  if (id == CMD_TOGGLE_TITLE_PARAMS) {
    ResetTitle();
    return;
  }
  // CMD_TOGGLE_INCLUDE_ST: the rows follow the ST choice, then a run when one can go.
  SendMessage(WM_SAMPLES_CHANGED, 0, 0);
  // The message above was sent, not posted, so the rows are already rebuilt here. In a busy window
  // the rows were refused and no run starts either.
  if (!IsBusy() && m_table->GetColCount() > 0 && m_block.GetCount() > 0) OnCalc();
}

LRESULT CalcWndBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (result != -1) OnCreateChildren();
      return result;
    }
    case WM_DESTROY:
    case WM_CLOSE:
      // The request writes into m_table, which this object owns, so it is cancelled before the
      // window goes; default handling follows.
      if (IsBusy()) m_request.Cancel();
      break;
    case WM_SIZE:
      CWnd::WindowProc(message, wParam, lParam);
      LayoutChildren();
      return 0;
    case WM_PAINT:
      PaintCalcPanel(*this);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_COMMAND: {
      // Only a high word of 0 counts, a menu choice or a button click; accelerators and other
      // notifications go to the base class.
      if (HIWORD(wParam) != 0) break;
      calcwndbase::TellMainWindowOfCommand();
      const UINT id = LOWORD(wParam);
      if (id == CMD_TOGGLE_TITLE_PARAMS || id == CMD_TOGGLE_INCLUDE_ST) {
        OnShareCommand(id);
        return 0;
      }
      // The derived class sees the command after the two shared toggles; false passes it on to the
      // default handling.
      if (OnCommand(id)) return 0;
      break;
    }
    case WM_INDICATOR_CHOSEN:
      OnIndicatorChosen(reinterpret_cast<HWND>(wParam), reinterpret_cast<IndicatorInfo*>(lParam));
      return 0;
    case WM_INDICATOR_DROPPED:
      // A drop of several indicators arrives one message at a time and is collected here until
      // WM_INDICATOR_DROP_END. Null pointers, drops on other windows and drops during a run are
      // ignored.
      if (!IsBusy() && lParam && CollectsDropOn(reinterpret_cast<HWND>(wParam)))
        m_pending.push_back(reinterpret_cast<IndicatorInfo*>(lParam));
      return 0;
    case WM_INDICATOR_DROP_END:
      OnIndicatorDropEnd(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_CALC_DATA_ARRIVED:
      OnDataArrived();
      return 0;
    case WM_CALC_CANCEL:
      m_request.Cancel();
      EnableControls(true);
      return 0;
    case WM_CALC_FAILED:
      EnableControls(true);
      return 0;
    case WM_SHOW_TEMPLATE_TIP:
      OnShowTemplateTip();
      return 0;
    case WM_SAMPLES_CHANGED:
      OnSamplesChanged();
      return 0;
    case WM_SAMPLES_IMPORTED:
      return OnSamplesImported();
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::Screener
