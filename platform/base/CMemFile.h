#pragma once
// An in-memory CFile: a buffer that grows as it is written. Writing past the
// end fills the gap with zeros, as a file does.
#include <vector>

#include "platform/base/CFile.h"

class CMemFile : public CFile {
 public:
  CMemFile() = default;

  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetLength() const override { return m_data.size(); }
  void SetLength(ULONGLONG length) override;
  ULONGLONG GetPosition() const override { return m_position; }
  void Flush() override {}
  // Both free the content.
  void Close() override;
  void Abort() override { Close(); }

 private:
  std::vector<BYTE> m_data;
  ULONGLONG m_position = 0;
};
