#pragma once
// A node of a chart's layout tree: border containers take strips off its
// edges, its object and first client container share what is left. Each
// node keeps a picture of itself and redraws it only after a change.
#include <vector>

#include "platform/mfc/CDC.h"

class ChartObject;

class ChartContainer {
 public:
  ChartContainer() = default;
  virtual ~ChartContainer();
  ChartContainer(const ChartContainer&) = delete;
  ChartContainer& operator=(const ChartContainer&) = delete;

  // The container's own content, into its picture.
  virtual void Draw(CDC* dc, const CRect& rect);

  void SetLocation(const CPoint& location);
  void SetSize(const CSize& size);
  void SetRect(const CRect& rect);
  CPoint GetLocation() const { return CPoint(m_x, m_y); }
  CSize GetSize() const { return CSize(m_cx, m_cy); }
  CRect GetRect() const { return CRect(m_x, m_y, m_x + m_cx, m_y + m_cy); }
  const CRect& GetClientRect() const { return m_clientRect; }

  // Each answers the previous border container, which the caller then owns.
  ChartContainer* SetTopContainer(ChartContainer* container) { return SetBorder(m_top, container); }
  ChartContainer* SetBottomContainer(ChartContainer* container) { return SetBorder(m_bottom, container); }
  ChartContainer* SetLeftContainer(ChartContainer* container) { return SetBorder(m_left, container); }
  ChartContainer* SetRightContainer(ChartContainer* container) { return SetBorder(m_right, container); }
  ChartContainer* GetTopContainer() const { return m_top; }
  ChartContainer* GetBottomContainer() const { return m_bottom; }
  ChartContainer* GetLeftContainer() const { return m_left; }
  ChartContainer* GetRightContainer() const { return m_right; }

  void SetTopAreaWidth(int width) { SetAreaWidth(m_topWidth, width); }
  void SetBottomAreaWidth(int width) { SetAreaWidth(m_bottomWidth, width); }
  void SetLeftAreaWidth(int width) { SetAreaWidth(m_leftWidth, width); }
  void SetRightAreaWidth(int width) { SetAreaWidth(m_rightWidth, width); }
  void SetBorderAreaWidth(int left, int top, int right, int bottom);
  void SetBorderAreaWidth(const CRect& widths) {
    SetBorderAreaWidth(widths.left, widths.top, widths.right, widths.bottom);
  }
  int GetTopAreaWidth() const { return m_topWidth; }
  int GetBottomAreaWidth() const { return m_bottomWidth; }
  int GetLeftAreaWidth() const { return m_leftWidth; }
  int GetRightAreaWidth() const { return m_rightWidth; }

  // -1 for null; an index below 0 inserts at the front, past the end appends.
  int AddClientContainer(ChartContainer* container);
  int InsertClientContainer(int index, ChartContainer* container);
  ChartContainer* GetClientContainer(int index) const;
  // Detached; the caller owns it. Null out of range.
  ChartContainer* RemoveClientContainer(int index);
  int GetClientContainerCount() const { return static_cast<int>(m_clients.size()); }

  // Answers the previous object, which the caller then owns.
  ChartObject* SetChartObject(ChartObject* object);
  ChartObject* GetChartObject() const { return m_object; }

  void SetVisible(bool visible) { m_visible = visible; }
  bool IsVisible() const { return m_visible; }
  ChartContainer* GetParentContainer() const { return m_parent; }

  bool IsLocationChanged() const { return m_locationChanged; }
  bool IsSizeChanged() const { return m_sizeChanged; }
  bool IsDataChanged() const;
  bool NeedRedraw() const { return m_sizeChanged || IsDataChanged(); }
  // This container or a visible one below it needs drawing.
  bool IsChanged() const;

  // Renders the container and its visible descendants in window coordinates.
  void DrawAll(CDC* dc);

 private:
  ChartContainer* SetBorder(ChartContainer*& slot, ChartContainer* container);
  void SetAreaWidth(int& field, int width);
  void Attach(ChartContainer* child) { child->m_parent = this; }
  void _ResetRect();

  ChartObject* m_object = nullptr;
  ChartContainer* m_top = nullptr;
  ChartContainer* m_bottom = nullptr;
  ChartContainer* m_left = nullptr;
  ChartContainer* m_right = nullptr;
  std::vector<ChartContainer*> m_clients;
  ChartContainer* m_parent = nullptr;
  bool m_visible = true;
  bool m_locationChanged = true;
  bool m_sizeChanged = true;
  CBitmap m_picture;
  CRect m_clientRect;
  int m_x = 0, m_y = 0;
  int m_cx = 0, m_cy = 0;
  int m_leftWidth = 40, m_topWidth = 25, m_rightWidth = 40, m_bottomWidth = 25;
};
