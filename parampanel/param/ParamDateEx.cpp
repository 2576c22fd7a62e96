/*
 * Edits one number that is either a small preset code or a yyyymmdd date. Two radio buttons choose
 * between the kinds, with a preset list beside one and a date picker beside the other. WM_CREATE
 * builds the widgets, and m_widgetsCreated holds back layout and notifications until they exist.
 * User input from the buttons, the list and the picker ends in SetDate, which stores the value,
 * brings the widgets into line under m_updating and tells the parent. When m_using holds exactly
 * one known preset, its text stands on the button and there is no list.
 */
#include "parampanel/param/ParamDateEx.h"

#include <span>

#include "formula/config/FileSyn.h"
#include "parampanel/param/CalcConstants.h"
#include "parampanel/param/ParamDate.h"
#include "parampanel/param/ParamDates.h"
#include "parampanel/param/ParamFitSize.h"
#include "parampanel/param/ParamWidgets.h"

namespace {

// Values up to this are preset codes, larger ones dates.
constexpr int32_t kDateExLastPreset = 13;
// The buttons' first check splits presets from dates here.
constexpr int32_t kDateExDateButtonFrom = 10000;
// Pickers show a value's own date only past this one.
constexpr int32_t kDateExShownAfter = 19700101;
constexpr int32_t kDateExFirstDay = 19900101;
// The designer's mask covers the codes 1 to 13.
constexpr int32_t kDateExDesignerCodes = 13;

constexpr int kDateExRadioWidth = 21;
constexpr int kDateExSingleWidth = 111;
constexpr int kDateExListWidth = 90;
constexpr int kDateExListHeight = 200;
constexpr int kExPickerWidth = 120;
// Both arrangements are this wide: 21 + 90 + 21 + 120 with the list, 111 + 21 + 120 without it.
constexpr int kExWidgetsWidth = 252;

std::span<const ParamWord> DateExPresetsOfType(int32_t specialType) {
  switch (specialType) {
    case 1: return kCalcFundDatePresets;
    case 2: return kCalcDisclosureDatePresets;
    default: return kCalcDatePresets;
  }
}

// The last day the picker offers: the latest data date once the service
// configuration published one, else today.
int32_t DateExLastPickerYmd() {
  // One load into a local makes the test and the returned day use the same value, even if another
  // thread publishes a date in between.
  const int latest = FileSyn::GetInstance()->latestDate.load();
  return latest != 0 ? latest : TodayYmd();
}

}  // namespace

IMPLEMENT_DYNCREATE(ParamDateEx, ParamControlBase)

ParamDateEx::ParamDateEx()
    : m_presetButton(std::make_unique<CButton>()),
      m_dateButton(std::make_unique<CButton>()),
      m_presetList(std::make_unique<CComboBox>()),
      m_picker(std::make_unique<CDateTimeCtrl>()) {
  m_id = 202;
  m_promptText = u"日期:";
  StoreDate(1);
}

ParamDateEx::ParamDateEx(const std::set<int32_t>& allowed) : ParamDateEx() {
  m_using = allowed;
  // The set is sorted, so this is the smallest allowed code: 3 for 7 and 3.
  StoreDate(m_using.empty() ? 1 : *m_using.begin());
}

ParamDateEx::ParamDateEx(const CString& script)
    : ParamControlBase(script),
      m_presetButton(std::make_unique<CButton>()),
      m_dateButton(std::make_unique<CButton>()),
      m_presetList(std::make_unique<CComboBox>()),
      m_picker(std::make_unique<CDateTimeCtrl>()) {
  m_id = 202;
  int32_t specialType = 0;
  ParseInt(script, u"SPECIALTYPE", specialType);
  // A line without SPECIALTYPE, or with a type other than 1 and 2, gets the general presets.
  const std::span<const ParamWord> presets = DateExPresetsOfType(specialType);
  m_presets.assign(presets.begin(), presets.end());
  CStringArray codes;
  ParseList(script, u"USING", codes);
  // The set drops duplicates and the order of the list: "5,2,5," becomes 2 and 5.
  for (int i = 0; i < codes.GetSize(); ++i) m_using.insert(ScriptInt(codes[i]));
  CString value;
  if (ParseValue(script, u"VALUE", value)) StoreDate(ScriptInt(value));
  else StoreDate(m_using.empty() ? 1 : *m_using.begin());
}

CString ParamDateEx::GetControlName() const { return u"扩展日期"; }

void ParamDateEx::StoreDate(int32_t value) {
  m_date = value;
  m_value.Format(u"%d", value);
}

// Null for no code, for several, and for one code that the presets do not contain. The result
// points into m_presets and holds only until that changes.
const ParamWord* ParamDateEx::SinglePreset() const {
  if (m_using.size() != 1) return nullptr;
  for (const ParamWord& preset : m_presets)
    if (preset.code == *m_using.begin()) return &preset;
  return nullptr;
}

void ParamDateEx::SetDate(int32_t value) {
  // A widget brought into line with the stored value may report that value again; this test ends
  // the round and keeps the parent from being told twice.
  if (value == m_date) return;
  StoreDate(value);
  if (!m_hWnd) return;
  if (m_widgetsCreated) {
    m_updating = true;
    // 13 is still a preset and 14 already counts as a date.
    if (value > kDateExLastPreset) {
      CheckParamRadio({m_presetButton.get(), m_dateButton.get()}, m_dateButton.get());
      ShowYmdInPicker(*m_picker, value);
    } else {
      CheckParamRadio({m_presetButton.get(), m_dateButton.get()}, m_presetButton.get());
      // The one allowed code is the only preset there is; the value text
      // keeps the number given.
      if (m_using.size() == 1) m_date = *m_using.begin();
      else if (m_presetList->m_hWnd) SelectParamCode(*m_presetList, value);
    }
    m_updating = false;
    // Must follow the radio checks above, as the preset button's state decides which side is
    // enabled.
    UpdateEnabled();
  }
  _NotifyDataChanged();
}

void ParamDateEx::SetRange(int32_t a, int32_t b) { SetRange(DateFromYmd(a), DateFromYmd(b)); }

void ParamDateEx::SetRange(const COleDateTime& a, const COleDateTime& b) {
  // A preset is no day of the picker's, and stays.
  if (m_picker->m_hWnd && LimitParamPicker(*m_picker, a, b) && m_date > kDateExLastPreset)
    SetDate(PickerYmd(*m_picker));
}

CSize ParamDateEx::GetFitSize() const {
  CSize size = ParamControlBase::GetFitSize();
  // With the default margins and prompt width this is 78 + 3 * 8 + 252 = 354.
  size.cx = ParamFitSum(int64_t{size.cx} + 3 * int64_t{m_hMargin} + kExWidgetsWidth);
  return size;
}

void ParamDateEx::ModifyByScript(const CString& script, bool relayout) {
  ParamControlBase::ModifyByScript(script, false);
  CString mask;
  if (ParseValue(script, u"USING", mask)) {
    // Here USING is a bit mask, unlike the comma list that the script constructor reads and
    // ToScriptString writes. Bit 0 stands for code 1, so 5 selects the codes 1 and 3, and 0
    // empties the set.
    const auto bits = static_cast<uint32_t>(ScriptInt(mask));
    m_using.clear();
    for (int32_t code = 1; code <= kDateExDesignerCodes; ++code)
      if (bits & (1u << (code - 1))) m_using.insert(code);
  }
  if (relayout) _Relayout();
}

void ParamDateEx::ToScriptString(CString& out, bool withValue) const {
  ParamControlBase::ToScriptString(out, withValue);
  if (m_using.empty()) return;
  out += u"|USING=";
  for (const int32_t code : m_using) out.AppendFormat(u"%d,", code);
}

void ParamDateEx::ToGenerateScript(CString& out, bool withValue) const {
  ParamControlBase::ToGenerateScript(out, withValue);
  // The line feed comes first because the base's text ends without one. The 13 items match the 13
  // mask bits that ModifyByScript reads back under USING.
  out += u"\n302|TITLE=\"特殊日期\"仅使用以下内容|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=0|BOXFLAGS=15|BORDERFLAGS=15"
         u"|ANCHORTOP=0|VARNAME=USING|ROWCOUNT=7"
         u"|ITEMS=最新日期,上市日期,本周初,本月初,本年初,1周前,1月前,3月前,6月前,1年前,2年前,G日,全流通日,";
  if (!withValue) return;
  // Codes without a bit of their own (below 1, above 32) are left out.
  uint32_t bits = 0;
  for (const int32_t code : m_using)
    if (code >= 1 && code <= 32) bits |= 1u << (code - 1);
  // The codes 1 and 3 give 5. Code 32 sets the sign bit and alone prints as -2147483648, which the
  // cast in ModifyByScript turns back into the same bits.
  out.AppendFormat(u"|VALUE=%d", static_cast<int32_t>(bits));
}

BOOL ParamDateEx::PreTranslateMessage(MSG* msg) {
  return FocusOwnerOnPickerEnter(*this, *m_picker, msg) || ParamControlBase::PreTranslateMessage(msg);
}

void ParamDateEx::_Relayout() {
  // A size message can arrive before the widgets have been created, or after their creation
  // failed.
  if (!m_widgetsCreated) return;
  const CRect& c = m_rcContent;
  int x = c.left;
  // The existing list window decides the arrangement, not m_using, so changing the allowed codes
  // later does not rearrange the widgets. With the content at 77 the button stands at 77, the list
  // at 98, the date button at 196 and the picker at 217.
  if (m_presetList->m_hWnd) {
    m_presetButton->MoveWindow(x, c.top, kDateExRadioWidth, c.Height(), TRUE);
    x += kDateExRadioWidth;
    // For a combo box with a drop-down list, this height includes the dropped list, so it does not
    // follow the content height.
    m_presetList->MoveWindow(x, c.top, kDateExListWidth, kDateExListHeight, TRUE);
    x += kDateExListWidth;
  } else {
    m_presetButton->MoveWindow(x, c.top, kDateExSingleWidth, c.Height(), TRUE);
    x += kDateExSingleWidth;
  }
  x += m_hMargin;
  m_dateButton->MoveWindow(x, c.top, kDateExRadioWidth, c.Height(), TRUE);
  m_picker->MoveWindow(x + kDateExRadioWidth, c.top, kExPickerWidth, c.Height(), TRUE);
}

void ParamDateEx::CreateWidgets() {
  const ParamWord* single = SinglePreset();
  if (!CreateParamRadio(*m_presetButton, single ? single->text : u"", true, m_date < kDateExDateButtonFrom, this,
                        kPresetButtonId) ||
      !CreateParamRadio(*m_dateButton, u"", false, m_date > kDateExDateButtonFrom, this, kDateButtonId))
    return;
  if (!single) {
    if (!CreateParamList(*m_presetList, m_presets, this, kPresetListId)) return;
    SelectParamCodeOrFirst(*m_presetList, m_date);
  }
  if (!CreateParamDatePicker(*m_picker, this, kPickerId)) return;
  const COleDateTime first = DateFromYmd(kDateExFirstDay);
  const COleDateTime last = DateFromYmd(DateExLastPickerYmd());
  m_picker->SetRange(&first, &last);
  ShowYmdInPicker(*m_picker, m_date > kDateExShownAfter ? m_date : TodayYmd());
  // Set last: a failed step above returns early, and the control then ignores commands and
  // notifications and moves no widgets.
  m_widgetsCreated = true;
  UpdateEnabled();
}

void ParamDateEx::UpdateEnabled() {
  const bool preset = m_presetButton->GetCheck() == BST_CHECKED;
  if (m_presetList->m_hWnd) m_presetList->EnableWindow(preset);
  m_picker->EnableWindow(!preset);
}

void ParamDateEx::OnButtonClicked() {
  // Runs before SetDate, which returns early when the value is unchanged and would then leave the
  // wrong side enabled.
  UpdateEnabled();
  if (m_presetButton->GetCheck() != BST_CHECKED) {
    SetDate(PickerYmd(*m_picker));
    return;
  }
  if (m_using.size() == 1) {
    SetDate(*m_using.begin());
    return;
  }
  SetDate(SelectedParamCode(*m_presetList, m_presets.empty() ? 0 : m_presets.front().code));
}

LRESULT ParamDateEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ParamControlBase::WindowProc(message, wParam, lParam);
  if (message == WM_CREATE && result != -1) CreateWidgets();
  // Tested after the creation above, so that messages arriving while CreateWidgets runs, such as
  // those from filling the list, do not change the value.
  if (!m_widgetsCreated) return result;
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kPresetListId && code == CBN_SELCHANGE && !m_updating) SetDate(SelectedParamCode(*m_presetList, 0));
    if (code == BN_CLICKED && (id == kPresetButtonId || (id == kDateButtonId && !m_updating))) OnButtonClicked();
  }
  if (message == WM_NOTIFY && !m_updating) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == kPickerId && header->code == DTN_DATETIMECHANGE) SetDate(PickerYmd(*m_picker));
  }
  return result;
}
