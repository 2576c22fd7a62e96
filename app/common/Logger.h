#pragma once
// The program's text log "LOG.TXT" in the program folder: an INI file whose
// sections are days ("yyyy-mm-dd") and whose keys are the local time and the
// level ("hh:mm:ss:mmm<信息>"). On creation the log keeps the 30 newest days.
// No password or token is ever passed to it.
#include <cstdint>
#include <optional>

#include "platform/base/CString.h"

namespace Qn::App {

class Logger {
 public:
  enum Level { kInformation = 0, kWarning = 1, kError = 2 };

  static Logger* GetInstance();

  // Writes the entry; a second entry with the same key (same millisecond and
  // level) replaces the first. While today's section is the file's last and
  // the file is as this log left it, the entry is appended instead of the
  // whole file being rewritten, so a line costs the same in a large log.
  void Write(Level level, const CString& message);
  template <class... Args>
  void Info(const char16_t* format, const Args&... args) {
    Write(kInformation, FormatString(format, args...));
  }
  template <class... Args>
  void Warning(const char16_t* format, const Args&... args) {
    Write(kWarning, FormatString(format, args...));
  }
  template <class... Args>
  void Error(const char16_t* format, const Args&... args) {
    Write(kError, FormatString(format, args...));
  }

  static constexpr int kKeptDays = 30;
  static constexpr int kMaxMessage = 4096;

 private:
  // The file's end as this log last wrote it.
  struct End {
    CString day;        // the file's last section
    CString key;        // the last key written there
    uintmax_t size;     // the file's size after that write
    uintmax_t keyLine;  // the bytes of that key's line when it ends the file, else 0
  };

  Logger();
  // Appends the entry when the file still ends in today's section as written;
  // an entry of the last line's key takes that line's place.
  bool Append(const CString& day, const CString& key, const CString& text);
  // Where the file ends after a write through the profile functions.
  std::optional<End> FindEnd(const CString& day, const CString& key, const CString& text) const;

  CString m_path;
  std::optional<End> m_end;
};

}  // namespace Qn::App
