/*
 * Turns a script or a parameter set into a stack of controls and carries their edits back to the
 * set. The Init methods first clear the old page, then add one control per usable line, and Reset
 * gives the controls windows and positions. A change in a child arrives as WM_PARAM_DATA_CHANGED,
 * is copied into the bound set and is then reported to the parent. The set is only borrowed, so it
 * must outlive its binding. Without a bound set the page still works, but its values have to be
 * fetched with GetParamValue or GetParamValueScript.
 */
#include "parampanel/param/ParamContainer.h"

#include <algorithm>
#include <utility>

#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "parampanel/common/HeaderBand.h"
#include "parampanel/param/BuiltInParamScripts.h"
#include "parampanel/param/ConditionWnd.h"
#include "parampanel/param/FormatSetWnd.h"
#include "parampanel/param/ParamControlFactory.h"
#include "parampanel/param/ParamDateEx.h"
#include "parampanel/param/ParamEditString.h"
#include "parampanel/param/ParamRadioGroup.h"
#include "parampanel/param/ParamReport.h"
#include "platform/mfc/CDC.h"

IMPLEMENT_DYNAMIC(ParamContainer, CWnd)

ParamContainer::ParamContainer()
    : m_conditionEditor(std::make_unique<ConditionWnd>()),
      m_formatStrip(std::make_unique<FormatSetWnd>()),
      m_title(u"参数设置") {}

ParamContainer::~ParamContainer() {
  // Children go before the container's own window. ClearParam also unbinds the set, so a
  // notification during the later steps can write nothing into it.
  ClearParam();
  m_formatStrip.reset();
  m_conditionEditor.reset();
  DestroyWindow();
}

void ParamContainer::SetTitle(const CString& title) {
  m_title = title;
  if (m_hWnd) RecalcFrame();
}

void ParamContainer::SetShowCondition(bool show) { m_showCondition = show; }

void ParamContainer::RecalcFrame() {
  // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, where the header band is reserved;
  // the other flags keep position, size and stacking order.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

int ParamContainer::AddParam(std::unique_ptr<ParamControlBase> control) {
  m_controls.push_back(std::move(control));
  return static_cast<int>(m_controls.size()) - 1;
}

void ParamContainer::ClearParam() {
  m_controls.clear();
  m_param = nullptr;
  if (m_hWnd) Invalidate();
}

const IndicatorInfo* ParamContainer::BoundIndicator() const { return m_param ? m_param->indicator : nullptr; }

bool ParamContainer::FormatWanted() const {
  // A null indicator stops the test before GetShowUnit is called, so an unbound page never wants
  // the strip.
  const IndicatorInfo* indicator = BoundIndicator();
  return m_showFormat && indicator && indicator->GetShowUnit() == 1;
}

bool ParamContainer::ConditionWanted() const {
  const IndicatorInfo* indicator = BoundIndicator();
  return m_showCondition && indicator && indicator->GetFilterLogic() != 0;
}

void ParamContainer::Reset() {
  if (m_hWnd) {
    for (size_t i = 0; i < m_controls.size(); ++i) {
      ParamControlBase& control = *m_controls[i];
      // A control may still have its window from an earlier Reset; that one must go before Create
      // attaches a new one to the same object.
      if (control.m_hWnd) control.DestroyWindow();
      control.Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), this,
                     kFirstControlId + static_cast<UINT>(i));
    }
    // The windows were created with empty rectangles, so nothing is visible until they are laid
    // out.
    Layout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  if (m_showCondition && m_conditionEditor->m_hWnd) {
    if (ConditionWanted()) {
      m_conditionEditor->SetParam(m_param);
      m_conditionEditor->ShowWindow(SW_SHOW);
    } else {
      m_conditionEditor->ShowWindow(SW_HIDE);
    }
  }
  if (m_showFormat && m_formatStrip->m_hWnd) {
    if (FormatWanted()) {
      m_formatStrip->SetParam(m_param);
      m_formatStrip->ShowWindow(SW_SHOW);
    } else {
      m_formatStrip->ShowWindow(SW_HIDE);
    }
  }
}

bool ParamContainer::GetUIScript(const IndicatorInfo* indicator, CStringArray& lines) {
  lines.RemoveAll();
  if (!indicator) return false;
  const CString script = BuiltInParamScript(indicator->GetParamStructType());
  if (script.IsEmpty()) return false;
  SplitParamScript(script, lines);
  return true;
}

// Needs a bound set with an indicator. It only appends, leaving saved values alone: with 5 values,
// 6 defaults and a count of 7, value 5 takes defaults[5] and value 6 becomes an empty text.
void ParamContainer::FillMissingValues(int count) {
  std::vector<CString>& values = m_param->paramValues;
  if (static_cast<int>(values.size()) >= count) return;
  std::vector<CString> defaults;
  Ind_Param::GetDefaultParam(m_param->indicator, defaults);
  for (size_t i = values.size(); static_cast<int>(i) < count; ++i)
    values.push_back(i < defaults.size() ? defaults[i] : CString());
}

bool ParamContainer::InitParamUI(Ind_Param* param) {
  // Checked before ClearParam, so a call without a set or indicator leaves the current page and
  // its binding as they were.
  if (!param || !param->indicator) return false;
  ClearParam();
  // Has to follow ClearParam, which sets m_param to null.
  m_param = param;
  SetTitle(u"指标名称:" + param->indicator->GetName() + u";");
  // The dictionary knows no parameters of an unknown structure, which would
  // pass for one without parameters: its empty page is a failure.
  if (!IsKnownParamStructType(param->indicator->GetParamStructType())) return false;
  if (param->indicator->GetParamCount() > 0) {
    // Only a completely empty list is filled here, directly in the caller's set; a list that is
    // merely short is completed further down, once the number of lines is known.
    if (param->paramValues.empty() && !Ind_Param::GetDefaultParam(param->indicator, param->paramValues)) return false;
    CStringArray lines;
    if (!GetUIScript(param->indicator, lines)) return false;
    // A set saved before its structure grew holds fewer values than the page
    // has lines: the controls of the new parameters start at their defaults.
    FillMissingValues(lines.GetSize());
    for (int i = 0; i < lines.GetSize(); ++i) {
      if (lines[i].Find(u'|') < 0) continue;
      // A value the line carries itself comes first and wins.
      const CString line = lines[i] + u"|VALUE=" + param->paramValues[static_cast<size_t>(i)];
      if (auto control = CreateParamControl(line, ParamPageSource::kBuiltIn)) AddParam(std::move(control));
    }
  }
  // Reached with no controls too when the indicator has no parameters, so that the strips are
  // still updated.
  Reset();
  return true;
}

void ParamContainer::InitUIByScript(const CString& script) {
  ClearParam();
  // An empty script leaves an empty, unbound page and skips Reset.
  if (script.IsEmpty()) return;
  CStringArray lines;
  SplitParamScript(script, lines);
  for (int i = 0; i < lines.GetSize(); ++i)
    if (auto control = CreateParamControl(lines[i], ParamPageSource::kScript)) AddParam(std::move(control));
  Reset();
}

void ParamContainer::InitUIGenerate(const CString& title, const CString& script) {
  SetTitle(title);
  InitUIByScript(script);
}

bool ParamContainer::InitUiByParamId(uint32_t id) {
  // These pages have no bound set, so Reset hides the strips and later changes only notify the
  // parent.
  ClearParam();
  if (id == 3) {
    auto report = std::make_unique<ParamReport>();
    report->SetTitle(u"报告期", true);
    report->SetPromptText(u"");
    report->SetPromptWidth(0);
    AddParam(std::move(report));
    auto reportType = std::make_unique<ParamRadioGroup>();
    reportType->SetTitle(u"报表类型", true);
    reportType->SetPromptText(u"");
    reportType->SetPromptWidth(0);
    reportType->SetButtonMode(false);  // no items yet and nothing chosen, as made
    for (const char16_t* item : {u"合并报表(调整后)", u"合并报表", u"母公司报表(调整后)", u"母公司报表"})
      reportType->AddItem(item);
    // Its windows would choose the first item; it is chosen now, so the
    // page's values do not depend on whether those windows exist yet.
    reportType->SetCurSel(1);
    AddParam(std::move(reportType));
  } else if (id == 13) {
    auto endDate = std::make_unique<ParamDateEx>();
    endDate->SetTitle(u"截止日期", true);
    endDate->SetPromptText(u"");
    endDate->SetPromptWidth(0);
    AddParam(std::move(endDate));
    auto benchmark = std::make_unique<ParamEditString>();
    benchmark->SetPromptText(u"比较基准");
    AddParam(std::move(benchmark));
  }
  Reset();
  return true;
}

void ParamContainer::GetParamValue(CStringArray& values) const {
  values.RemoveAll();
  for (const auto& control : m_controls) values.Add(control->GetValueString(false));
}

void ParamContainer::GetParamValueScript(CString& script) const {
  script.Empty();
  for (const auto& control : m_controls) script += control->GetValueString(true);
}

void ParamContainer::CreateStrips() {
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  m_formatStrip->Create(nullptr, u"", style, CRect(), this, kFormatStripId);
  // The editor gets a window only if conditions are enabled at this moment; that is why its users
  // test m_hWnd before touching it.
  if (m_showCondition) m_conditionEditor->Create(nullptr, u"", style, CRect(), this, kConditionEditorId);
}

// Runs a cursor y down the client area. With margins and spacing of 12, a shown format strip
// occupies 12 to 33 and the first control starts at 45; if that one is 30 high it ends at 75 and y
// becomes 87. An anchored control next is moved up by 12 to start at 75. Nothing is fitted to the
// client height, so what runs past the bottom is cut off.
void ParamContainer::Layout() {
  CRect area;
  GetClientRect(&area);
  area.DeflateRect(m_hMargin, m_vSpacing);
  int y = area.top;
  if (m_formatStrip->m_hWnd) {
    if (FormatWanted()) {
      m_formatStrip->MoveWindow(area.left, y, area.Width(), kFormatStripHeight, TRUE);
      m_formatStrip->ShowWindow(SW_SHOW);
      y += kFormatStripHeight + m_vSpacing;
    } else {
      m_formatStrip->ShowWindow(SW_HIDE);
    }
  }
  for (const auto& control : m_controls) {
    CRect rect(area.left, y, area.right, y + control->GetFitSize().cy);
    // An anchored control continues the one above it, without spacing.
    if (control->IsAnchorTop()) rect.OffsetRect(0, -m_vSpacing);
    // WM_SIZE can arrive before Reset has made the windows; such a control still takes up its
    // height in the stack.
    if (control->m_hWnd) control->MoveWindow(&rect, TRUE);
    // Taken from the shifted rectangle, so the controls below an anchored one move up with it.
    y = rect.bottom + m_vSpacing;
  }
  if (ConditionWanted() && m_conditionEditor->m_hWnd)
    m_conditionEditor->MoveWindow(area.left, y, area.Width(), kConditionEditorHeight, TRUE);
}

void ParamContainer::Paint() {
  // CPaintDC also validates the dirty region; without it the system would keep sending WM_PAINT.
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_backColor);
}

void ParamContainer::_DrawHeader(CDC* dc, const CRect& rect) { DrawHeaderTitle(dc, rect, m_backColor, m_title); }

// Copies the whole page and not just the changed control, so a value written straight into a bound
// set is overwritten at the next change.
void ParamContainer::_NotifyDataChanged() {
  if (m_param) {
    // Control i edits value i (InitParamUI built the page so); a control
    // added to the page afterwards has no value to write.
    const size_t count = std::min(m_controls.size(), m_param->paramValues.size());
    for (size_t i = 0; i < count; ++i) m_param->paramValues[i] = m_controls[i]->GetValueString(false);
    if (m_formatStrip->m_hWnd && FormatWanted()) m_param->SetFormatWord(m_formatStrip->GetFormatWord());
    // A set whose compOp is 0 keeps its condition word and limits unchanged.
    if (m_showCondition && m_conditionEditor->m_hWnd && m_param->indicator && m_param->compOp != 0) {
      m_param->SetCompWord(m_conditionEditor->GetCompWord());
      m_param->limits = m_conditionEditor->GetLimitText();
    }
  }
  // Sent last and synchronously, so the parent already finds the new values in the set when it
  // handles the message.
  if (const HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr)
    ::SendMessage(parent, WM_PARAM_DATA_CHANGED, 2, reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT ParamContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // Only the strips are made here. A page built before the window existed needs another Reset
      // to get its controls' windows.
      if (result != -1) CreateStrips();
      return result;
    }
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      Layout();
      return result;
    }
    case WM_PAINT: Paint(); return 0;
    // Reports the background as erased because Paint fills the client area itself, which avoids
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_NCCALCSIZE:
      // Both forms of the message hold the proposed window rectangle first;
      // the band lies above the normal border.
      if (m_showHeader) reinterpret_cast<RECT*>(lParam)->top += m_headerHeight;
      // The call after the switch then takes the borders off the lowered rectangle: a proposed top
      // of 100 becomes 120 before the border is added.
      break;
    case WM_NCPAINT: {
      // The default frame is drawn first, so the band painted afterwards is not covered by it.
      CWnd::WindowProc(message, wParam, lParam);
      if (m_showHeader)
        PaintHeaderBand(*this, m_backColor, [this](CDC* dc, const CRect& band) { _DrawHeader(dc, band); });
      return 1;
    }
    // Handled here and not passed on as it came: the parent receives the container's own message
    // instead, after the set has been updated.
    case WM_PARAM_DATA_CHANGED: _NotifyDataChanged(); return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
