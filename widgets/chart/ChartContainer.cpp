/*
 * Lays out a tree of rectangles and paints each node through a bitmap it keeps. Changes of
 * position, size, border nodes or border widths end in _ResetRect, which cuts the strips off the
 * edges and passes the rest on through SetRect, so a change travels down the tree. DrawAll renders
 * a node's own content again only when its size or data changed, copies the bitmap out and goes on
 * to the visible children. A node deletes its object, borders and clients with itself.
 */
#include "widgets/chart/ChartContainer.h"

#include <algorithm>

#include "widgets/chart/ChartObject.h"

ChartContainer::~ChartContainer() {
  delete m_object;
  for (ChartContainer* border : {m_top, m_bottom, m_left, m_right}) delete border;
  for (ChartContainer* client : m_clients) delete client;
}

void ChartContainer::Draw(CDC* dc, const CRect& rect) {
  if (!m_object) {
    DrawChartPlaceholder(dc, rect, u"ChartContainer(Base)");
    return;
  }
  m_object->Draw(dc, rect);
  // IsDataChanged reads this flag, so clearing it after drawing lets the next DrawAll reuse the
  // bitmap.
  m_object->SetChanged(false);
}

void ChartContainer::SetLocation(const CPoint& location) {
  if (location.x == m_x && location.y == m_y) return;
  m_x = location.x;
  m_y = location.y;
  m_locationChanged = true;
  _ResetRect();
}

void ChartContainer::SetSize(const CSize& size) {
  if (size.cx == m_cx && size.cy == m_cy) return;
  m_cx = size.cx;
  m_cy = size.cy;
  m_sizeChanged = true;
  _ResetRect();
}

// Position and size are compared separately, so a plain move does not set m_sizeChanged and the
// bitmap stays usable.
void ChartContainer::SetRect(const CRect& rect) {
  if (rect.left != m_x || rect.top != m_y) {
    m_x = rect.left;
    m_y = rect.top;
    m_locationChanged = true;
  }
  if (rect.Width() != m_cx || rect.Height() != m_cy) {
    m_cx = rect.Width();
    m_cy = rect.Height();
    m_sizeChanged = true;
  }
  if (m_locationChanged || m_sizeChanged) _ResetRect();
}

ChartContainer* ChartContainer::SetBorder(ChartContainer*& slot, ChartContainer* container) {
  ChartContainer* previous = slot;
  // Returning the node already in the slot would make the caller the owner of a container still in
  // use here, so the answer is null.
  if (container == previous) return nullptr;
  if (previous) previous->m_parent = nullptr;
  slot = container;
  if (container) Attach(container);
  _ResetRect();
  return previous;
}

void ChartContainer::SetAreaWidth(int& field, int width) {
  if (field == width) return;
  field = width;
  _ResetRect();
}

void ChartContainer::SetBorderAreaWidth(int left, int top, int right, int bottom) {
  m_leftWidth = left;
  m_topWidth = top;
  m_rightWidth = right;
  m_bottomWidth = bottom;
  _ResetRect();
}

int ChartContainer::AddClientContainer(ChartContainer* container) {
  return InsertClientContainer(GetClientContainerCount(), container);
}

int ChartContainer::InsertClientContainer(int index, ChartContainer* container) {
  if (!container) return -1;
  const int at = std::clamp(index, 0, GetClientContainerCount());
  m_clients.insert(m_clients.begin() + at, container);
  Attach(container);
  return at;
}

ChartContainer* ChartContainer::GetClientContainer(int index) const {
  return index >= 0 && index < GetClientContainerCount() ? m_clients[index] : nullptr;
}

ChartContainer* ChartContainer::RemoveClientContainer(int index) {
  ChartContainer* client = GetClientContainer(index);
  if (!client) return nullptr;
  m_clients.erase(m_clients.begin() + index);
  client->m_parent = nullptr;
  return client;
}

ChartObject* ChartContainer::SetChartObject(ChartObject* object) {
  ChartObject* previous = m_object;
  m_object = object;
  return previous;
}

bool ChartContainer::IsDataChanged() const { return m_object && m_object->IsChanged(); }

bool ChartContainer::IsChanged() const {
  if (m_sizeChanged || IsDataChanged() || m_locationChanged) return true;
  for (const ChartContainer* border : {m_top, m_bottom, m_left, m_right})
    if (border && border->IsVisible() && border->IsChanged()) return true;
  // Clients need no null test because InsertClientContainer refuses null; border slots may be
  // empty.
  return std::any_of(m_clients.begin(), m_clients.end(),
                     [](const ChartContainer* c) { return c->IsVisible() && c->IsChanged(); });
}

// Top and bottom take the full width first, then left and right share the height that remains. A
// hidden border still gets its rectangle but takes no room. With four visible borders at the
// default widths, a 400 by 300 node at the origin keeps (40, 25, 360, 275) as its client area.
void ChartContainer::_ResetRect() {
  CRect r = GetRect();
  if (m_top) {
    m_top->SetRect(CRect(r.left, r.top, r.right, r.top + m_topWidth));
    if (m_top->IsVisible()) r.top += m_topWidth;
  }
  if (m_bottom) {
    m_bottom->SetRect(CRect(r.left, r.bottom - m_bottomWidth, r.right, r.bottom));
    if (m_bottom->IsVisible()) r.bottom -= m_bottomWidth;
  }
  if (m_left) {
    m_left->SetRect(CRect(r.left, r.top, r.left + m_leftWidth, r.bottom));
    if (m_left->IsVisible()) r.left += m_leftWidth;
  }
  if (m_right) {
    m_right->SetRect(CRect(r.right - m_rightWidth, r.top, r.right, r.bottom));
    if (m_right->IsVisible()) r.right -= m_rightWidth;
  }
  m_clientRect = r;
  if (m_object) m_object->SetRect(r);
  // Only the first client follows the layout; the others keep the rectangles they were given.
  if (!m_clients.empty()) m_clients.front()->SetRect(r);
}

void ChartContainer::DrawAll(CDC* dc) {
  if (!dc || !m_visible || m_cx <= 0 || m_cy <= 0) return;
  bool fresh = false;
  // A bitmap's dimensions are fixed, so a new size needs a new one, which then has to be drawn
  // whatever the data flag says.
  if (!m_picture.GetSafeHandle() || m_sizeChanged) {
    m_picture.DeleteObject();
    if (!m_picture.CreateCompatibleBitmap(dc, m_cx, m_cy)) return;
    fresh = true;
  }
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return;
  CBitmap* old = memory.SelectObject(&m_picture);
  if (fresh || IsDataChanged()) {
    // The client rectangle is in window coordinates but the bitmap starts at the node's corner:
    // for a node at x = 100, a client left of 140 becomes 40.
    CRect local = m_clientRect;
    local.OffsetRect(-m_x, -m_y);
    Draw(&memory, local);
    m_sizeChanged = false;
  }
  dc->BitBlt(m_x, m_y, m_cx, m_cy, &memory, 0, 0, SRCCOPY);
  // GDI cannot delete a bitmap that is still selected into a DC, so m_picture is released before
  // the memory DC goes. The children come after the copy because it covers the whole node, border
  // strips included.
  memory.SelectObject(old);
  for (ChartContainer* border : {m_top, m_bottom, m_left, m_right})
    if (border && border->IsVisible()) border->DrawAll(dc);
  for (ChartContainer* client : m_clients)
    if (client->IsVisible()) client->DrawAll(dc);
}
