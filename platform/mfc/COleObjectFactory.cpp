/*
 * Registers the factory's class or removes it; removal answers TRUE in every case.
 */
#include "platform/mfc/COleObjectFactory.h"

COleObjectFactory::~COleObjectFactory() = default;

BOOL COleObjectFactory::UpdateRegistry(BOOL bRegister) {
  if (bRegister) return RegisterControlClass(m_clsid, m_make);
  UnregisterControlClass(m_clsid);
  return TRUE;
}
