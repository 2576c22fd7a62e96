#pragma once
// Where the file and data engines find an indicator's piece files: the data
// engine's table calls. Tests put a folder of their own in its place.
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::Core {

class PieceFileLocator {
 public:
  virtual ~PieceFileLocator() = default;
  // The current local copy of a data file or of a table's key index file;
  // empty on any failure.
  virtual CString DataFilePath(int32_t fileId) = 0;
  virtual CString IndexFilePath(int32_t tableId) = 0;
  // -1 when the indicator, or the file, is not listed.
  virtual int32_t FileIdOf(int32_t indicatorId) = 0;
  virtual int32_t TableIdOf(int32_t fileId) = 0;
};

// The data engine's, unless a test put another in its place.
PieceFileLocator& CurrentPieceFileLocator();
// Answers the previous locator; null puts the data engine's back.
PieceFileLocator* SetPieceFileLocator(PieceFileLocator* locator);

}  // namespace Qn::Core
