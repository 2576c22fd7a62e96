// What the dialog shows: its lines, chosen on the thread that calls (the
// worker's step or the check box) and applied on the interface thread, and
// its painting there.
#include "app/common/ErrorText.h"
#include "app/common/INI4AllUsers.h"
#include "app/common/TransferStatistics.h"
#include "platform/gui/Icon.h"
#include "platform/gui/Paint.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "updater/core/ManifestDocument.h"
#include "updater/ui/CMainDlg.h"
#include "updater/ui/DialogDrawing.h"

namespace Qn::Updater {

// The index is not checked, so it must be within m_lines. The text is taken by value and moved
// into the posted code, which then owns it.
void CMainDlg::ShowLine(int index, CString text) {
  Post([this, index, text = std::move(text)] {
    TextItem& line = m_lines[static_cast<size_t>(index)];
    line.text = text;
    line.show = SW_SHOW;
  });
}

void CMainDlg::HideTexts() {
  Post([this] {
    ::ShowWindow(m_progress, SW_HIDE);
    ::ShowWindow(m_checkBox, SW_HIDE);
    for (TextItem& line : m_lines)
      line.show = SW_HIDE;
  });
}

void CMainDlg::ShowUpdateSummary() {
  const auto count = static_cast<int>(m_lists.Entries(UpdateLists::kImportant).size());
  if (count == 0) {
    Post([this] { m_lines[1].show = SW_SHOW; });
    return;
  }
  ShowLine(0, AnySelected() ? u"下载和安装您选择的更新" : u"请选择您希望安装的更新");
  // Read on the calling thread and captured by value, so the posted code does not touch m_lists.
  const bool checked = m_lists.IsSelected(UpdateLists::kImportant);
  Post([this, checked] {
    ::ShowWindow(m_checkBox, SW_SHOW);
    ::EnableWindow(m_checkBox, TRUE);
    ::SendMessage(m_checkBox, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  });
  ShowLine(2, FormatString(u" %d 个重要更新可用", count));
  ShowSelection();
}

void CMainDlg::ShowSelection() {
  if (!m_lists.IsSelected(UpdateLists::kImportant)) {
    ShowLine(5, u"当前未选择任何更新。");
    return;
  }
  const auto count = static_cast<int>(m_lists.Entries(UpdateLists::kImportant).size());
  // The formatted size is cut to at most 16 characters.
  const CString size = App::FormatByteSize(m_lists.TotalBytes(UpdateLists::kImportant)).Left(16);
  ShowLine(5, FormatString(u"已选择 %d 个重要更新, %s", count, size.GetString()));
}

void CMainDlg::ShowHistory() {
  const ManifestDocument manifest(App::INI4AllUsers::GetInstance()->GetManifestPath());
  const CString checked = manifest.GetUpdateCheckTime(), installed = manifest.GetInstallationTime();
  CString checkLine = checked.IsEmpty() ? CString(u"尚未检查过更新。") : checked;
  CString installLine = installed.IsEmpty() ? CString(u"尚未安装过更新。") : installed;
  Post([this, checkLine = FormatString(u"最近检查更新的时间：%s", checkLine.GetString()),
        installLine = FormatString(u"安装更新的时间：%s", installLine.GetString())] {
    m_lines[6].text = checkLine;
    m_lines[7].text = installLine;
  });
}

void CMainDlg::ShowError(HRESULT result, const CString& text, const char16_t* abortTitle,
                         const char16_t* otherTitle) {
  ShowLine(0, result == E_ABORT ? abortTitle : otherTitle);
  const auto code = static_cast<uint32_t>(result);
  ShowLine(3, FormatString(u"错误：%s(0x%8.8x) %s", App::GetErrorText(code).GetString(), code, text.GetString()));
}

void CMainDlg::ShowCheckError(HRESULT result, const CString& text) {
  ShowError(result, text, u"检查更新的操作没有完成，建议您耐心等待。", u"检查更新的操作没有完成，建议您再试一次。");
}

void CMainDlg::ShowDownloadError(HRESULT result, const CString& text) {
  ShowError(result, text, u"下载更新的操作没有完成，建议您耐心等待。", u"下载更新的操作没有完成，建议您再试一次。");
}

void CMainDlg::ShowInstallError(HRESULT result, const CString& text) {
  ShowError(result, text, u"安装更新的操作没有完成，建议您耐心等待。", u"安装更新的操作没有完成，建议您再试一次。");
}

void CMainDlg::Paint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  RECT client;
  GetClientRect(&client);
  // Painted whole into a bitmap and copied, so the window never shows a half-drawn dialog.
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  PaintContent(memory);
  BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  // The bitmap has to leave the memory DC before it is deleted, since GDI does not delete a bitmap
  // that is still selected.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ::EndPaint(m_hWnd, &paint);
}

// Draws from back to front, as later parts cover earlier ones. The content panel is the client
// area less 7 pixels at each side, 32 at the top and 50 at the bottom: a client of 500 × 160 gives
// the panel (7, 32) to (493, 110).
void CMainDlg::PaintContent(HDC dc) {
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  RECT rect;
  GetClientRect(&rect);
  DrawFramedGradient(dc, rect, kClientAreaColors);
  rect.left += 7;
  rect.right -= 7;
  rect.top += 32;
  rect.bottom -= 50;
  DrawFramedGradient(dc, rect, kContentPanelColors);
  if (m_icon)
    DrawIcon(dc, 6, 1, m_icon);
  RECT caption{42, 9, 222, 23};
  HGDIOBJ previousFont = SelectObject(dc, m_captionFont);
  DrawTextWithShadow(dc, u"青禾基金理财终端更新程序", -1, &caption, DT_SINGLELINE | DT_VCENTER, RGB(0, 0, 0),
                     RGB(255, 255, 255), 0, 0);
  for (int i = 0; i < kLineCount; ++i) {
    TextItem& line = m_lines[static_cast<size_t>(i)];
    if (i != 6 && i != 7 && line.show != SW_SHOW)
      continue;
    SelectObject(dc, line.font);
    DrawTextWithShadow(dc, line.text.GetString(), -1, &line.rect, DT_SINGLELINE | DT_VCENTER, line.textColor,
                       line.shadowColor, 0, 0);
  }
  SelectObject(dc, previousFont);
  // A separator that appears only with the selection line. FillRect leaves out the right and
  // bottom edges, so each rectangle is one pixel wide, at x = 270 and 271, over rows 85 to 119.
  if (m_lines[5].show == SW_SHOW) {
    const RECT dark{270, 85, 271, 120}, light{271, 85, 272, 120};
    HBRUSH darkBrush = CreateSolidBrush(RGB(100, 100, 100));
    FillRect(dc, &dark, darkBrush);
    DeleteObject(darkBrush);
    FillRect(dc, &light, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  SetBkMode(dc, previousMode);
}

}  // namespace Qn::Updater
