#pragma once
// The library's resources: its module, the bitmaps of its calculation
// windows' buttons and the commands those buttons send. The module is
// registered when the library loads, so a window finds the bitmaps by id
// (CBitmap::LoadBitmap, CBitmapButton::LoadBitmaps) whichever module is
// current. Every bitmap is a button face of 80 x 21 pixels with its caption
// in the calculation font: raised for the normal image, sunk with the
// caption one pixel down and right for the pressed one, raised with a grey
// caption for the disabled one.
#include <span>

#include "platform/gui/WinDef.h"

namespace Qn::Screener {

// The three images of one bitmap button; no focus image.
struct ButtonBitmaps {
  UINT normal;
  UINT pressed;
  UINT disabled;
};

inline constexpr int kButtonBitmapWidth = 80;
inline constexpr int kButtonBitmapHeight = 21;

// The faces by what their button does. The export window's "删除全部列" and
// the screening window's "删除所有条件" share one set of images.
inline constexpr ButtonBitmaps kBitmapsExcel{6110, 6109, 6034};
inline constexpr ButtonBitmaps kBitmapsDeleteAll{6106, 6125, 6035};
inline constexpr ButtonBitmaps kBitmapsDeleteColumn{6108, 6107, 6036};
inline constexpr ButtonBitmaps kBitmapsLoadTemplate{6112, 6111, 6037};
inline constexpr ButtonBitmaps kBitmapsModifyParams{6114, 6113, 6038};
inline constexpr ButtonBitmaps kBitmapsSaveBlock{6116, 6115, 6039};
inline constexpr ButtonBitmaps kBitmapsSaveTemplate{6118, 6117, 6040};
inline constexpr ButtonBitmaps kBitmapsScreen{6102, 6103, 6041};
inline constexpr ButtonBitmaps kBitmapsExtract{6100, 6101, 6042};

// One face set with the caption its images show.
struct ButtonFace {
  ButtonBitmaps bitmaps;
  const char16_t* caption;
};

inline constexpr ButtonFace kButtonFaces[] = {
    {kBitmapsExcel, u"输出到Excel"},     {kBitmapsDeleteAll, u"删除全部列"},  {kBitmapsDeleteColumn, u"删除一列"},
    {kBitmapsLoadTemplate, u"装入模板"}, {kBitmapsModifyParams, u"修改参数"}, {kBitmapsSaveBlock, u"结果存为板块"},
    {kBitmapsSaveTemplate, u"保存模板"}, {kBitmapsScreen, u"执行选股"},       {kBitmapsExtract, u"提取数据"},
};

// Commands of the screening window's buttons (its button bar and its
// condition set window) and of the condition set window itself.
inline constexpr UINT CMD_SCREENER_CALC = 5377;           // 执行选股
inline constexpr UINT CMD_SCREENER_EXCEL = 5378;          // 输出到Excel
inline constexpr UINT CMD_SCREENER_MODIFY_PARAMS = 5379;  // 修改参数
inline constexpr UINT CMD_SCREENER_DELETE_COLUMN = 5380;  // 删除一列
inline constexpr UINT CMD_SCREENER_DELETE_ALL = 5381;     // 删除所有条件
inline constexpr UINT CMD_SCREENER_SAVE_TEMPLATE = 5382;  // 保存模板
inline constexpr UINT CMD_SCREENER_LOAD_TEMPLATE = 5383;  // 装入模板
inline constexpr UINT CMD_SCREENER_SAVE_BLOCK = 5384;     // 结果存为板块
inline constexpr UINT CMD_CHECK_COMBINATION = 5635;       // check the combination with a report
inline constexpr UINT CMD_EDIT_COMBINATION = 5636;        // 编辑: the formula editor

// The library's resource module, "Screener".
HINSTANCE ScreenerModule();

}  // namespace Qn::Screener
