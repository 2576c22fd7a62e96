/*
 * Runs a modal tip with a picture and hands back the path of a template when the user confirms.
 * Show picks the settings key, paths and caption by type, fills the dialog's members and starts
 * it. OnInitDialog then loads the picture and sizes the window, which OnPaint and _Layout divide
 * into picture and control strip. Both ways of closing copy the check box into m_dontShowAgain,
 * which Show stores after the loop ends.
 */
#include "formula/tip/DlgTip.h"

#include <string>

#include "formula/config/CalcConfig.h"
#include "formula/config/CfgManager.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/LoadImage.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"

IMPLEMENT_DYNAMIC(DlgTip, CDialog)

BEGIN_MESSAGE_MAP(DlgTip, CDialog)
  ON_WM_PAINT()
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr WORD kPoints = 8;
constexpr char16_t kFace[] = u"MS Shell Dlg";

// The strip of controls below the picture, in pixels from the client area's edges.
constexpr int kStripTop = 29;
constexpr int kStripHeight = 21;
constexpr int kBoxLeft = 16;
constexpr int kBoxWidth = 180;
// Distances from the client's right edge to each button's left edge. With a width of 85, the close
// button ends 16 pixels from the edge and the run button ends 8 pixels before the close button
// starts.
constexpr int kCloseRight = 101;
constexpr int kRunRight = 194;
constexpr int kButtonWidth = 85;

}  // namespace

std::vector<BYTE> DlgTip::Template() {
  constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  DialogTemplateBuilder builder(WS_POPUP | WS_SYSMENU, 338, 182, u"", kPoints, kFace);
  builder.AddControl(kButton | BS_DEFPUSHBUTTON, 205, 161, 50, 14, IDOK, kButtonClassAtom, u"体验")
      .AddControl(kButton | BS_PUSHBUTTON, 281, 161, 50, 14, IDCANCEL, kButtonClassAtom, u"关闭")
      .AddControl(kButton | BS_AUTOCHECKBOX, 14, 162, 128, 10, kDontShowAgainId, kButtonClassAtom,
                  u"没有新内容不再提示");
  return builder.Block();
}

CString DlgTip::Show(ReportType type, bool force, CWnd* parent) {
  const CString common = CfgManager::GetInstance()->GetCommonIndicatorPath();
  const CalcConfigInt* key = nullptr;
  CString templatePath;
  CString picture;
  CString caption;
  switch (type) {
    case kReportTemplate:
      key = &kTipReport;
      templatePath = common + u"reportTemplate.xml";
      picture = common + u"report.bmp";
      caption = u"执行报表模版";
      break;
    case kFilterTemplate:
      key = &kTipFilter;
      templatePath = common + u"filterTemplate.xml";
      picture = common + u"filter.bmp";
      caption = u"执行选股模版";
      break;
  }
  // A type without a key counts as 0, so its tip is shown even when not forced.
  const int off = key ? ReadCalcConfig(*key) : 0;
  if (!force && off != 0) return CString();

  DlgTip dialog(parent);
  dialog.m_okCaption = caption;
  dialog.m_bitmapPath = picture;
  dialog.m_dontShowAgain = off;
  CString result;
  if (dialog.DoModal() == IDOK) result = templatePath;
  // Runs after a cancel too, so ticking the box and closing is remembered. If the dialog never
  // ran, the value read above goes back unchanged.
  if (key) WriteCalcConfig(*key, dialog.m_dontShowAgain);
  return result;
}

DlgTip::DlgTip(CWnd* parent)
    : m_bitmapPath(CfgManager::GetInstance()->GetFundIndicatorPath() + u"xg.bmp"),
      m_okCaption(u"确定"),
      m_template(Template()) {
  // The template's bytes are a member because DoModal reads them only after this constructor has
  // returned.
  InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), parent);
}

DlgTip::DlgTip(const CString& bitmapPath) : m_bitmapPath(bitmapPath) {}

DlgTip::~DlgTip() {
  if (m_bitmap) ::DeleteObject(m_bitmap);
}

BOOL DlgTip::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* box = GetDlgItem(kDontShowAgainId)) box->SendMessage(BM_SETCHECK, m_dontShowAgain ? BST_CHECKED : 0);
  if (m_bitmap) ::DeleteObject(m_bitmap);
  m_bitmap = static_cast<HBITMAP>(::LoadImage(nullptr, m_bitmapPath, IMAGE_BITMAP, 0, 0,
                                              LR_CREATEDIBSECTION | LR_DEFAULTSIZE | LR_LOADFROMFILE));
  if (m_bitmap) {
    BITMAP info{};
    ::GetObject(m_bitmap, sizeof info, &info);
    // A 400 x 300 picture gives a 400 x 337 window.
    MoveWindow(0, 0, info.bmWidth, info.bmHeight + kControlStrip);
    CenterWindow();
  }
  if (CWnd* run = GetDlgItem(IDOK)) run->SetWindowText(m_okCaption);
  // Without a picture nothing above resizes the window, so the controls are placed here
  // explicitly.
  _Layout();
  return TRUE;
}

void DlgTip::_Layout() {
  CRect client;
  GetClientRect(&client);
  const struct {
    int id;
    int left;
    int width;
  } places[] = {
      {kDontShowAgainId, client.left + kBoxLeft, kBoxWidth},
      {IDCANCEL, client.right - kCloseRight, kButtonWidth},
      {IDOK, client.right - kRunRight, kButtonWidth},
  };
  for (const auto& place : places)
    if (CWnd* control = GetDlgItem(place.id))
      control->MoveWindow(place.left, client.bottom - kStripTop, place.width, kStripHeight);
}

void DlgTip::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  if (!m_bitmap) return;
  CDC picture;
  picture.CreateCompatibleDC(&dc);
  const HGDIOBJ previous = picture.SelectObject(m_bitmap);
  dc.BitBlt(0, 0, client.Width(), client.Height() - kControlStrip, &picture, 0, 0, SRCCOPY);
  // A bitmap still selected into a DC cannot be deleted, so the old one goes back before the
  // destructor may free m_bitmap.
  picture.SelectObject(previous);
}

void DlgTip::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  _Layout();
}

void DlgTip::ReadDontShowAgain() {
  if (CWnd* box = GetDlgItem(kDontShowAgainId))
    m_dontShowAgain = box->SendMessage(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
}

void DlgTip::OnOK() {
  // The box is read before the base class ends the dialog, since its window is gone once DoModal
  // returns to Show.
  ReadDontShowAgain();
  CDialog::OnOK();
}

void DlgTip::OnCancel() {
  ReadDontShowAgain();
  CDialog::OnCancel();
}
