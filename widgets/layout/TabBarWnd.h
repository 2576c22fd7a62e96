#pragma once
// TabBarWnd: an owner-drawn horizontal strip of tabs. Each tab carries a
// command id and a caption; a click selects it and sends its id to the parent
// as WM_COMMAND. Tabs that do not fit scroll tab by tab between two arrows,
// with auto-repeat while an arrow is held. The tabs are rendered once into a
// bitmap and only copied on paint. Keys (ids or indexes) that name no tab
// change nothing.
#include <map>
#include <vector>

#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CWnd.h"

class CDC;

class TabBarItem {
 public:
  TabBarItem(unsigned itemId, const CString& caption) : id(itemId), text(caption) {}
  virtual ~TabBarItem() = default;
  TabBarItem(const TabBarItem&) = default;
  TabBarItem& operator=(const TabBarItem&) = default;

  unsigned id;
  CString text;
};

class TabBarWnd : public CWnd {
  DECLARE_DYNAMIC(TabBarWnd)

 public:
  static constexpr UINT WM_TABBAR_ITEM_CLICKED = 1125;
  static constexpr UINT WM_TABBAR_CLOSED = 1336;
  static constexpr UINT ID_TABBAR_CLOSE = 4098;
  static constexpr UINT ID_TABBAR_HIDE = 4099;
  // Hit-test results besides tab indexes.
  static constexpr int kHitLeftArrow = -1;
  static constexpr int kHitRightArrow = -2;
  static constexpr int kHitNothing = -3;

  TabBarWnd();
  ~TabBarWnd() override;

  // The new tab's index; -1 when a tab has that id.
  int AddItem(unsigned id, const CString& text);
  bool DelItem(unsigned key, bool byIndex);
  bool SetItemText(unsigned key, const CString& text, bool byIndex);
  bool SetCurrentItem(unsigned key, bool byIndex, bool notify);
  void ClearAllItems();
  int GetItemCount() const { return static_cast<int>(m_items.size()); }

 protected:
  virtual void _OnItemClicked(int index);
  virtual void _DrawItems(CDC* dc);
  virtual void _DrawItem(CDC* dc, const CRect& rect, const TabBarItem& item, bool selected);
  virtual void _DrawScrollItem(CDC* dc, const CRect& rect, int direction, bool pressed);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void _Reset();
  void _CalcAllRect();
  void _DrawAll();
  void _SetRect(const CRect& rect);
  void _Resetmap();
  int _PointInItem(CPoint point) const;
  bool _ScrollLeft();
  bool _ScrollRight();
  void _SafePaint();

  std::vector<TabBarItem> m_items;
  std::map<unsigned, unsigned> m_idToIndex;
  std::vector<CRect> m_itemRects;
  CFont* m_font;
  COLORREF m_bkColor;
  COLORREF m_faceColor;
  COLORREF m_textColor = RGB(0, 0, 0);
  COLORREF m_frameColor = RGB(0, 0, 85);
  COLORREF m_selFrameColor = RGB(85, 0, 0);
  int m_itemWidth = 60;
  int m_itemGap = 8;
  bool m_fixedWidth = false;
  int m_firstVisible = 0;
  bool m_scrollMode = false;
  CRect m_barRect;
  CBitmap m_strip;
  int m_current = -1;
  int m_lastFirst = 0;
  int m_scrollState = 0;
  bool m_capturing = false;

 private:
  // The index of the tab a key names, or -1.
  int Find(unsigned key, bool byIndex) const;
  // Where the tabs show: the bar less the arrows in scroll mode.
  CRect VisibleStrip() const;
  void Frame(CDC* dc, CRect& rect, COLORREF color);
  bool Step();
  void StopTimers();
  void OnLButtonDown(CPoint point);
};
