/*
 * Keeps the process-wide pointer to the installed layer, without owning it, and passes the same
 * pointer to the security registry.
 */
#include "data/dictionary/SecuritiesLayer.h"

namespace Qn::Data {

namespace {

SecuritiesLayer* g_layer = nullptr;

}  // namespace

void SetSecuritiesLayer(SecuritiesLayer* layer) {
  g_layer = layer;
  SecurityCodeMap::SetObjectStore(layer);
}

SecuritiesLayer* GetSecuritiesLayer() { return g_layer; }

}  // namespace Qn::Data
