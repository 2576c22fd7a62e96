/*
 * Runs a dialog from a template packed into memory, so that no resource is needed. DoModal and
 * _DoModaless both go through BuildTemplate and hand the block to CDialog; OnInitDialog then makes
 * the controls, gives them the font and, for a modal run, applies the size. m_modaless is set
 * before each creation and decides how OK, Cancel and the close box behave. The font pointer is
 * either owned or borrowed, and m_ownsFont must change together with it.
 */
#include "widgets/controls/DialogWithoutResource.h"

#include <cstring>
#include <new>

#include "platform/gui/gdi/GdiText.h"
#include "platform/mfc/AfxMessageBox.h"

IMPLEMENT_DYNAMIC(DialogWithoutResource, CDialog)

DialogWithoutResource::DialogWithoutResource(CWnd* parent, bool autoDelete) : m_parent(parent), m_autoDelete(autoDelete) {
  _CreateFont();
}

DialogWithoutResource::~DialogWithoutResource() {
  if (m_ownsFont) delete m_font;
}

void DialogWithoutResource::_CreateFont() {
  // False on the constructor's call, so nothing is freed then; a borrowed font is also left to its
  // caller.
  if (m_ownsFont) delete m_font;
  m_font = new CFont;
  m_font->CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, u"宋体");
  m_ownsFont = true;
}

bool DialogWithoutResource::BuildTemplate(std::vector<BYTE>& block) {
  if (!m_font) {
    m_ownsFont = false;
    _CreateFont();
  }
  LOGFONT font{};
  m_font->GetLogFont(&font);
  size_t faceLength = 0;
  while (faceLength < LF_FACESIZE && font.lfFaceName[faceLength]) ++faceLength;
  // Worked size: a two-character caption with a two-character face needs 18 + 4 + 6 + 2 + 6 = 36
  // bytes, each text counting its ending zero.
  const size_t captionLength = static_cast<size_t>(m_caption.GetLength());
  // The header, the menu and class words, the caption, the point size and the face.
  const size_t size = sizeof(DLGTEMPLATE) + 2 * sizeof(WORD) + 2 * (captionLength + 1) + sizeof(WORD) + 2 * (faceLength + 1);
  try {
    // The zero fill supplies the menu and class words and the ending zero of both texts, which the
    // copies below leave out.
    block.assign(size, 0);
  } catch (const std::bad_alloc&) {
    AfxMessageBox(u"DialogWithoutResource::DoModal() : LocalAllock Failed", MB_OK);
    return false;
  }
  const DLGTEMPLATE header{m_style, m_exStyle, m_itemCount, m_x, m_y, m_cx, m_cy};
  BYTE* at = block.data();
  std::memcpy(at, &header, sizeof header);
  at += sizeof header + 2 * sizeof(WORD);  // no menu, the dialog class
  std::memcpy(at, m_caption.GetString(), 2 * captionLength);
  at += 2 * (captionLength + 1);
  const auto points = static_cast<WORD>(static_cast<short>(font.lfHeight));
  std::memcpy(at, &points, sizeof points);
  at += sizeof points;
  std::memcpy(at, font.lfFaceName, 2 * faceLength);
  return true;
}

INT_PTR DialogWithoutResource::DoModal() {
  std::vector<BYTE> block;
  if (!BuildTemplate(block)) return -1;
  m_modaless = false;
  InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(block.data()), m_parent);
  // Copied before the run, because an autoDelete object is destroyed inside CDialog::DoModal and
  // its members must not be read afterwards.
  const bool deletesItself = m_autoDelete;
  const INT_PTR result = CDialog::DoModal();
  if (!deletesItself) m_lpDialogTemplate = nullptr;  // the block goes now
  return result;
}

int DialogWithoutResource::_DoModaless() {
  std::vector<BYTE> block;
  if (!BuildTemplate(block)) return -1;
  // Set before CreateIndirect, which runs OnInitDialog; that method would otherwise size and
  // centre the window as a modal one.
  m_modaless = true;
  return CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(block.data()), m_parent, nullptr);
}

int DialogWithoutResource::ShowModal(CWnd* parent, const CString& caption, CRect& rect, bool, bool clientSize) {
  SetDialogSize(CSize(rect.Width(), rect.Height()), clientSize);
  SetCaption(caption);
  m_parent = parent;
  return static_cast<int>(DoModal());
}

void DialogWithoutResource::ShowModaless(CWnd* parent, const CString& caption, CRect& rect, bool centre,
                                         bool clientSize) {
  SetDialogSize(CSize(rect.Width(), rect.Height()), clientSize);
  SetCaption(caption);
  m_parent = parent;
  // Cancel only hides the window, so a later call finds m_hWnd set and goes straight to placing
  // it.
  if (!m_hWnd && _DoModaless() != TRUE) return;
  const CRect placed = WindowRectFor(rect, clientSize);
  if (centre) {
    // Sized while hidden, because CenterWindow works from the current size; showing it last spares
    // the user a jump.
    SetWindowPos(nullptr, placed.left, placed.top, placed.Width(), placed.Height(), SWP_HIDEWINDOW | SWP_NOACTIVATE);
    CenterWindow(parent);
    ShowWindow(SW_SHOWNORMAL);
  } else {
    SetWindowPos(nullptr, placed.left, placed.top, placed.Width(), placed.Height(), SWP_SHOWWINDOW);
  }
}

CRect DialogWithoutResource::WindowRectFor(CRect rect, bool clientSize) const {
  if (clientSize) CalcWindowRect(&rect);
  return rect;
}

void DialogWithoutResource::SetCaption(const CString& caption) {
  m_caption = caption;
  if (m_hWnd) SetWindowText(caption);
}

bool DialogWithoutResource::GetDialogSize(CSize& size) {
  size = m_dialogSize;
  return m_clientSize;
}

void DialogWithoutResource::SetDialogSize(CSize size, bool clientSize) {
  m_dialogSize = size;
  m_clientSize = clientSize;
  if (!m_hWnd || !IsWindowVisible()) return;
  CRect now;
  GetWindowRect(&now);
  MoveWindow(WindowRectFor(CRect(now.left, now.top, now.left + size.cx, now.top + size.cy), clientSize), TRUE);
}

bool DialogWithoutResource::IsSizeable() const {
  const DWORD style = m_hWnd && IsWindowVisible() ? GetStyle() : m_style;
  return (style & WS_THICKFRAME) != 0;
}

void DialogWithoutResource::SetSizeable(bool sizeable) {
  if (sizeable == IsSizeable()) return;
  if (sizeable)
    m_style |= WS_THICKFRAME;
  else
    m_style &= ~WS_THICKFRAME;
  if (m_hWnd && IsWindowVisible())
    ModifyStyle(sizeable ? 0 : WS_THICKFRAME, sizeable ? WS_THICKFRAME : 0, SWP_FRAMECHANGED);
}

DWORD DialogWithoutResource::ModfyDialogStyle(DWORD remove, DWORD add) {
  // Removal comes last, so a bit named in both arguments ends up cleared.
  m_style = (m_style | add) & ~remove;
  return m_style;
}

void DialogWithoutResource::SetDialogFont(CFont* font) {
  if (font && font->GetSafeHandle()) {
    if (m_ownsFont) delete m_font;
    m_font = font;
    m_ownsFont = false;
  } else {
    _CreateFont();
  }
  _SetControlsFont();
}

void DialogWithoutResource::_SetControlsFont() {
  if (!m_hWnd) return;
  const auto handle = reinterpret_cast<WPARAM>(m_font ? m_font->GetSafeHandle() : nullptr);
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    ::SendMessage(child, WM_SETFONT, handle, TRUE);
}

BOOL DialogWithoutResource::OnInitDialog() {
  const BOOL result = CDialog::OnInitDialog();
  _CreateControls();
  _SetControlsFont();
  if (m_hWnd && !m_modaless) {
    CSize size;
    // Asked through the virtual method, so an override can choose the size; the template itself
    // has zero width and height by default.
    const bool clientSize = GetDialogSize(size);
    MoveWindow(WindowRectFor(CRect(0, 0, size.cx, size.cy), clientSize), TRUE);
    CenterWindow(m_parent);
  }
  return result;
}

void DialogWithoutResource::_BeforeOnOK(bool& cancel) { cancel = false; }

void DialogWithoutResource::_BeforeOnCancel(bool& cancel) { cancel = false; }

void DialogWithoutResource::OnOK() {
  bool cancel = false;
  _BeforeOnOK(cancel);
  // A modeless dialog runs the hook but stays open on OK.
  if (!cancel && !m_modaless) CDialog::OnOK();
}

void DialogWithoutResource::OnCancel() {
  bool cancel = false;
  _BeforeOnCancel(cancel);
  if (cancel) return;
  if (m_modaless)
    ShowWindow(SW_HIDE);
  else
    CDialog::OnCancel();
}

LRESULT DialogWithoutResource::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The child windows still exist here, since Windows destroys them after the parent has had
    // WM_DESTROY.
    case WM_DESTROY: _DestroyControls(); break;
    case WM_CLOSE:
      // A modal dialog leaves this to the default handling, which turns the close into a Cancel.
      if (!m_modaless) break;
      ShowWindow(SW_HIDE);
      return 1;
    case WM_NCDESTROY:
      if (m_autoDelete) {
        // The last message of the window: the base class finishes with the object first, and only
        // the saved result is used after the delete.
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        delete this;
        return result;
      }
      break;
    default: break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
