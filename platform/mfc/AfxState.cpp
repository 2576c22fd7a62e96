#include "platform/mfc/AfxState.h"

#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CWnd.h"

AfxPermanentMaps& AfxGetPermanentMaps() {
  static AfxPermanentMaps* maps = new AfxPermanentMaps;
  return *maps;
}

AfxThreadState& AfxGetThreadState() {
  thread_local AfxThreadState state;
  return state;
}

AfxThreadState::~AfxThreadState() { DeleteTemps(); }

void AfxThreadState::DeleteTemps() {
  for (auto& [hwnd, wnd] : tempWindows) wnd->m_hWnd = nullptr;
  for (auto& [hdc, dc] : tempDCs) dc->m_hDC = dc->m_hAttribDC = nullptr;
  for (auto& [handle, object] : tempObjects) object->m_hObject = nullptr;
  tempWindows.clear();
  tempDCs.clear();
  tempObjects.clear();
}

void AfxDeleteTempMaps() { AfxGetThreadState().DeleteTemps(); }
