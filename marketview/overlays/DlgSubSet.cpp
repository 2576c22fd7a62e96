/*
 * Edits one fund's overlay list in a modal dialog whose controls are created in code. The list box
 * itself holds the working state: each entry carries its security id as item data, and nothing is
 * written back until OnOK collects those ids. The keyboard search and the sample chooser both end
 * in AppendEntry, which looks the security up before it adds a line. WM_CREATE makes the controls,
 * so they exist by the time OnInitDialog fills the list and gives the window its size.
 */
#include "marketview/overlays/DlgSubSet.h"

#include <set>
#include <utility>

#include "control/SecurityKBDict.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "marketview/shared/SubStockSet.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "toolbox/SampleChooserEx.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"

namespace Qn::MarketView {

IMPLEMENT_DYNAMIC(DlgSubSet, CDialog)

namespace dlgsubset {

constexpr char16_t kCaption[] = u"请选择将要叠加的样本";
constexpr char16_t kSearchLabel[] = u"直接添加";
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr int kInset = 6;
constexpr int kListWidth = 150;
constexpr int kColumnOffset = 156;  // from the inset left edge to the right column
constexpr int kSearchTop = 21;      // below the inset top
constexpr int kRowHeight = 21;
constexpr int kRowGap = 6;
constexpr int kLabelWidth = 90;
constexpr int kLabelHeight = 15;
constexpr COLORREF kInsetColour = RGB(221, 221, 221);

// The chooser of the tools library: category flags and its two collections of funds and indices.
constexpr DWORD kChooserFlags = 4106;
constexpr int kChooserCollection1 = 50010112;
constexpr int kChooserCollection2 = 50010032;
constexpr int kFundsAndIndices = 1;

// Layout and Paint both measure from this rectangle, so the controls and the painted background
// stay aligned. A client of 258 by 162 gives 6, 6, 252, 156.
CRect InsetClient(const CWnd& wnd) {
  CRect client;
  wnd.GetClientRect(&client);
  client.DeflateRect(kInset, kInset);
  return client;
}

// A child with a sunken edge, its frame recomputed for it.
void AddClientEdge(CWnd& child) { child.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED); }

}  // namespace dlgsubset

std::vector<BYTE> DlgSubSet::Template() {
  DialogTemplateBuilder builder(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 172, 100, u"", 9, u"宋体");
  return builder.Block();
}

// The template is a member because the dialog is created from that memory only later, in DoModal.
// The wizard is given the search edit before the edit has a window; it is declared after the edit,
// so it is destroyed first.
DlgSubSet::DlgSubSet(int32_t fundId, CWnd* parent) : m_template(Template()), m_fundId(fundId) {
  InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), parent);
  m_wizard.SetDict(FundIndexKBDict::GetInstance());
  m_wizard.SetNotifyWnd(this);
  m_wizard.SetAlignWnd(&m_search);
}

DlgSubSet::~DlgSubSet() {
  // The children go with the dialog's window, before their objects; the
  // search pop-up is a window of its own and goes with its object.
  if (m_hWnd)
    DestroyWindow();
}

void DlgSubSet::CreateChildren() {
  CFont* font = GDIResource::Font(0, 0);
  const CRect none;
  // Without LBS_SORT, AddString appends at the end, which keeps the fund's overlay order.
  // LBS_NOTIFY is needed for the double click that deletes an entry, and LBS_NOINTEGRALHEIGHT
  // keeps the box at the exact height Layout gives it.
  if (m_list.Create(dlgsubset::kChild | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, none, this, kListId)) {
    dlgsubset::AddClientEdge(m_list);
    m_list.SetFont(font, TRUE);
  }
  if (m_search.Create(dlgsubset::kChild | ES_AUTOHSCROLL, none, this, kSearchEditId)) {
    dlgsubset::AddClientEdge(m_search);
    m_search.SetFont(font, TRUE);
  }
  const struct {
    CButton& button;
    const char16_t* text;
    UINT id;
  } buttons[] = {
      {m_choose, u"选择添加", kChooseId},
      {m_delete, u"删除样本", kDeleteId},
      {m_ok, u"完成", IDOK},
      {m_cancel, u"取消", IDCANCEL},
  };
  // The cancel button comes last; Layout takes its window as the sign that the other controls have
  // been made.
  for (const auto& entry : buttons)
    if (entry.button.Create(entry.text, dlgsubset::kChild | BS_PUSHBUTTON, none, this, entry.id))
      entry.button.SetFont(font, TRUE);
}

void DlgSubSet::Layout(int, int) {
  // A WM_SIZE that comes before the controls exist has nothing to place.
  if (!::IsWindow(m_cancel.m_hWnd))
    return;
  const CRect inset = dlgsubset::InsetClient(*this);
  m_list.MoveWindow(inset.left, inset.top, dlgsubset::kListWidth, inset.Height());
  const int left = inset.left + dlgsubset::kColumnOffset;
  const int width = inset.right - left;
  // At the normal client size the right column starts at 162 and is 90 wide. The search edit is at
  // 27, the buttons follow at 54, 81, 108 and 135, and the last one ends at 156, level with the
  // list.
  int top = inset.top + dlgsubset::kSearchTop;
  m_search.MoveWindow(left, top, width, dlgsubset::kRowHeight);
  for (CButton* button : {&m_choose, &m_delete, &m_ok, &m_cancel}) {
    top += dlgsubset::kRowHeight + dlgsubset::kRowGap;
    button->MoveWindow(left, top, width, dlgsubset::kRowHeight);
  }
}

void DlgSubSet::Paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  const CRect inset = dlgsubset::InsetClient(*this);
  dc.FillSolidRect(&inset, dlgsubset::kInsetColour);
  // Declared after the device context, so it is destroyed first, while the context still exists.
  DcStateSaver saver(&dc);
  dc.SelectObject(GDIResource::Font(0, 0));
  dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
  dc.SetBkMode(TRANSPARENT);
  // The label fills the 15 pixels from the inset top; with the search edit starting 21 below that
  // top, a gap of 6 remains.
  CRect label(inset.right - dlgsubset::kLabelWidth, inset.top, inset.right, inset.top + dlgsubset::kLabelHeight);
  dc.DrawText(CString(dlgsubset::kSearchLabel), &label, DT_SINGLELINE | DT_VCENTER);
}

BOOL DlgSubSet::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(dlgsubset::kCaption);
  std::vector<int32_t> ids;
  ReadSubStockSet(ids, m_fundId);
  FillList(ids);
  CRect window(0, 0, kClientWidth, kClientHeight);
  // The constants give the client size; this adds the frame and caption. Centring has to wait
  // until the final size is set.
  CalcWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CenterWindow();
  ShowWindow(SW_SHOW);
  return TRUE;
}

// Replaces the whole list. An id that names no security gets no entry, so a later OnOK saves the
// list without it.
void DlgSubSet::FillList(const std::vector<int32_t>& ids) {
  m_list.ResetContent();
  for (const int32_t id : ids)
    AppendEntry(id);
}

bool DlgSubSet::AppendEntry(int32_t id) {
  Qn::Data::Security* security = GetSecurity(id);
  if (!security)
    return false;
  const int index = m_list.AddString(FormatString(u"%s (%s)", security->GetName(), security->GetCode(false)));
  // AddString reports failure with a negative value, which must not be used as an index.
  if (index < 0)
    return false;
  // Going through uint32_t avoids sign extension in a 64-bit item; FindEntry and ListedIds cast
  // back to int32_t.
  m_list.SetItemData(index, static_cast<DWORD_PTR>(static_cast<uint32_t>(id)));
  return true;
}

int DlgSubSet::FindEntry(int32_t id) const {
  for (int i = 0; i < m_list.GetCount(); ++i)
    if (static_cast<int32_t>(m_list.GetItemData(i)) == id)
      return i;
  return -1;
}

std::vector<int32_t> DlgSubSet::ListedIds() const {
  std::vector<int32_t> ids;
  for (int i = 0; i < m_list.GetCount(); ++i) {
    const auto id = static_cast<int32_t>(m_list.GetItemData(i));
    if (id > 0)
      ids.push_back(id);
  }
  return ids;
}

void DlgSubSet::OnChoose() {
  const std::vector<int32_t> listed = ListedIds();
  std::vector<int> ids(listed.begin(), listed.end());
  // A cancelled chooser leaves the list as it was, including entries not yet saved.
  if (!ChooseSamples(ids))
    return;
  // The chooser ran its own loop: this dialog may have been closed meanwhile.
  if (!::IsWindow(m_list.m_hWnd))
    return;
  FillList(std::vector<int32_t>(ids.begin(), ids.end()));
}

void DlgSubSet::OnDelete() {
  const int selected = m_list.GetCurSel();
  // GetCurSel gives -1 when nothing is selected, and then nothing is deleted.
  if (selected >= 0)
    m_list.DeleteString(static_cast<UINT>(selected));
}

void DlgSubSet::OnSearchChange() {
  if (m_suppressSearch)
    return;
  m_wizard.Show(m_search.GetWindowTextString());
}

void DlgSubSet::OnSearchChosen(int32_t id) {
  if (!::IsWindow(m_search.m_hWnd) || id < 1)
    return;
  // SetWindowText makes the edit send EN_CHANGE before it returns, which would call the wizard
  // again with the empty text. The flag therefore only has to cover this one call.
  m_suppressSearch = true;
  m_search.SetWindowText(u"");
  m_suppressSearch = false;
  // A security already listed is selected instead of added, so the search creates no duplicates.
  const int listed = FindEntry(id);
  if (listed >= 0)
    m_list.SetCurSel(listed);
  else
    AppendEntry(id);
}

void DlgSubSet::OnOK() {
  // The ids must be read while the list still has its window, hence before the base class ends the
  // dialog.
  WriteSubStockSet(ListedIds(), m_fundId);
  CDialog::OnOK();
}

LRESULT DlgSubSet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      // -1 means that creation was refused, so there is no window to put controls in.
      if (result != -1)
        CreateChildren();
      return result;
    }
    case WM_SIZE:
      Layout(LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_ERASEBKGND:
      // Paint covers the whole client area, so erasing it first would only add flicker.
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case kSearchChosenMsg:
      // The pop-up posts the id, a value, never an object that may be gone.
      OnSearchChosen(static_cast<int32_t>(static_cast<uint32_t>(wParam)));
      return 0;
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam);
      const UINT code = HIWORD(wParam);
      if (id == kListId && code == LBN_DBLCLK) {
        OnDelete();
        return 0;
      }
      if (id == kSearchEditId && code == EN_CHANGE) {
        OnSearchChange();
        return 0;
      }
      if (id == kChooseId && code == BN_CLICKED) {
        OnChoose();
        return 0;
      }
      if (id == kDeleteId && code == BN_CLICKED) {
        OnDelete();
        return 0;
      }
      // The IDOK and IDCANCEL buttons are not handled here; they go on to CDialog, which calls
      // OnOK for the first.
      break;
    }
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

bool ShowSubSetDialog(int fundId) {
  // The template is built in memory, so no resource module needs to be current.
  DlgSubSet dialog(fundId);
  return dialog.DoModal() == IDOK;
}

bool ChooseSamples(std::vector<int>& ids) {
  // The chooser's template is built in memory too: no resource module is switched.
  SampleChooserEx chooser(nullptr, dlgsubset::kFundsAndIndices);
  chooser.Load(dlgsubset::kChooserFlags, dlgsubset::kChooserCollection1, dlgsubset::kChooserCollection2);
  // The set sorts the ids and drops repeats: 5, 3, 5 is loaded as 3, 5.
  chooser.Load(std::set<int>(ids.begin(), ids.end()));
  if (chooser.DoModal() != IDOK)
    return false;
  std::vector<int> chosen;
  chooser.GetSampleSelected(chosen);
  // The caller's ids are replaced only after OK.
  ids = std::move(chosen);
  return true;
}

}  // namespace Qn::MarketView
