/*
 * Lists a fund's posts of chosen dates in a grid and loads the selected post's page into the web
 * view below it. The fund and the dates must be set before the dialog runs, because OnInitDialog
 * reads the posts with them into the display table, which the adapter then presents to the grid. A
 * click travels from the grid to the adapter, which posts WM_F10_SHOW_POST with the post id back
 * to the dialog; ShowPost then navigates the web view. The first listed post is opened through the
 * same message.
 */
#include "marketview/posts/DlgF10Info.h"

#include <algorithm>

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "marketview/posts/InfoPostFile.h"
#include "platform/gui/DialogTemplate.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "profile/UserPrivacy.h"
#include "widgets/web/WebCtrlWithToolbar.h"

namespace Qn::MarketView {

namespace dlgf10info {

using Qn::Core::dtype_int4;
using Qn::Core::dtype_val_string;

constexpr WORD kPoints = 8;
constexpr char16_t kFace[] = u"MS Shell Dlg";
constexpr char16_t kDefaultCaption[] = u"F10信息";
constexpr int kFitMargin = 8;

struct ColumnDef {
  Qn::Core::tagDataType type;
  const char16_t* title;
};
// The order must follow DlgF10Info::Column: the constructor adds the columns by index while
// AddPostRow fills them by enumerator. Each type must also match the value set there; the post
// time is a string because it arrives already formatted.
constexpr ColumnDef kColumns[DlgF10Info::kColumnCount] = {
    {dtype_int4, u""},  // post id, hidden in the grid
    {dtype_val_string, u"标题"},
    {dtype_int4, u"信息价值"},
    {dtype_int4, u"信息价值积分"},
    {dtype_int4, u"营销价值"},
    {dtype_int4, u"营销价值积分"},
    {dtype_val_string, u"发帖时间"},
    {dtype_val_string, u"通讯员"},
};

void AddPostRow(Qn::Core::Table_Display& table, const InfoPost& post) {
  // Taken before AddRow, so the old count is the new row's index: 0 in an empty table.
  const uint32_t row = table.GetRowCount();
  table.AddRow(1);
  table.SetCell(DlgF10Info::kPostIdCol, row, post.postId);
  table.SetCell(DlgF10Info::kTitleCol, row, post.title);
  table.SetCell(DlgF10Info::kInfoValueCol, row, post.infoValue);
  table.SetCell(DlgF10Info::kInfoValueScoreCol, row, post.infoValueScore);
  table.SetCell(DlgF10Info::kMarketingValueCol, row, post.marketingValue);
  table.SetCell(DlgF10Info::kMarketingValueScoreCol, row, post.marketingValueScore);
  table.SetCell(DlgF10Info::kTimeCol, row, InfoPostTimeText(post.date, post.time));
  table.SetCell(DlgF10Info::kCorrespondentCol, row, post.correspondent);
}

// A child with a sunken edge, its frame recomputed for it.
void AddClientEdge(CWnd& child) { child.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED); }

}  // namespace dlgf10info

LRESULT F10GridWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_GRID_CELL_CLICKED)
    return GridWnd::WindowProc(message, wParam, lParam);
  const int row = static_cast<int>(wParam);
  // Without columns the last column would be -1, so the selection is skipped; the click is still
  // passed on as a row click.
  if (GetColCount() > 0) {
    SelectCell(row, 0, row, GetColCount() - 1, kSelectReplace, true);
    ForceRedraw();
  }
  return GridWnd::WindowProc(WM_GRID_ROW_CLICKED, wParam, 0);
}

F10Adapter::~F10Adapter() = default;

void F10Adapter::InitAdapter() {
  const auto* display = dynamic_cast<const Qn::Core::Table_Display*>(m_table);
  // A null m_table ends here too, since dynamic_cast of a null pointer gives null.
  if (!display) {
    GridAdapterTable::InitAdapter();
    return;
  }
  _ClearCurrentInfo();
  for (uint32_t col = 0; col < display->GetColCount(); ++col)
    m_colInfos.emplace_back(display->GetTitle(col), 60, col != DlgF10Info::kPostIdCol, true);
  _InitVisibleColInfo();
}

void F10Adapter::OnCellClicked(int row, int) { OnRowClicked(row); }

void F10Adapter::OnRowClicked(int row) {
  // GetRowCount is the upper bound, so a click below the last row or a row of -1 reads no cell.
  if (!m_table || !m_dialog || !::IsWindow(m_dialog->m_hWnd) || row < 0 || row >= GetRowCount())
    return;
  int32_t postId = 0;
  m_table->GetCell(DlgF10Info::kPostIdCol, static_cast<uint32_t>(row), postId);
  // Posted, so the click handler returns before the page is loaded. The step through uint32_t
  // keeps a negative id from being sign-extended in a 64-bit WPARAM: -1 travels as 0xFFFFFFFF, and
  // WindowProc turns it back into -1.
  m_dialog->PostMessage(WM_F10_SHOW_POST, static_cast<WPARAM>(static_cast<uint32_t>(postId)), 0);
}

std::vector<BYTE> DlgF10Info::Template() {
  DialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 400, 300, u"",
                                dlgf10info::kPoints, dlgf10info::kFace);
  return builder.Block();
}

DlgF10Info::DlgF10Info(CWnd* parent)
    : m_template(Template()),
      m_table(std::make_unique<Qn::Core::Table_Display>()),
      m_adapter(std::make_unique<F10Adapter>(this)),
      m_grid(std::make_unique<F10GridWnd>()),
      m_webView(std::make_unique<WebCtrlWithToolbar>()) {
  // Receives a pointer into m_template, so that vector must not be changed or freed while the
  // dialog can still run.
  InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), parent);
  for (uint32_t col = 0; col < kColumnCount; ++col) {
    m_table->AddCol(dlgf10info::kColumns[col].type, false);
    m_table->SetTitle(col, dlgf10info::kColumns[col].title);
  }
  m_grid->ModifyOpFlags(~0u, 0);
  m_grid->SetShowMenuBar(false);
}

DlgF10Info::~DlgF10Info() {
  // The web view and the grid go before the adapter and the table they show.
  m_webView.reset();
  m_grid.reset();
  m_adapter.reset();
  m_table.reset();
}

LRESULT DlgF10Info::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // The base class goes first; a result of -1 means that creation failed, and then no children
      // are made.
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      if (result != -1)
        CreateChildren();
      return result;
    }
    case WM_SIZE:
      Layout(LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_F10_SHOW_POST:
      ShowPost(static_cast<int32_t>(static_cast<uint32_t>(wParam)));
      return 0;
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// The children start with empty rectangles and get their places from Layout at a later WM_SIZE.
// Layout needs both windows, so if either creation fails, neither is placed.
void DlgF10Info::CreateChildren() {
  const CRect none;
  if (m_grid->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, none, this, kGridId))
    dlgf10info::AddClientEdge(*m_grid);
  if (m_webView->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, none, this, kWebViewId))
    dlgf10info::AddClientEdge(*m_webView);
}

void DlgF10Info::Layout(int width, int height) {
  if (!::IsWindow(m_grid->m_hWnd) || !::IsWindow(m_webView->m_hWnd))
    return;
  // The grid takes at most kGridHeight, the web view the rest: a height of 600 gives 120 and 480,
  // a height of 100 gives 100 and 0. The minimum keeps the view's height from going negative.
  const int gridHeight = std::min(kGridHeight, height);
  m_grid->MoveWindow(0, 0, width, gridHeight);
  m_webView->MoveWindow(0, gridHeight, width, height - gridHeight);
}

BOOL DlgF10Info::OnInitDialog() {
  CDialog::OnInitDialog();
  if (Qn::Data::Security* fund = GetSecurity(m_fundId))
    SetWindowText(FormatString(u"%s [%s]", fund->GetName(), fund->GetCode(false)));
  else
    SetWindowText(dlgf10info::kDefaultCaption);

  // The table is filled before the adapter and the grid are attached, and the widths are fitted
  // last, when the rows are there to measure.
  ReadPosts();
  m_adapter->AssignTable(m_table.get());
  m_grid->AssignAdapter(m_adapter.get());
  m_grid->SetAllColFitWidth(dlgf10info::kFitMargin);

  if (m_table->GetRowCount() > 0) {
    int32_t first = 0;
    m_table->GetCell(kPostIdCol, 0, first);
    // Waits in the queue until messages are dispatched again, so the first page is not loaded in
    // the middle of the initialisation. With no rows nothing is posted.
    PostMessage(WM_F10_SHOW_POST, static_cast<WPARAM>(static_cast<uint32_t>(first)), 0);
  }

  CRect window(0, 0, kClientWidth, kClientHeight);
  // Grows the rectangle by the window's frame, so that 800 by 600 is the size of the client area
  // and not of the whole window.
  CalcWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CenterWindow();
  ShowWindow(SW_SHOW);
  return TRUE;
}

void DlgF10Info::ReadPosts() {
  // Posts keep the file's order, so row 0, which OnInitDialog opens, is the first match in the
  // file and not necessarily the newest. An empty list of dates lists nothing.
  for (const InfoPost& post : LoadInfoPostFile(m_fundId))
    if (std::find(m_dates.begin(), m_dates.end(), post.date) != m_dates.end())
      dlgf10info::AddPostRow(*m_table, post);
}

void DlgF10Info::ShowPost(int32_t postId) {
  const CString base = Qn::Core::UserInfo::SysInfo()->GetServerAddr(u"Info", u"Web");
  const CString url = InfoPostPageUrl(base, postId, Qn::Core::UserInfo::PrivacyInfo()->GetUserNameW());
  // Without the service's address there is no page to show: the view stays blank.
  if (url.IsEmpty() || !::IsWindow(m_webView->m_hWnd))
    return;
  m_webView->Navigate2(url);
}

void ShowF10InfoDialog(const std::vector<int32_t>& dates, int fundId) {
  // The template is built in memory, so no resource module needs to be current.
  auto dialog = std::make_unique<DlgF10Info>();
  dialog->SetFundId(fundId);
  dialog->SetDates(dates);
  dialog->DoModal();
}

}  // namespace Qn::MarketView
