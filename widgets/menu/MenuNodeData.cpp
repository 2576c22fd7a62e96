/*
 * Finds an item's mnemonic, and hands its drawing and measuring to its drawer, or to the shared
 * default when it names none.
 */
#include "widgets/menu/MenuNodeData.h"

#include "platform/base/CaseMap.h"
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

// A trailing '&' counts for nothing. In "A&&B&C" the pair is skipped as a whole and C is found.
char16_t MenuNodeData::GetMnemonic() const {
  for (int i = 0; i + 1 < m_text.GetLength(); ++i) {
    if (m_text[i] != u'&') continue;
    if (m_text[i + 1] != u'&') return ToUpperUnit(m_text[i + 1]);
    ++i;
  }
  return 0;
}
