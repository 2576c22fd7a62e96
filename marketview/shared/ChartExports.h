#pragma once
// What the NAV chart and the yield chart export alike: their export text to
// a text file and their picture to a BMP file, each under a name the user
// chooses in the save dialog.
#include <functional>

#include "platform/base/CString.h"

class CDC;
class CWnd;

namespace Qn::MarketView {

// Writes the text to a ".txt" file, the fund's name offered, and opens it
// with the desktop's text application; nothing when the user cancels.
void ExportTextFile(CWnd* owner, const CString& fundName, const CString& text);
// Paints the owner's client picture over black and writes it as a BMP file;
// "图形文件创建失败!" when the file cannot be made.
void ExportPictureFile(CWnd* owner, const std::function<void(CDC*)>& paint);

}  // namespace Qn::MarketView
