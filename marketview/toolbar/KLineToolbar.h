#pragma once
// KLine_Toolbar: the fund chart's strip of buttons on the black background:
// zoom in and out, the overlay chooser, the export menu, the manager-marks
// switch and the five links to the fund's web pages, plus a "测算均价"
// button that only five built-in user names see. Chosen items reach the
// command target (the chart) as posted messages; the links open here.
#include <cstdint>
#include <memory>

#include "platform/mfc/CButton.h"
#include "widgets/menu/MenuBar.h"

namespace Qn::MarketView {

class BlackBKMenuDrawer;
class KLineBmpMenuDrawer;

class KLine_Toolbar : public MenuBar {
 public:
  static constexpr int kLayoutDefault = 10400;
  static constexpr UINT kHiddenButtonId = 8193;
  // The overlay chooser's and the manager-marks switch's commands.
  static constexpr unsigned short kOverlayCommand = 1896;
  static constexpr unsigned short kManagerMarksCommand = 1104;

  // One fund web page: its address, its window's title, and whether it
  // opens in the web dialog rather than the modeless web window.
  struct WebPage {
    CString url;
    CString title;
    bool dialog = false;
  };

  explicit KLine_Toolbar(int32_t securityId = 0);
  ~KLine_Toolbar() override;

  // Rebuilds the item tree for the layout mode.
  void BuildMenu(int layoutMode);
  // The link of the index (0 to 3, 7; the command id less 12621) for the
  // bar's fund, or its master fund's; nothing without a security.
  void OpenWebPage(int index);
  // The page OpenWebPage shows for the index, security and web address;
  // false when it shows none.
  static bool GetWebPage(int index, int32_t securityId, const CString& base, WebPage& page);

  void SetSecurityId(int32_t id) { m_securityId = id; }
  int32_t GetSecurityId() const { return m_securityId; }
  // Whether the user name of the profile is one of the five that see the
  // "测算均价" button (case-sensitive).
  static bool ShowsHiddenButton(const CString& userName);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void _DrawAllItems(CDC* dc, const CRect& area) override;

  std::unique_ptr<MenuNode> m_menuRoot;
  std::unique_ptr<KLineBmpMenuDrawer> m_pictureDrawer;
  std::unique_ptr<BlackBKMenuDrawer> m_textDrawer;
  int32_t m_layoutMode = 0;
  MenuNode* m_periodItem = nullptr;  // the parent of the period choices; none in the compact layout
  std::unique_ptr<CButton> m_hiddenButton;
  int32_t m_securityId;
  int32_t m_compact = 1;

 private:
  void OnBarCommand(WPARAM wParam, LPARAM lParam);
};

}  // namespace Qn::MarketView
