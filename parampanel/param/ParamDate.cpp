/*
 * Edits one calendar day, held both as a date and as its yyyymmdd text. The picker is created on
 * WM_CREATE from the stored date, so a date set earlier is not lost. Later changes, whether from
 * the picker's notification, a caller or a narrowed range, go through SetDate, which stores the
 * day, updates the picker and tells the parent.
 */
#include "parampanel/param/ParamDate.h"

#include "parampanel/param/ParamDates.h"
#include "parampanel/param/ParamWidgets.h"

namespace {

constexpr int kDatePickerWidth = 120;

}  // namespace

bool LimitParamPicker(CDateTimeCtrl& picker, const COleDateTime& a, const COleDateTime& b) {
  // The day is compared before and after, as the picker itself moves a day that falls outside the
  // new range.
  const int32_t before = PickerYmd(picker);
  if (b < a) picker.SetRange(&b, &a);
  else picker.SetRange(&a, &b);
  return PickerYmd(picker) != before;
}

bool FocusOwnerOnPickerEnter(CWnd& owner, CDateTimeCtrl& picker, const MSG* msg) {
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN || !picker.m_hWnd) return false;
  if (msg->hwnd != picker.m_hWnd && !::IsChild(picker.m_hWnd, msg->hwnd)) return false;
  // This has to be asked before the key is sent, because the key may close the calendar.
  const bool dropped = picker.GetMonthCalHandle() != nullptr;
  if (dropped) picker.SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
  owner.SetFocus();
  return dropped;
}

IMPLEMENT_DYNCREATE(ParamDate, ParamControlBase)

ParamDate::ParamDate() : m_picker(std::make_unique<CDateTimeCtrl>()) {
  m_id = 201;
  StoreDate(COleDateTime::GetCurrentTime());
}

ParamDate::ParamDate(const CString& script) : ParamControlBase(script), m_picker(std::make_unique<CDateTimeCtrl>()) {
  m_id = 201;
  CString value;
  // The base constructor has put the raw VALUE text into m_value; StoreDate replaces it with the
  // text of the date actually held.
  StoreDate(ParseValue(script, u"VALUE", value) ? DateFromYmd(ScriptInt(value)) : COleDateTime::GetCurrentTime());
}

CString ParamDate::GetControlName() const { return u"标准日期"; }

int32_t ParamDate::GetDate() const { return YmdFromDate(m_date); }

void ParamDate::StoreDate(const COleDateTime& date) {
  m_date = date;
  m_value.Format(u"%d", YmdFromDate(date));
}

void ParamDate::SetDate(int32_t ymd) { SetDate(DateFromYmd(ymd)); }

void ParamDate::SetDate(const COleDateTime& date) {
  // A picker can report one change twice, and this test drops the repeat. Only the day counts, not
  // the time of day.
  if (YmdFromDate(date) == YmdFromDate(m_date)) return;
  StoreDate(date);
  if (!m_picker->m_hWnd) return;
  // WindowProc ignores the picker's change notices while this is set, so pushing a value in cannot
  // re-enter SetDate.
  m_updating = true;
  m_picker->SetTime(m_date);
  m_updating = false;
  _NotifyDataChanged();
}

void ParamDate::SetRange(int32_t a, int32_t b) { SetRange(DateFromYmd(a), DateFromYmd(b)); }

void ParamDate::SetRange(const COleDateTime& a, const COleDateTime& b) {
  if (!m_picker->m_hWnd || !LimitParamPicker(*m_picker, a, b)) return;
  COleDateTime shown;
  if (m_picker->GetTime(shown)) SetDate(shown);
}

BOOL ParamDate::PreTranslateMessage(MSG* msg) {
  return FocusOwnerOnPickerEnter(*this, *m_picker, msg) || ParamControlBase::PreTranslateMessage(msg);
}

void ParamDate::_Relayout() {
  if (!m_picker->m_hWnd) return;
  m_picker->MoveWindow(m_rcContent.left, m_rcContent.top, kDatePickerWidth, m_rcContent.Height(), TRUE);
}

void ParamDate::CreatePicker() {
  if (!CreateParamDatePicker(*m_picker, this, kPickerId)) return;
  m_picker->SetTime(m_date);
  m_widgetsCreated = true;
}

LRESULT ParamDate::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ParamControlBase::WindowProc(message, wParam, lParam);
  // A result of -1 means that the window's creation failed, and then no picker is made.
  if (message == WM_CREATE && result != -1) CreatePicker();
  if (message == WM_NOTIFY && !m_updating && m_picker->m_hWnd) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == kPickerId && header->code == DTN_DATETIMECHANGE) {
      COleDateTime date;
      if (m_picker->GetTime(date)) SetDate(date);
    }
  }
  return result;
}
