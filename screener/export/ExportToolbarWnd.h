#pragma once
// ExportToolbarWnd: the export window's button bar: "提取数据",
// "输出到Excel", "修改参数", "删除一列", "删除全部列", "保存模板" and
// "装入模板" (commands 4353 to 4359), all enabled or disabled together.
#include "screener/calc/CalcToolbarWnd.h"

namespace Qn::Screener {

inline constexpr UINT CMD_EXPORT_CALC = 4353;           // 提取数据
inline constexpr UINT CMD_EXPORT_EXCEL = 4354;          // 输出到Excel
inline constexpr UINT CMD_EXPORT_MODIFY_PARAMS = 4355;  // 修改参数
inline constexpr UINT CMD_EXPORT_DELETE_COLUMN = 4356;  // 删除一列
inline constexpr UINT CMD_EXPORT_DELETE_ALL = 4357;     // 删除全部列
inline constexpr UINT CMD_EXPORT_SAVE_TEMPLATE = 4358;  // 保存模板
inline constexpr UINT CMD_EXPORT_LOAD_TEMPLATE = 4359;  // 装入模板

class ExportToolbarWnd : public CalcToolbarWnd {
  DECLARE_DYNAMIC(ExportToolbarWnd)

 public:
  ExportToolbarWnd();

  void EnableButtons(bool enable);
};

}  // namespace Qn::Screener
