#pragma once
// A fresh folder for one test, removed with its content afterwards.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/base/CString.h"
#include "platform/base/TextConvert.h"

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qn-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::filesystem::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
    m_path = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(m_path); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The Linux path of a file in the folder ('/'-separated relative path).
  std::string Linux(const std::string& relative) const { return m_path + "/" + relative; }
  // The Windows-form path the program would use ('\'-separated relative path).
  CString Windows(const std::u16string& relative) const { return FromUtf8(m_path) + u"\\" + relative; }

  void WriteFile(const std::string& relative, const std::string& content) const {
    const std::filesystem::path path = Linux(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  std::string ReadFile(const std::string& relative) const {
    std::ifstream in(Linux(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string m_path;
};
