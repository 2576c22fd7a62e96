/*
 * Recolours the drawer the base class picks for a cell before returning it.
 */
#include "widgets/popups/WarnShowAdapter.h"

TextDrawer* WarnShowAdapter::GetTextDrawer(int row, int col) {
  TextDrawer* drawer = GridAdapterTable_Display::GetTextDrawer(row, col);
  drawer->SetTextColor(kTextColor);
  drawer->SetBkColor(kBackground);
  return drawer;
}
