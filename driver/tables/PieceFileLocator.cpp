/*
 * Hands out the locator in force: one set from outside, or else a forwarder that asks the data
 * engine's single instance on every call. The set pointer is not owned, so its object must outlive
 * its use.
 */
#include "driver/tables/PieceFileLocator.h"

#include "driver/engine/ClientDataEngine.h"

namespace Qn::Core {

namespace {

// The data engine's table calls.
class EngineLocator final : public PieceFileLocator {
 public:
  CString DataFilePath(int32_t fileId) override { return Facade().GetDataFilePath(fileId); }
  CString IndexFilePath(int32_t tableId) override { return Facade().GetIndexFilePath(tableId); }
  int32_t FileIdOf(int32_t indicatorId) override { return Facade().TranslateIIDToFileID(indicatorId); }
  int32_t TableIdOf(int32_t fileId) override { return Facade().TranslateFileIDToTableID(fileId); }

 private:
  static CQnClientDataEngine& Facade() { return *CQnClientDataEngine::GetInstance(); }
};

EngineLocator& Engine() {
  static EngineLocator locator;
  return locator;
}

PieceFileLocator* g_locator = nullptr;

}  // namespace

PieceFileLocator& CurrentPieceFileLocator() { return g_locator ? *g_locator : Engine(); }

PieceFileLocator* SetPieceFileLocator(PieceFileLocator* locator) {
  // Not null even when none was set, so handing the answer back later restores the earlier state.
  PieceFileLocator* previous = &CurrentPieceFileLocator();
  g_locator = locator;
  return previous;
}

}  // namespace Qn::Core
