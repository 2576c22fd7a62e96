/*
 * Supplies the export window's button bar with its fixed table of commands, captions and bitmaps.
 * The constructor hands the table to CalcToolbarWnd, and EnableButtons walks the same table, so a
 * button added to it is switched with the others.
 */
#include "screener/export/ExportToolbarWnd.h"

namespace Qn::Screener {

namespace exporttoolbar {

constexpr ToolButton kButtons[] = {
    {CMD_EXPORT_CALC, u"提取数据", kBitmapsExtract},
    {CMD_EXPORT_EXCEL, u"输出到Excel", kBitmapsExcel},
    {CMD_EXPORT_MODIFY_PARAMS, u"修改参数", kBitmapsModifyParams},
    {CMD_EXPORT_DELETE_COLUMN, u"删除一列", kBitmapsDeleteColumn},
    {CMD_EXPORT_DELETE_ALL, u"删除全部列", kBitmapsDeleteAll},
    {CMD_EXPORT_SAVE_TEMPLATE, u"保存模板", kBitmapsSaveTemplate},
    {CMD_EXPORT_LOAD_TEMPLATE, u"装入模板", kBitmapsLoadTemplate},
};

}  // namespace exporttoolbar

IMPLEMENT_DYNAMIC(ExportToolbarWnd, CalcToolbarWnd)

ExportToolbarWnd::ExportToolbarWnd() : CalcToolbarWnd(exporttoolbar::kButtons) {}

void ExportToolbarWnd::EnableButtons(bool enable) {
  // No per-button state is kept here: each call sets the whole bar, whatever the buttons showed
  // before.
  for (const ToolButton& face : exporttoolbar::kButtons) EnableButton(face.command, enable);
}

}  // namespace Qn::Screener
