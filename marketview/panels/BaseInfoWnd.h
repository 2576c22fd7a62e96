#pragma once
// The fund chart's basic-information panel: the facts of one fund as labelled
// rows (standard short name, latest price and NAV, shares, dates, issue price,
// fees, style, manager, company, sponsor, custodian), drawn top to bottom.
//
// The panel is lazy: SetFundId and WM_INFO_REFRESH only mark it, and its next
// WM_PAINT sends it WM_INFO_RELOAD, which rebuilds the drawing list from the
// data layer. A fund id that names no security, a security that is not a fund
// and an unloaded data layer leave the list empty; a fact the data layer does
// not have shows "－" (U+FF0D). It answers no keys; the mouse only sets the
// arrow cursor. User-interface thread only.
#include <array>
#include <climits>
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"
#include "platform/mfc/MessageMap.h"

namespace Qn::Data {
class Security;
struct FundNewInfo;
}  // namespace Qn::Data

namespace Qn::MarketView {

class BaseInfoWnd : public CWnd {
  DECLARE_DYNAMIC(BaseInfoWnd)

 public:
  // Item kinds.
  static constexpr int ITEM_LABEL = 1001;
  static constexpr int ITEM_VALUE = 1002;
  static constexpr int ITEM_SEPARATOR = 1003;
  // Units drawn at the right edge of a value; 0 draws none. 1006 is "亿元",
  // 1009 "万元".
  static constexpr int UNIT_SHARES = 1005;  // "亿"
  static constexpr int UNIT_YUAN = 1007;    // "元"
  static constexpr int UNIT_YEARS = 1008;   // "年"
  static constexpr int kItemCapacity = 60;
  // The panel's private messages.
  static constexpr UINT WM_INFO_REFRESH = 1084;  // mark for a rebuild at the next paint; answers 1
  static constexpr UINT WM_INFO_RELOAD = 1135;   // rebuild now; answers 1

  // One drawing item: a label, a value (with its unit) or a separator line.
  struct ITEM_INFO {
    CString text;
    CFont* font = nullptr;  // always the item font
    UINT format = 0;        // extra DrawText flags
    int kind = 0;
    COLORREF color = 0;  // text or line colour
    int unit = 0;
  };

  // Takes the item font ("宋体") and the measuring font ("System") from the
  // toolkit's font cache; no fund is set.
  BaseInfoWnd();
  ~BaseInfoWnd() override;

  // Shows the fund's master fund when the master map names one, else the
  // fund itself, from the next paint on. The caller invalidates the window.
  void SetFundId(int fundId);
  int32_t GetFundId() const { return m_fundId; }

  // The text drawn for a unit; empty for 0 and unknown units.
  static CString UnitText(int unit);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnInfoRefresh(WPARAM, LPARAM);

  // Rebuilds the drawing list for the fund shown (BaseInfoItems.cpp).
  void Rebuild();
  // Draws the panel through a memory DC over the client area (BaseInfoPaint.cpp).
  void Paint(CDC* target);
  // Draws one text of an item and answers DrawText's height; painting draws
  // every label, value and unit through it.
  virtual int DrawItemText(CDC* dc, const CString& text, CRect rect, UINT format);

  static constexpr int32_t kNoFund = INT_MIN;

  int32_t m_fundId = kNoFund;
  bool m_reloadOnPaint = false;
  std::array<ITEM_INFO, kItemCapacity> m_items;
  int m_itemCount = 0;
  Qn::Data::FundNewInfo* m_fundInfo = nullptr;  // owned by the data layer
  CString m_valueFormat;                        // prices
  CFont* m_itemFont = nullptr;                  // owned by GDIResource
  CFont* m_measureFont = nullptr;               // owned by GDIResource
  int m_digitWidth = 0;
  int m_digitHeight = 0;
  int m_lineHeight = 0;
  CRect m_clientRect;  // its top is the running y while the items are drawn

 private:
  // The fund rows into the list (BaseInfoItems.cpp).
  void BuildFundLayout(Qn::Data::Security& fund);
  void AddItem(int kind, const CString& text, COLORREF color, int unit);
  void AddSeparator();
  void AddRow(const CString& label, const CString& value, int unit = 0);
  // Painting of one item; each answers the x offset for the next (BaseInfoPaint.cpp).
  int DrawLabel(CDC* dc, const ITEM_INFO& item);
  int DrawValue(CDC* dc, const ITEM_INFO& item, int offset);
  int DrawSeparator(CDC* dc, const ITEM_INFO& item);

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::MarketView
