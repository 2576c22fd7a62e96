/*
 * Supplies the screening window's four buttons and decides which of them are on. The two
 * EnableButtons overloads share m_count and m_current: one stores them, the other applies them.
 */
#include "screener/filter/FilterToolbarWnd.h"

namespace Qn::Screener {

namespace filtertoolbar {

constexpr ToolButton kButtons[] = {
    {CMD_SCREENER_CALC, u"执行选股", kBitmapsScreen},
    {CMD_SCREENER_MODIFY_PARAMS, u"修改参数", kBitmapsModifyParams},
    {CMD_SCREENER_SAVE_TEMPLATE, u"保存模板", kBitmapsSaveTemplate},
    {CMD_SCREENER_LOAD_TEMPLATE, u"装入模板", kBitmapsLoadTemplate},
};

}  // namespace filtertoolbar

IMPLEMENT_DYNAMIC(FilterToolbarWnd, CalcToolbarWnd)

FilterToolbarWnd::FilterToolbarWnd() : CalcToolbarWnd(filtertoolbar::kButtons) {}

void FilterToolbarWnd::EnableButtons(bool enable) {
  // With a count of 2 and index -1 this is false, so only run and load are on.
  const bool onColumn = enable && m_count > 0 && m_current >= 0;
  EnableButton(CMD_SCREENER_CALC, enable);
  EnableButton(CMD_SCREENER_LOAD_TEMPLATE, enable);
  EnableButton(CMD_SCREENER_MODIFY_PARAMS, onColumn);
  EnableButton(CMD_SCREENER_SAVE_TEMPLATE, onColumn);
}

// The stored values survive a later disable, so enabling again restores the same state.
void FilterToolbarWnd::EnableButtons(int count, int current) {
  m_count = count;
  m_current = current;
  EnableButtons(true);
}

}  // namespace Qn::Screener
