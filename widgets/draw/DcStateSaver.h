#pragma once
// Puts a DC's drawing state (selected objects, colours, modes, clip, world
// transform) back as it was when the scope ends.
#include "platform/mfc/CDC.h"

class DcStateSaver {
 public:
  explicit DcStateSaver(CDC* dc) : m_dc(dc), m_level(dc ? dc->SaveDC() : 0) {}
  ~DcStateSaver() {
    if (m_level) m_dc->RestoreDC(m_level);
  }
  DcStateSaver(const DcStateSaver&) = delete;
  DcStateSaver& operator=(const DcStateSaver&) = delete;

 private:
  CDC* m_dc;
  int m_level;
};
