/*
 * Writes UTF-16LE text byte by byte: one function starts a file with its mark and header, the
 * other adds text to a file that is already there.
 */
#include "app/common/UnicodeIniFile.h"

#include <filesystem>
#include <fstream>

#include "platform/base/PathConvert.h"

namespace Qn::App {

namespace {

// Low byte first whatever the machine's own byte order: the unit 0x542F goes out as 2F 54.
void WriteUnits(std::ofstream& out, const CString& text) {
  for (const char16_t unit : text.View()) {
    out.put(static_cast<char>(unit & 0xFF));
    out.put(static_cast<char>(unit >> 8));
  }
}

}  // namespace

void CreateUnicodeIniFile(const CString& path) {
  const std::filesystem::path file = ToLinuxPath(path.View());
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out)
    return;
  // The mark 0xFEFF in the same low-byte-first order; it must be the first two bytes of the file.
  out.put('\xFF');
  out.put('\xFE');
  WriteUnits(out, CString(kIniStarLine) +
                      u";此 INI 文件由程序自动创建，采用 UTF16-little Endian 编码，\r\n"
                      u";文件头包含 2 个字节的编码标识（0xFEFF），可在非中文操作系\r\n"
                      u";统下正确读、写中文字符。禁止修改文件头！\r\n" +
                      kIniStarLine + u"\r\n");
}

bool AppendUnicodeText(const CString& path, const CString& text) {
  const std::string file = ToLinuxPath(path.View());
  // Append mode would create a missing file, and that file would lack the mark and header, so a
  // missing one is refused first.
  if (!std::filesystem::exists(file))
    return false;
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (!out)
    return false;
  WriteUnits(out, text);
  return static_cast<bool>(out);
}

}  // namespace Qn::App
