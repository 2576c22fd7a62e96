/*
 * Offers a fixed code table as a drop-down list and keeps the chosen entry's code, not its
 * position, as the value. The script constructor picks the table, WM_CREATE fills the list from
 * it, and a user's choice comes back through WindowProc to SetCurSel, which stores the code and
 * tells the parent if it changed.
 */
#include "parampanel/param/ParamComboBox.h"

#include <span>

#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/CalcConstants.h"

namespace {

constexpr int kIndustryListWidth = 240;
constexpr int kIndustryListHeight = 200;

struct ComboTable {
  const char16_t* type;
  const char16_t* title;
  std::span<const ParamWord> entries;
};

// The type keys must be in upper case, because the constructor upper-cases the script's type
// before comparing.
const ComboTable kComboTables[] = {
    {u"QN", u"青禾行业分类", kCalcSectorIndustries},
    {u"ZJH", u"证监会行业分类", kCalcIndustries2001},
    {u"ZJHNEW", u"证监会行业分类", kCalcIndustries2012},
    {u"52", u"增长率匹配规则", kCalcAnnualisationBases},
};

}  // namespace

IMPLEMENT_DYNCREATE(ParamComboBox, ParamControlBase)

ParamComboBox::ParamComboBox() : m_list(std::make_unique<CComboBox>()) {}

ParamComboBox::ParamComboBox(const CString& script) : ParamControlBase(script), m_list(std::make_unique<CComboBox>()) {
  CString type;
  ParseValue(script, u"INDUSTRYTYPE", type);
  type.MakeUpper();
  // A type that matches no key leaves the list empty and the title as the base set it.
  for (const ComboTable& table : kComboTables) {
    if (type != table.type) continue;
    m_title = table.title;
    m_entries.assign(table.entries.begin(), table.entries.end());
  }
  m_code = ScriptInt(m_value);
}

CString ParamComboBox::GetControlName() const { return u"单选列表"; }

void ParamComboBox::SetCurSel(int32_t code) {
  const bool changed = code != m_code;
  m_code = code;
  m_value.Format(u"%d", code);
  if (m_list->m_hWnd) ShowCode();
  if (changed) _NotifyDataChanged();
}

void ParamComboBox::ShowCode() {
  // Index 0 remains when no entry has the code; m_code itself is not touched, so showing the list
  // never alters the value.
  int shown = 0;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].code != m_code) continue;
    shown = static_cast<int>(i);
    break;
  }
  m_updating = true;
  m_list->SetCurSel(shown);
  m_updating = false;
}

void ParamComboBox::CreateList() {
  // There is no sort style, so list positions equal m_entries positions, which ShowCode relies on
  // when it selects by index.
  if (!m_list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(), this, kListId)) return;
  m_list->SetFont(CalcGDI::Font(), TRUE);
  m_updating = true;
  for (const ParamWord& entry : m_entries) {
    const int index = m_list->AddString(entry.text);
    // The code travels as an unsigned 32-bit value and is cast back in WindowProc, so -1 is stored
    // as 0xFFFFFFFF and returns as -1.
    m_list->SetItemData(index, static_cast<DWORD_PTR>(static_cast<uint32_t>(entry.code)));
  }
  m_updating = false;
  ShowCode();
  m_widgetsCreated = true;
}

void ParamComboBox::_Relayout() {
  if (!m_list->m_hWnd) return;
  // Only the top left corner of the content is used. A drop-down's window height includes its
  // opened list, hence 200 pixels for a one-line control.
  m_list->MoveWindow(m_rcContent.left, m_rcContent.top, kIndustryListWidth, kIndustryListHeight, TRUE);
}

LRESULT ParamComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ParamControlBase::WindowProc(message, wParam, lParam);
  if (message == WM_CREATE && result != -1) CreateList();
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && !m_updating && m_list->m_hWnd) {
    const int selected = m_list->GetCurSel();
    const bool ours = LOWORD(wParam) == kListId && selected >= 0;
    SetCurSel(ours ? static_cast<int32_t>(m_list->GetItemData(selected)) : 0);
  }
  return result;
}
