/*
 * Moves numbers and a two-way mode between the current account's settings and the dialog's
 * controls. Opening and resetting go through Load, which reads the settings and hands them to
 * Show; the defaults take the same path with the fallbacks in place of stored values; OnOK runs
 * the other way and writes. The controls are looked up afresh by FindControls in each of these
 * steps, so no window handle outlives a call, and m_fields, fixed at construction, is the only
 * state. Clicks on the radio buttons and on the two extra buttons arrive through OnCommand.
 */
#include "portfolio/windows/CConfigSettingDlg.h"

#include <utility>

#include "platform/base/NumberParse.h"
#include "platform/gui/controls/UpDown.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"
#include "portfolio/windows/DialogControls.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {
namespace {

constexpr const char16_t* kSettingRefusedText = u"参数设置错误！";

// The result of Hold lives until the return value is computed, so the account is both fetched and
// used under it. It is taken once per setting, not once for the whole dialog.
int ReadCurrentAccountSetting(const GL::IntSetting& setting) {
  CLoginSession* session = CLoginSession::GetInstance();
  const auto lock = session->Hold();
  LC::CAssetAccount* account = session->GetCurrentAccount();
  return account ? LC::CAccountSettingManagerProxy(account).ReadConfigInt(setting) : setting.fallback;
}

// Without an account the && stops before the proxy is built and gives false, which OnOK reports
// like a failed write.
bool WriteCurrentAccountSetting(const GL::IntSetting& setting, int value) {
  CLoginSession* session = CLoginSession::GetInstance();
  const auto lock = session->Hold();
  LC::CAssetAccount* account = session->GetCurrentAccount();
  return account && LC::CAccountSettingManagerProxy(account).WriteConfigInt(value, setting.id);
}

bool IsTicked(HWND button) { return ::SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Tick(HWND button, bool ticked) { ::SendMessage(button, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0); }

}  // namespace

CConfigSettingDlg::CConfigSettingDlg(UINT idTemplate, Fields fields, CWnd* parent)
    : CDialog(idTemplate, parent), m_fields(std::move(fields)) {}

void CConfigSettingDlg::AddButtonRow(DialogTemplateBuilder& builder, short x, short y, short width, short step) {
  constexpr DWORD kButton = kPortfolioControlStyle | WS_TABSTOP;
  // The sum is an int and needs the cast back to short. With x 7 and step 48 the buttons start at
  // 7, 55, 103 and 151.
  const auto at = [x, step](int index) { return static_cast<short>(x + index * step); };
  // WS_GROUP on the first button ends the group of the controls added before it, so the arrow keys
  // move among these four buttons.
  builder.AddControl(kButton | WS_GROUP | BS_DEFPUSHBUTTON, at(0), y, width, 14, IDOK, kButtonClassAtom, u"确定")
      .AddControl(kButton | BS_PUSHBUTTON, at(1), y, width, 14, kResetId, kButtonClassAtom, u"重置")
      .AddControl(kButton | BS_PUSHBUTTON, at(2), y, width, 14, kDefaultsId, kButtonClassAtom, u"恢复默认")
      .AddControl(kButton | BS_PUSHBUTTON, at(3), y, width, 14, IDCANCEL, kButtonClassAtom, u"取消");
}

BOOL CConfigSettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  Controls controls;
  if (!FindControls(controls)) return TRUE;
  // Index i means the same field in numbers, edits and spins. The buddy is set by message because
  // the spin styles have no UDS_AUTOBUDDY; without it the spin would have no edit to write its
  // value to.
  for (size_t i = 0; i < m_fields.numbers.size(); ++i) {
    const GL::IntSetting& setting = m_fields.numbers[i].setting;
    ::SendMessage(controls.spins[i], UDM_SETBUDDY, reinterpret_cast<WPARAM>(controls.edits[i]), 0);
    ::SendMessage(controls.spins[i], UDM_SETRANGE32, static_cast<WPARAM>(setting.least),
                  static_cast<LPARAM>(setting.most));
  }
  Load();
  return TRUE;
}

// Stops at the first control that is missing. The vectors may then be partly filled, so callers
// give up on false and use nothing from them.
bool CConfigSettingDlg::FindControls(Controls& controls) const {
  controls.off = FindDialogControl(m_hWnd, m_fields.offRadioId);
  controls.on = controls.off ? FindDialogControl(m_hWnd, m_fields.onRadioId) : nullptr;
  if (!controls.on) return false;
  for (const NumberField& field : m_fields.numbers) {
    HWND edit = FindDialogControl(m_hWnd, field.editId);
    HWND spin = edit ? FindDialogControl(m_hWnd, field.spinId) : nullptr;
    if (!spin) return false;
    controls.edits.push_back(edit);
    controls.spins.push_back(spin);
  }
  return true;
}

void CConfigSettingDlg::Load() {
  Controls controls;
  if (!FindControls(controls)) return;
  std::vector<int> numbers;
  for (const NumberField& field : m_fields.numbers) numbers.push_back(ReadCurrentAccountSetting(field.setting));
  Show(controls, ReadCurrentAccountSetting(m_fields.mode), numbers);
}

void CConfigSettingDlg::Show(const Controls& controls, int mode, const std::vector<int>& numbers) {
  ApplyMode(controls, mode);
  for (size_t i = 0; i < numbers.size(); ++i) {
    CString text;
    text.Format(u"%d", numbers[i]);
    ::SetWindowText(controls.edits[i], text);
  }
}

// Any mode other than 0 counts as the second button. Only the first number follows the mode; later
// ones stay enabled in both.
void CConfigSettingDlg::ApplyMode(const Controls& controls, int mode) {
  Tick(controls.off, mode == 0);
  Tick(controls.on, mode != 0);
  if (controls.edits.empty()) return;
  ::EnableWindow(controls.edits.front(), mode != 0);
  ::EnableWindow(controls.spins.front(), mode != 0);
}

void CConfigSettingDlg::OnOK() {
  Controls controls;
  if (!FindControls(controls)) return;
  // The first button alone decides: ticked stores 0, anything else 1. A failed write is reported,
  // but the numbers are still tried.
  if (!WriteCurrentAccountSetting(m_fields.mode, IsTicked(controls.off) ? 0 : 1))
    AfxMessageBox(kSettingRefusedText);
  // The mode is not consulted here, so the first number is checked and written even while its edit
  // is disabled.
  for (size_t i = 0; i < m_fields.numbers.size(); ++i) {
    const CString text = ::GetWindowTextString(controls.edits[i]);
    if (!IsDigitText(text)) {
      AfxMessageBox(u"输入的数据格式不正确.");
      ::SetFocus(controls.edits[i]);
      return;
    }
    const GL::IntSetting& setting = m_fields.numbers[i].setting;
    const int value = ParseDecimalLong(text.View());
    // The spin's range does not limit what is typed, so it is checked again here. With a range of
    // 5 to 300, a typed 301 shows the message, never reaches the write, and the loop goes on to
    // the next number.
    if (value < setting.least || value > setting.most || !WriteCurrentAccountSetting(setting, value))
      AfxMessageBox(kSettingRefusedText);
  }
  EndDialog(IDOK);
}

BOOL CConfigSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Edits report through WM_COMMAND too, with codes such as EN_CHANGE in the high word; those go
  // straight to the base class.
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  const UINT id = LOWORD(wParam);
  if (id == m_fields.offRadioId || id == m_fields.onRadioId) {
    // The click has already ticked the button; this call is needed to enable or disable the first
    // number. BM_SETCHECK sends no BN_CLICKED, so it does not lead back here.
    if (Controls controls; FindControls(controls)) ApplyMode(controls, id == m_fields.onRadioId ? 1 : 0);
  } else if (id == kResetId) {
    OnReset();
  } else if (id == kDefaultsId) {
    OnDefaults();
  } else {
    return CDialog::OnCommand(wParam, lParam);
  }
  return TRUE;
}

void CConfigSettingDlg::OnReset() {
  if (AfxMessageBox(u"放弃修改并重新载入当前配置?", MB_YESNO | MB_ICONQUESTION) == IDYES) Load();
}

// Going through Show also sets the enabled state of the first number to suit the fallback mode.
void CConfigSettingDlg::OnDefaults() {
  Controls controls;
  if (!FindControls(controls)) return;
  std::vector<int> numbers;
  for (const NumberField& field : m_fields.numbers) numbers.push_back(field.setting.fallback);
  Show(controls, m_fields.mode.fallback, numbers);
}

}  // namespace Qn::AM::UI::DLG
