// The basic-information panel as a window: its fonts and metrics, the fund
// it shows, and the lazy reload on paint.
#include "marketview/panels/BaseInfoWnd.h"

#include "data/dictionary/ReferenceMaps.h"
#include "platform/gui/Cursor.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

namespace Qn::MarketView {

IMPLEMENT_DYNAMIC(BaseInfoWnd, CWnd)

BEGIN_MESSAGE_MAP(BaseInfoWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(BaseInfoWnd::WM_INFO_REFRESH, &BaseInfoWnd::OnInfoRefresh)
END_MESSAGE_MAP()

BaseInfoWnd::BaseInfoWnd() : m_valueFormat(u"%0.3f") {
  // Each of the 60 slots gets the font once, here, because Paint selects item.font for every item
  // it draws.
  GDIResource* fonts = GDIResource::GetInstance();
  m_itemFont = fonts->GetFont(0, 1, false, false, false);
  m_measureFont = fonts->GetFont(4, 1, false, false, false);
  for (ITEM_INFO& item : m_items) item.font = m_itemFont;
}

BaseInfoWnd::~BaseInfoWnd() = default;

// A master id of 0 or below means the map names none, and the fund keeps its own id. GetFundId
// then answers the id stored here, which can differ from the one passed in.
void BaseInfoWnd::SetFundId(int fundId) {
  const int master = Qn::Data::FundNV2MasterMap::GetInstance()->GetMasterId(fundId);
  m_fundId = master > 0 ? master : fundId;
  m_reloadOnPaint = true;
}

CString BaseInfoWnd::UnitText(int unit) {
  switch (unit) {
    case UNIT_SHARES:
      return u"亿";
    case 1006:
      return u"亿元";
    case UNIT_YUAN:
      return u"元";
    case UNIT_YEARS:
      return u"年";
    case 1009:
      return u"万元";
    default:
      return CString();
  }
}

LRESULT BaseInfoWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INFO_RELOAD) {
    // The new list is drawn at once through a client DC, so a sender outside a paint need not wait
    // for WM_PAINT to see it.
    Rebuild();
    {
      CClientDC dc(this);
      Paint(&dc);
    }
    Invalidate();
    return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

int BaseInfoWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // The height of one "9" sets the rows: a digit 16 high gives lines of 18. DrawValue advances by
  // this line height when a text comes out lower than a digit, and by the text's own height
  // otherwise.
  const CSize digit = Qn::UI::MemDC::GetTextSize(u"9", m_measureFont);
  m_digitWidth = digit.cx;
  m_digitHeight = digit.cy;
  m_lineHeight = m_digitHeight + 2;
  return 0;
}

void BaseInfoWnd::OnPaint() {
  // The reload runs before BeginPaint, so the invalidation it makes is
  // validated by this same paint instead of causing another.
  if (m_reloadOnPaint) {
    // Cleared before the send, so a refresh that arrives while the list is rebuilt sets it again
    // and is kept for the next paint.
    m_reloadOnPaint = false;
    SendMessage(WM_INFO_RELOAD);
  }
  CPaintDC dc(this);
  Paint(&dc);
}

void BaseInfoWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // Only the drawing is repeated, not the rebuild. Paint asks for the client area itself and draws
  // nothing when it is empty.
  CClientDC dc(this);
  Paint(&dc);
}

void BaseInfoWnd::OnMouseMove(UINT flags, CPoint point) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  CWnd::OnMouseMove(flags, point);
}

LRESULT BaseInfoWnd::OnInfoRefresh(WPARAM, LPARAM) {
  // Several refreshes before one paint cost a single rebuild.
  m_reloadOnPaint = true;
  Invalidate(TRUE);
  return 1;
}

}  // namespace Qn::MarketView
