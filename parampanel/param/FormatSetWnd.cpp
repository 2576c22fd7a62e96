/*
 * Keeps a magnitude list and a decimals list in step with one packed format word. SetParam fills
 * and selects the lists from the set and computes the word; a choice by the user recomputes the
 * word from both lists and posts a notice to the strip's own window, which forwards it to the
 * parent. The set itself is only read here. The lists are created during WM_CREATE, so SetParam
 * shows nothing before the window exists.
 */
#include "parampanel/param/FormatSetWnd.h"

#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/table/TColInfo.h"
#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/CalcConstants.h"
#include "parampanel/param/ParamControlBase.h"
#include "parampanel/param/ParamWidgets.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"

namespace {

constexpr ParamWord kFormatDecimals[] = {{0, u"0"}, {1, u"1"}, {2, u"2"}, {3, u"3"}, {4, u"4"}, {5, u"5"}};
constexpr int kFormatFirstMagnitude = 1;
constexpr int kFormatLastMagnitude = 5;
constexpr int kFormatListWidth = 90;
constexpr int kFormatDropHeight = 200;
constexpr UINT kFormatTextFormat = DT_SINGLELINE | DT_VCENTER;

// Magnitude 2 with 3 decimals gives 2 * 65536 + 3 = 131075. The mask keeps a negative decimals
// value from disturbing the high half.
int32_t FormatWordOf(int32_t magnitude, int32_t decimals) { return magnitude * 65536 + (decimals & 0xFFFF); }

}  // namespace

IMPLEMENT_DYNAMIC(FormatSetWnd, CWnd)

FormatSetWnd::FormatSetWnd()
    : m_title(u"显示格式"),
      m_magnitudes(std::make_unique<CComboBox>()),
      m_decimals(std::make_unique<CComboBox>()) {}

// Destroys the window while the combo box objects still exist; the members go only after this
// body.
FormatSetWnd::~FormatSetWnd() { DestroyWindow(); }

void FormatSetWnd::SetParam(Ind_Param* param) {
  m_param = param;
  if (!m_param || !m_param->indicator || m_param->indicator->GetDataType() != kTypeReal) return;
  if (!::IsWindow(m_magnitudes->m_hWnd) || !::IsWindow(m_decimals->m_hWnd)) return;
  const IndicatorInfo& indicator = *m_param->indicator;
  // One half other than zero is enough to count as a stored format, and then both halves come from
  // the set. Two zeros mean none is stored, so both come from the indicator.
  const bool stored = m_param->GetCurrentRatio() != 0 || m_param->GetCurrentDecimal() != 0;
  const int32_t magnitude = stored ? m_param->GetCurrentRatio() : indicator.GetDefaultUnit();
  const int32_t decimals = stored ? m_param->GetCurrentDecimal() : indicator.GetDecimal();

  m_refreshing = true;
  m_magnitudes->ResetContent();
  const CString unit = indicator.GetDataUnit(false);
  for (int32_t code = kFormatFirstMagnitude; code <= kFormatLastMagnitude; ++code) {
    CString text = CString(FindParamWord(kCalcUnitWords, code)) + unit;
    // Only a code without a word, for an indicator without a unit, leaves the text empty; the
    // prompt avoids a blank row.
    if (text.IsEmpty()) text = u"选择数量级";
    // The code travels as item data, since the row index starts at 0 and the codes at 1.
    m_magnitudes->SetItemData(m_magnitudes->AddString(text), static_cast<DWORD_PTR>(code));
  }
  const bool magnitudeShown = SelectParamCode(*m_magnitudes, magnitude);
  if (!magnitudeShown) m_magnitudes->SetCurSel(0);
  const bool decimalsShown = SelectParamCode(*m_decimals, decimals);
  if (!decimalsShown) m_decimals->SetCurSel(0);
  m_refreshing = false;
  // A half without a matching row counts as 0: magnitude 7 with 2 decimals gives the word 2.
  m_formatWord = FormatWordOf(magnitudeShown ? magnitude : 0, decimalsShown ? decimals : 0);
}

void FormatSetWnd::CreateLists() {
  CreateParamList(*m_magnitudes, {}, this, kMagnitudeListId);
  CreateParamList(*m_decimals, kFormatDecimals, this, kDecimalsListId);
}

// The labels in Paint use matching offsets: they end at 110 and 258, where the lists begin. For a
// combo box the height of 200 includes the opened list.
void FormatSetWnd::Layout() {
  CRect client;
  GetClientRect(&client);
  if (m_magnitudes->m_hWnd)
    m_magnitudes->MoveWindow(client.left + 110, client.top, kFormatListWidth, kFormatDropHeight, TRUE);
  if (m_decimals->m_hWnd)
    m_decimals->MoveWindow(client.left + 258, client.top, kFormatListWidth, kFormatDropHeight, TRUE);
}

void FormatSetWnd::Paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_backColor);
  DcStateSaver saver(&dc);
  dc.SelectObject(CalcGDI::Font());
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  CRect title(client.left, client.top, client.left + 60, client.bottom);
  dc.DrawText(m_title, &title, kFormatTextFormat);
  CRect unit(client.left + 60, client.top, client.left + 110, client.bottom);
  dc.DrawText(u"单位:", &unit, kFormatTextFormat);
  CRect decimals(client.left + 208, client.top, client.left + 258, client.bottom);
  dc.DrawText(u"小数位:", &decimals, kFormatTextFormat);
}

void FormatSetWnd::OnUserChange() {
  m_formatWord = FormatWordOf(SelectedParamCode(*m_magnitudes, 0), SelectedParamCode(*m_decimals, 0));
  // Posted to this window, so the combo box finishes its own notification before the parent
  // reacts.
  PostMessage(WM_PARAM_DATA_CHANGED, kFormatChanged, 0);
}

LRESULT FormatSetWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (result != -1) CreateLists();
      return result;
    }
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      Layout();
      return result;
    }
    case WM_PAINT: Paint(); return 0;
    // Paint fills the whole client area, so erasing first would only cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam);
      if (HIWORD(wParam) != CBN_SELCHANGE || (id != kMagnitudeListId && id != kDecimalsListId)) break;
      // Selection notices that arrive while SetParam fills the lists are swallowed.
      if (!m_refreshing) OnUserChange();
      return 0;
    }
    case WM_PARAM_DATA_CHANGED:
      if (const HWND parent = ::GetParent(m_hWnd)) ::SendMessage(parent, message, wParam, lParam);
      return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
