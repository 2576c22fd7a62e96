/*
 * Looks up a fixed Chinese message for a result code, reducing HRESULTs that wrap a Win32 error to
 * the bare number so that both forms share one table.
 */
#include "app/common/ErrorText.h"

#include "platform/base/HResult.h"

namespace Qn::App {

namespace {

const char16_t* Win32Text(uint32_t error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return u"系统找不到指定的文件。";
    case ERROR_PATH_NOT_FOUND:
      return u"系统找不到指定的路径。";
    case ERROR_ACCESS_DENIED:
      return u"拒绝访问。";
    case ERROR_INVALID_DATA:
      return u"数据无效。";
    case ERROR_GEN_FAILURE:
      return u"连到系统上的设备没有发挥作用。";
    case ERROR_DISK_FULL:
      return u"磁盘空间不足。";
    case ERROR_INVALID_PARAMETER:
      return u"参数错误。";
    case ERROR_TIMEOUT:
      return u"由于超时时间已过，该操作返回。";
    case ERROR_RESOURCE_TYPE_NOT_FOUND:
      return u"找不到映像文件中指定的资源类型。";
    case WSAECONNREFUSED:
      return u"由于目标计算机积极拒绝，无法连接。";
    case WSAHOST_NOT_FOUND:
      return u"不知道这样的主机。";
    default:
      // Null lets GetErrorText fall back to printing the code.
      return nullptr;
  }
}

}  // namespace

// 0x80070005 and plain 5 both reach the text for denied access. E_ABORT and E_FAIL lie outside the
// 0x8007 range and are compared first. Zero has no text and prints as "HRESULT 0x00000000".
CString GetErrorText(uint32_t code) {
  const char16_t* text = nullptr;
  if (code == static_cast<uint32_t>(E_ABORT))
    text = u"操作已中止";
  else if (code == static_cast<uint32_t>(E_FAIL))
    text = u"未指定的错误";
  else if ((code & 0xFFFF0000u) == 0x80070000u)
    text = Win32Text(code & 0xFFFFu);
  else if (code <= 0xFFFFu)
    text = Win32Text(code);
  return text ? CString(text) : FormatString(u"HRESULT 0x%8.8x", code);
}

}  // namespace Qn::App
