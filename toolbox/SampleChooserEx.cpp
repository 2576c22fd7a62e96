/*
 * Runs a modal dialog, built from an in-memory template, that gathers security ids and hands them
 * back. Ids enter the list box from the checked collections or from the search pop-up, both
 * through AddChosen, which drops duplicates. While the dialog is open the list box, with each id
 * as item data, is the working copy; m_chosen takes it over in OnOK, so a cancelled run leaves the
 * earlier ids in place. Loads made before the windows exist wait in members until OnInitDialog.
 */
#include "toolbox/SampleChooserEx.h"

#include <algorithm>

#include "control/SecurityKBDict.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "toolbox/SampleCategoryChooser.h"

IMPLEMENT_DYNAMIC(SampleChooserEx, CDialog)

namespace {

constexpr DWORD kChooserDialogStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The labels are not looked up by id, so they can share one.
constexpr WORD kStaticId = 0xFFFF;
// The category chooser's place, in dialog units; it is made in code, having no class of the dialog manager.
constexpr RECT kChooserUnits{7, 18, 147, 190};

// "%-8s%s": the code without its market suffix, then the name; empty without a security.
CString ChosenLine(int id) {
  // An id without a security gives an empty line, which AddChosen takes as the sign to list
  // nothing.
  Qn::Data::Security* security = GetSecurity(id);
  if (!security) return CString();
  CString line;
  // The code is padded to eight characters: a six-character code gets two spaces before the name,
  // one of eight or more gets none.
  line.Format(u"%-8s%s", security->GetCode(false), security->GetName());
  return line;
}

}  // namespace

SampleChooserEx::SampleChooserEx(CWnd* parent, int dictionaryChoice)
    : m_template(kChooserDialogStyle, 330, 220, u"选择样本", 9, u"宋体"),
      m_chooser(std::make_unique<SampleCategoryChooser>(true)) {
  m_template.AddControl(kChild | SS_LEFT, 7, 7, 140, 9, kStaticId, kStaticClassAtom, u"可选板块")
      .AddControl(kChild | WS_TABSTOP | BS_PUSHBUTTON, 154, 80, 40, 14, kAddId, kButtonClassAtom, u"添加 >>")
      .AddControl(kChild | WS_TABSTOP | BS_PUSHBUTTON, 154, 100, 40, 14, kRemoveId, kButtonClassAtom, u"<< 删除")
      .AddControl(kChild | SS_LEFT, 201, 7, 122, 9, kStaticId, kStaticClassAtom, u"代码/拼音")
      .AddControl(kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 201, 18, 122, 12, kSearchEditId, kEditClassAtom,
                  u"")
      .AddControl(kChild | SS_LEFT, 201, 34, 122, 9, kStaticId, kStaticClassAtom, u"已选样本")
      .AddControl(kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_MULTIPLESEL | LBS_NOINTEGRALHEIGHT,
                  201, 45, 122, 145, kChosenListId, kListBoxClassAtom, u"")
      .AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 213, 199, 50, 14, IDOK, kButtonClassAtom, u"确定")
      .AddControl(kChild | WS_TABSTOP | BS_PUSHBUTTON, 273, 199, 50, 14, IDCANCEL, kButtonClassAtom, u"取消");
  // The template is a member and not a local, so it is still there when the modal run starts after
  // the constructor.
  InitModalIndirect(m_template.Template(), parent);
  if (dictionaryChoice == 1)
    m_wizard.SetDict(FundIndexKBDict::GetInstance());
  else
    m_wizard.SetDict(FundKBDict::GetInstance());
  m_wizard.SetNotifyWnd(this);
  m_wizard.SetAlignWnd(&m_search);
}

SampleChooserEx::~SampleChooserEx() {
  // The children go with the dialog's window, before their objects; the
  // search pop-up is a window of its own and goes with its object.
  if (m_hWnd) DestroyWindow();
}

void SampleChooserEx::Load(DWORD flags, int collectionId1, int collectionId2) {
  // The chooser ignores a load while its tree has no window, so an early call is kept below
  // instead of being lost. A later early call replaces the one before it.
  if (m_hWnd && m_chooser->m_hWnd) {
    m_chooser->Load(flags, collectionId1, collectionId2);
    return;
  }
  m_loadPending = true;
  m_loadFlags = flags;
  m_loadId1 = collectionId1;
  m_loadId2 = collectionId2;
}

// The set makes the order ascending by id. An open dialog has its list refilled at once, which
// drops lines added but not yet confirmed.
void SampleChooserEx::Load(const std::set<int>& ids) {
  m_chosen.clear();
  for (const int id : ids)
    if (GetSecurity(id)) m_chosen.push_back(id);
  if (m_chosenList.m_hWnd) FillChosenList();
}

void SampleChooserEx::GetSampleSelected(std::vector<int>& ids) const {
  // The ids go behind what the caller already holds; the vector is not emptied first.
  ids.insert(ids.end(), m_chosen.begin(), m_chosen.end());
}

BOOL SampleChooserEx::OnInitDialog() {
  CDialog::OnInitDialog();
  // The dialog manager made the edit and the list from the template; until they are attached here,
  // the member objects have no window and FillChosenList could not fill anything.
  m_search.SubclassDlgItem(kSearchEditId, this);
  m_chosenList.SubclassDlgItem(kChosenListId, this);
  CRect place = kChooserUnits;
  MapDialogRect(m_hWnd, &place);
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER;
  // The waiting load must follow Create, which makes the tree it fills. Clearing the flag makes it
  // run once.
  if (m_chooser->Create(nullptr, nullptr, style, place, this, kChooserId) && m_loadPending) {
    m_loadPending = false;
    m_chooser->Load(m_loadFlags, m_loadId1, m_loadId2);
  }
  FillChosenList();
  return TRUE;
}

void SampleChooserEx::FillChosenList() {
  m_chosenList.ResetContent();
  for (const int id : m_chosen) AddChosen(id);
}

void SampleChooserEx::AddChosen(int id) {
  // Duplicates are found by id and not by text, since the line is just for display.
  for (int i = 0; i < m_chosenList.GetCount(); ++i)
    if (static_cast<int>(m_chosenList.GetItemData(i)) == id) return;
  const CString line = ChosenLine(id);
  if (line.IsEmpty()) return;
  const int index = m_chosenList.AddString(line);
  // Going through uint32_t keeps the upper half of a 64-bit item data zero; the cast back to int
  // in the readers restores the same id.
  if (index >= 0) m_chosenList.SetItemData(index, static_cast<DWORD_PTR>(static_cast<uint32_t>(id)));
}

void SampleChooserEx::OnAdd() {
  std::vector<int> ids;
  m_chooser->GetCurrentSamples(ids);
  for (const int id : ids) AddChosen(id);
}

void SampleChooserEx::OnRemove() {
  const int count = m_chosenList.GetSelCount();
  // The count is zero without a selection and negative on an error, which must not become a vector
  // size.
  if (count <= 0) return;
  std::vector<int> lines(static_cast<size_t>(count));
  const int got = m_chosenList.GetSelItems(count, lines.data());
  lines.resize(static_cast<size_t>(std::max(got, 0)));
  // From the bottom up, so the lines still to go keep their indexes.
  std::sort(lines.rbegin(), lines.rend());
  for (const int line : lines) m_chosenList.DeleteString(static_cast<UINT>(line));
}

void SampleChooserEx::OnSearchChange() {
  // Emptying the edit in OnSearchChosen sends EN_CHANGE before SetWindowText returns, so the flag
  // is still set when that notification arrives here.
  if (m_settingSearch) return;
  const CString typed = m_search.GetWindowTextString();
  if (!typed.IsEmpty()) m_wizard.Show(typed);
}

void SampleChooserEx::OnSearchChosen(int id) {
  AddChosen(id);
  m_settingSearch = true;
  m_search.SetWindowText(u"");
  m_settingSearch = false;
}

void SampleChooserEx::OnOK() {
  m_chosen.clear();
  // The list must be read before the base class ends the dialog, because its window goes with it.
  for (int i = 0; i < m_chosenList.GetCount(); ++i) m_chosen.push_back(static_cast<int>(m_chosenList.GetItemData(i)));
  CDialog::OnOK();
}

LRESULT SampleChooserEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSearchChosenMsg) {
    // The search posts the id, a value, never an object that may be gone.
    if (m_chosenList.m_hWnd) OnSearchChosen(static_cast<int>(wParam));
    return 0;
  }
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kAddId && code == BN_CLICKED) {
      OnAdd();
      return 0;
    }
    if (id == kRemoveId && code == BN_CLICKED) {
      OnRemove();
      return 0;
    }
    if (id == kSearchEditId && code == EN_CHANGE) {
      OnSearchChange();
      return 0;
    }
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
