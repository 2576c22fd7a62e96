#pragma once
// The pictures of the template tips, as the stand-in draws them into the
// program folder: "report.bmp" (a report table) and "filter.bmp" (a funnel
// sorting funds) in "Config/Report/Common", "xg.bmp" (a magnifier over a
// bar chart) in "Config/Report/Fund". Each is a framed 24-bit BMP of
// kTipPictureWidth x kTipPictureHeight pixels.
#include <string>

namespace Qn::Services {

inline constexpr char kReportPictureFile[] = "report.bmp";
inline constexpr char kFilterPictureFile[] = "filter.bmp";
inline constexpr char kPickerPictureFile[] = "xg.bmp";
inline constexpr int kTipPictureWidth = 400;
inline constexpr int kTipPictureHeight = 300;

std::string EncodeReportPicture();
std::string EncodeFilterPicture();
std::string EncodePickerPicture();

}  // namespace Qn::Services
