#include "widgets/menu/MenuNodeData.h"

#include "widgets/menu/MenuDrawer.h"

namespace {

MenuDrawer* DrawerOf(MenuDrawer* drawer) { return drawer ? drawer : DefaultMenuDrawer::GetInstance(); }

}  // namespace

void MenuNodeData::Draw(CDC* dc, const CRect& rect, int state) const { DrawerOf(m_drawer)->Draw(dc, rect, *this, state); }

CSize MenuNodeData::GetFitSize() const {
  CSize size = DrawerOf(m_drawer)->GetFitSize(*this);
  if (IsSeparator()) size.cx = 0;
  return size;
}
