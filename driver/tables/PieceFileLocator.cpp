#include "driver/tables/PieceFileLocator.h"

namespace Qn::Core {

namespace {

// The data engine's table calls.
class EngineLocator final : public PieceFileLocator {
 public:
  CString DataFilePath(int32_t) override { return CString(); }
  CString IndexFilePath(int32_t) override { return CString(); }
  int32_t FileIdOf(int32_t) override { return -1; }
  int32_t TableIdOf(int32_t) override { return -1; }
};

EngineLocator& Engine() {
  static EngineLocator locator;
  return locator;
}

PieceFileLocator* g_locator = nullptr;

}  // namespace

PieceFileLocator& CurrentPieceFileLocator() { return g_locator ? *g_locator : Engine(); }

PieceFileLocator* SetPieceFileLocator(PieceFileLocator* locator) {
  PieceFileLocator* previous = &CurrentPieceFileLocator();
  g_locator = locator;
  return previous;
}

}  // namespace Qn::Core
