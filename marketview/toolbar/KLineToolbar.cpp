/*
 * Builds the toolbar's item tree, paints it in one row and routes the chosen commands. BuildMenu
 * fills the tree with items that point at the drawers owned here, and _DrawAllItems lays them out
 * from the left until one no longer fits. A choice arrives as WM_COMMAND and OnBarCommand sends it
 * on by its id: to the target as a posted message, to a web page, or to the main window. A web
 * link's command id less 12621 is the index that GetWebPage looks up.
 */
#include "marketview/toolbar/KLineToolbar.h"

#include <array>

#include "data/dictionary/ReferenceMaps.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "marketview/toolbar/KLineMenuDrawers.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWinThread.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/HQColor.h"
#include "widgets/draw/MemDC.h"
#include "widgets/web/ModalessIEWnd.h"
#include "widgets/web/WebDlg.h"

namespace Qn::MarketView {

namespace klinetoolbar {

struct WebItem {
  const char16_t* text;
  unsigned short id;
};

// Each id less 12621 must be an index in kWebLinks: 12628 gives 7, 12624 gives 3.
constexpr std::array<WebItem, 5> kWebItems = {{
    {u"基金经理报告", 12628},
    {u"基金公司", 12621},
    {u"基金经理", 12622},
    {u"基金业绩", 12623},
    {u"重仓股", 12624},
}};

// The page of each link index: its path and parameter under the web
// address, named by the fund's id or its entity's.
struct WebLink {
  int index;
  const char16_t* path;
  const char16_t* title;
  // Chooses the id put into the address: GetSecurity1Id when true, GetId when false.
  bool byEntity;
  bool dialog;
};

constexpr std::array<WebLink, 5> kWebLinks = {{
    {0, u"/fundmessage/fundco.aspx?TransObjId=", u"基金公司", false, false},
    {1, u"/fundmessage/FundManger.aspx?TransObjId=", u"基金经理", false, false},
    {2, u"/fundmessage/FundPerformance.aspx?TransObjId=", u"基金业绩", false, false},
    {3, u"/fundmessage/StockHolding.aspx?FundID=", u"重仓股", true, false},
    {7, u"/QnWebReview/Fund_Manger_Report.html?FundID=", u"基金经理报告", true, true},
}};

constexpr std::array<const char16_t*, 5> kHiddenButtonUsers = {u"daz", u"vaz2", u"vazaz", u"ruzizir", u"vereve"};

// The commands that reach the chart as a message of their own number.
bool IsChartMessage(unsigned id) {
  // 1104 is left out on purpose of the routing: OnBarCommand sends it as a WM_COMMAND instead.
  return (id >= 1094 && id <= 1097) || id == 1099 || (id >= 1825 && id <= 1827) || id == 1830 || id == 1872 ||
         id == 1895 || id == 1896 || id == 1103;
}

bool IsInformationCommand(unsigned id) {
  // 12603 and 12627 are not in the set, so they go to the main window.
  return id == 12601 || id == 12602 || (id >= 12604 && id <= 12626) || id == 12628;
}

constexpr UINT kInformationMessage = 1125;

}  // namespace klinetoolbar

KLine_Toolbar::KLine_Toolbar(int32_t securityId)
    : m_menuRoot(std::make_unique<MenuNode>()),
      m_pictureDrawer(std::make_unique<KLineBmpMenuDrawer>()),
      m_textDrawer(std::make_unique<BlackBKMenuDrawer>()),
      m_hiddenButton(std::make_unique<CButton>()),
      m_securityId(securityId) {
  // Items coming back from the overflow node take the text drawer.
  m_overflowDrawer = m_textDrawer.get();
  // Needs the drawers made above, since the items keep plain pointers to them.
  BuildMenu(kLayoutDefault);
}

KLine_Toolbar::~KLine_Toolbar() {
  // The tree and the drawers go with this object: the bar gives the tree
  // back and its window goes first, so no late paint or drop-down sees them.
  AssignMenu(nullptr);
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

void KLine_Toolbar::BuildMenu(int layoutMode) {
  m_layoutMode = layoutMode;
  // The bar lets go of the tree before its children are deleted, so it holds no pointer to a dead
  // node; m_periodItem is cleared for the same reason.
  _RecoverMenuRoot();
  AssignMenu(nullptr);
  m_menuRoot->DeleteChildren();
  m_periodItem = nullptr;

  // Adds one item under the parent; without a tip the item gets an empty tip text. The returned
  // node belongs to the tree.
  const auto add = [this](MenuNode* parent, const char16_t* text, unsigned short id, MenuDrawer* drawer,
                          bool withTip = true) {
    MenuNode* node = parent->AddChild(MenuNodeData(text, withTip ? CString(text) : CString(), id));
    node->GetItem().SetMenuDrawer(drawer);
    return node;
  };
  MenuDrawer* picture = m_pictureDrawer.get();
  add(m_menuRoot.get(), u"放大", 1096, picture);
  add(m_menuRoot.get(), u"缩小", 1097, picture);
  if (m_compact == 1) add(m_menuRoot.get(), u"选择叠加股票...", kOverlayCommand, picture);
  // Has id 0 because it only opens its submenu, so its picture is found by its text.
  MenuNode* exportItem = add(m_menuRoot.get(), u"输出行情数据或图形...", 0, picture);
  exportItem->GetItem().SetHasChild(true);
  add(exportItem, u"输出到Excel...", 1825, nullptr, false);
  add(exportItem, u"输出到Text...", 1826, nullptr, false);
  add(exportItem, u"输出到剪贴板...", 1827, nullptr, false);
  add(exportItem, u"输出图形...", 1872, nullptr, false);
  if (m_compact == 1) add(m_menuRoot.get(), u"显示基金经理线...", kManagerMarksCommand, picture);
  for (const klinetoolbar::WebItem& item : klinetoolbar::kWebItems)
    add(m_menuRoot.get(), item.text, item.id, m_textDrawer.get(), false);

  AssignMenu(m_menuRoot.get());
  // The constructor also comes through here, before there is a window to repaint.
  if (::IsWindow(m_hWnd)) Invalidate(TRUE);
}

bool KLine_Toolbar::ShowsHiddenButton(const CString& userName) {
  for (const char16_t* name : klinetoolbar::kHiddenButtonUsers)
    if (userName == name) return true;
  return false;
}

// Leaves page untouched when it returns false. The address is the base, the link's path and the id
// joined together.
bool KLine_Toolbar::GetWebPage(int index, int32_t securityId, const CString& base, WebPage& page) {
  Qn::Data::Security* security = GetSecurity(securityId);
  if (!security) return false;
  const int master = Qn::Data::FundNV2MasterMap::GetInstance()->GetMasterId(securityId);
  // A fund with a master is shown by the master's page, so both the id and the name in the title
  // are the master's. A master id without a security gives no page.
  if (master > 0) {
    security = GetSecurity(master);
    if (!security) return false;
  }
  for (const klinetoolbar::WebLink& link : klinetoolbar::kWebLinks) {
    if (link.index != index) continue;
    const int32_t id = link.byEntity ? security->GetSecurity1Id() : security->GetId();
    page = {FormatString(u"%s%s%d", base, link.path, id), FormatString(u"%s-[%s]", link.title, security->GetName()),
            link.dialog};
    return true;
  }
  return false;
}

void KLine_Toolbar::OpenWebPage(int index) {
  WebPage page;
  if (!GetWebPage(index, m_securityId, Qn::Core::UserInfo::SysInfo()->GetWebUrl(), page)) return;
  if (page.dialog)
    WebDlg::Show(page.url, page.title, 5);
  else
    ModalessIEWnd::ShowURL(page.url, page.title, CRect(0, 0, 780, 500), true, true);
}

void KLine_Toolbar::OnBarCommand(WPARAM wParam, LPARAM lParam) {
  // Without a live target nothing is sent, not even the commands meant for the main window, and no
  // page opens.
  if (!m_target || !::IsWindow(m_target->m_hWnd)) return;
  const unsigned id = LOWORD(wParam);
  // The first matching branch wins. For example, 1096 is posted as message 1096 with both
  // parameters zero, while 1104 travels as a WM_COMMAND that keeps lParam.
  if (klinetoolbar::IsChartMessage(id)) {
    m_target->PostMessage(id, 0, 0);
  } else if (id == kManagerMarksCommand) {
    m_target->PostMessage(WM_COMMAND, kManagerMarksCommand, lParam);
  } else if (id >= 1325 && id <= 1335) {
    m_target->PostMessage(id, 0, 0);
    // Leaves the check on the chosen period alone; skipped while there is no period item.
    for (int i = 0; m_periodItem && i < m_periodItem->GetChildCount(); ++i) {
      MenuNodeData& item = m_periodItem->GetChild(i)->GetItem();
      item.SetCheck(item.GetCommandId() == id);
    }
  } else if (id == 2236) {
    m_target->PostMessage(2236, 0, 0);
  } else if (klinetoolbar::IsInformationCommand(id)) {
    m_target->PostMessage(klinetoolbar::kInformationMessage, 0, 0);
    // 12622 tells the target and opens page 1; 12605 only tells the target. 12625 and 12626 give 4
    // and 5, which have no link, so nothing opens.
    if (id >= 12621) OpenWebPage(static_cast<int>(id) - 12621);
  } else if (CWnd* main = AfxGetMainWnd(); main && ::IsWindow(main->m_hWnd)) {
    main->PostMessage(WM_COMMAND, wParam, lParam);
  }
}

LRESULT KLine_Toolbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Made for every user, but with an empty rectangle; it takes up space only once
      // _DrawAllItems moves it into place.
      m_hiddenButton->Create(u"测算均价", WS_CHILD | WS_VISIBLE | BS_VCENTER, CRect(), this, kHiddenButtonId);
      m_hiddenButton->SetFont(GDIResource::Font(), TRUE);
      return MenuBar::WindowProc(message, wParam, lParam);
    case WM_SIZE:
      // The row is cut where it stops fitting (_DrawAllItems); nothing folds
      // into an overflow item.
      MenuWndBase::WindowProc(message, wParam, lParam);
      Invalidate(TRUE);
      return 1;
    case WM_COMMAND:
      OnBarCommand(wParam, lParam);
      return 1;
    case WM_PAINT: {
      CPaintDC dc(this);
      Qn::UI::MemDC memory(&dc, m_client, HQColor::GetInstance()->BK());
      // Comes first because it fills the whole area; the current item is then drawn over it.
      _DrawAllItems(&memory, m_client);
      _DrawCurrent(&memory, m_client);
      return 1;
    }
    default: return MenuBar::WindowProc(message, wParam, lParam);
  }
}

// Refills m_itemRects on each paint. A separator adds an empty rectangle so that positions keep
// matching the child indexes; items after the cut have no entry.
void KLine_Toolbar::_DrawAllItems(CDC* dc, const CRect& area) {
  const COLORREF background = HQColor::GetInstance()->BK();
  dc->FillSolidRect(&area, background);
  m_itemRects.clear();
  CRect working(area);
  working.DeflateRect(8, 2);
  // Stays -1 when no item was drawn; the button then starts at the left margin.
  int lastRight = -1;
  if (m_root) {
    std::vector<int> grooves;  // the x of each separator
    CRect r(working);
    for (int i = 0; i < m_root->GetChildCount(); ++i) {
      const MenuNodeData& item = m_root->GetChild(i)->GetItem();
      if (item.IsSeparator()) {
        m_itemRects.emplace_back();
        // Centres a groove 2 wide in the gap. With a gap of 6 and the last item ending at 32,
        // r.left is 38 and x is 34, leaving 2 pixels on either side.
        grooves.push_back(r.left - (m_gap + 2) / 2);
        continue;
      }
      r.right = r.left + item.GetFitSize().cx;
      // In an area 100 wide the row runs from 8 to 92. With items 24 wide and a gap of 2, three
      // fit, ending at 84; the fourth would end at 110 and stops the loop.
      if (r.right > working.right) break;
      item.Draw(dc, r, 0);
      m_itemRects.push_back(r);
      lastRight = r.right;
      r.left = r.right + m_gap;
    }
    for (const int x : grooves) {
      const CRect groove(x, working.top + 1, x + 2, working.bottom - 1);
      dc->Draw3dRect(&groove, RGB(204, 204, 204), RGB(51, 51, 51));
    }
  }
  if (::IsWindow(m_hiddenButton->m_hWnd) && ShowsHiddenButton(Qn::Core::UserInfo::GetInstance()->GetUserNameW())) {
    const int left = lastRight < 0 ? working.left : lastRight + m_gap;
    CRect place(left, working.top, left + 60, working.bottom);
    CRect now;
    m_hiddenButton->GetWindowRect(&now);
    ScreenToClient(&now);
    // Moves only on a change, since a move repaints the button and would otherwise happen at every
    // paint.
    if (now != place) m_hiddenButton->MoveWindow(&place, TRUE);
  }
  dc->FillSolidRect(area.left, area.bottom - 1, area.Width(), 1, background);
}

}  // namespace Qn::MarketView
