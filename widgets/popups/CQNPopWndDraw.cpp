// The pop-up's picture: the drawing surface, the background (skin or
// edges), the message table in the grid, and painting.
#include <algorithm>

#include "platform/gui/SystemMetrics.h"
#include "widgets/popups/CQNPopWnd.h"

void CQNPopWnd::NewSurface() {
  // The old surface goes: a pop-up shown all day makes one per message.
  if (m_surface.GetSafeHandle()) {
    // GDI does not delete a bitmap that is selected into a DC, so the DC's first bitmap replaces
    // it before the delete.
    m_memDC.SelectObject(m_firstSurface);
    m_surface.DeleteObject();
  }
  // Made compatible with the screen, because a memory DC still holding its initial bitmap would
  // yield a monochrome one.
  m_surface.CreateCompatibleBitmap(&m_screenDC, m_final.Width(), m_final.Height());
  HGDIOBJ before = m_memDC.SelectObject(m_surface.GetSafeHandle());
  if (!m_firstSurface) m_firstSurface = before;
}

void CQNPopWnd::On_Draw(CDC* dc) {
  // Laid out by the final size, not the client area, so the surface holds the full picture even
  // while the window is still rising or growing.
  CRect content(0, 0, m_final.Width(), m_final.Height());
  if (m_skinLoaded) {
    CDC skin;
    skin.CreateCompatibleDC(dc);
    CBitmap* old = skin.SelectObject(&m_skin);
    dc->BitBlt(0, 0, m_skinWidth, m_skinHeight, &skin, 0, 0, SRCCOPY);
    skin.SelectObject(old);
    content.DeflateRect(m_textIndent.left, m_textIndent.top, m_textIndent.right, m_textIndent.bottom);
  } else {
    dc->FillSolidRect(&content, GetSysColor(COLOR_BTNFACE));
    dc->DrawEdge(&content, EDGE_RAISED, BF_RECT);
    content.DeflateRect(4, 4);
    dc->DrawEdge(&content, EDGE_SUNKEN, BF_RECT);
    content.DeflateRect(2, 2);
    dc->FillSolidRect(&content, m_bkColor);
    // The three insets add up to 10 pixels a side: 384 x 208 leaves 364 x 188, in which the grid
    // below gets 329 x 178.
    content.DeflateRect(4, 4);
  }
  StrToTable(*m_table);
  dc->SetTextColor(m_textColor);
  CFont* oldFont = dc->SelectObject(m_font);
  if (m_grid->m_hWnd) {
    m_grid->AssignAdapter(nullptr);
    m_table->SetTitle(0, u"日期");
    m_table->SetTitle(1, u"名称");
    m_table->SetTitle(2, u"预警信息");
    m_grid->MoveWindow(content.left + 5, content.top + 5, content.Width() - 35, content.Height() - 10, TRUE);
    m_adapter->AssignTable(m_table.get());
    m_adapter->HideRowTitles();
    m_grid->AssignAdapter(m_adapter.get());
    m_grid->SetAllColFitWidth(8);
    m_grid->SetLockedColCount(2);
  }
  dc->SelectObject(oldFont);
}

// Rebuilds columns and rows from empty on each call. Table row 0 is the newest line; of 60 lines,
// the newest 51 fill rows 0 to 50 and the rest are left out.
bool CQNPopWnd::StrToTable(Qn::Core::Table_Display& table) {
  m_rowCount = 0;
  table.Clear();
  for (int i = 0; i < 3; ++i) table.AddCol(Qn::Core::dtype_val_string, false);
  const size_t count = std::min<size_t>(m_lines.Count(), kMaxRows);
  table.AddRow(static_cast<uint32_t>(count));
  for (size_t back = 0; back < count; ++back, ++m_rowCount) {
    const WarnRow& row = m_lines.FromNewest(back);
    const auto at = static_cast<uint32_t>(back);
    table.SetCell(0, at, row.date);
    table.SetCell(1, at, row.name);
    table.SetCell(2, at, row.text);
  }
  return true;
}

void CQNPopWnd::OnPaint() {
  PAINTSTRUCT ps;
  CDC* dc = BeginPaint(&ps);
  // Mode 6 scales the whole picture to the current window. The other modes copy it unscaled from
  // the top-left corner, so a rising window reveals it from its top down.
  if (m_mode == POP_MODE_GROW) {
    CRect client;
    GetClientRect(&client);
    dc->StretchBlt(0, 0, client.Width(), client.Height(), &m_memDC, 0, 0, m_final.Width(), m_final.Height(), SRCCOPY);
  } else {
    dc->BitBlt(0, 0, m_final.Width(), m_final.Height(), &m_memDC, 0, 0, SRCCOPY);
  }
  EndPaint(&ps);
}

void CQNPopWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // Modes 5 and 6 resize the window as they step, so the table and grid are set up again then. The
  // new size itself is not used, as On_Draw goes by m_final.
  if (::IsWindow(m_hWnd)) On_Draw(&m_memDC);
}
