/*
 * Saves a chart's text or picture under a name chosen in a save dialog. The text is written and
 * then opened on the desktop, while the picture is painted by the caller's function into a memory
 * bitmap and saved from there. Cancelling the dialog ends either export without a message.
 */
#include "marketview/shared/ChartExports.h"

#include "core/table/DocumentOpener.h"
#include "core/util/Commonality.h"
#include "marketview/navchart/FundKChartPaintTools.h"
#include "platform/base/PathConvert.h"
#include "platform/gui/MessageBox.h"
#include "platform/mfc/CFileDialog.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

namespace Qn::MarketView {

namespace chartexports {

constexpr DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
constexpr char kTextContentType[] = "text/plain";

}  // namespace chartexports

void ExportTextFile(CWnd* owner, const CString& fundName, const CString& text) {
  CFileDialog dialog(FALSE, u"txt", fundName + u".txt", chartexports::kSaveFlags, u"青禾输出文件 (*.txt)|*.txt||",
                     owner);
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();
  // A file that could not be written is not opened either.
  if (!Qn::Core::Commonality::File().WriteStringToFile(path, text, false)) return;
  // The desktop's text editor stands where the written file is opened.
  Qn::Core::CurrentDocumentOpener().open(ToLinuxPath(path.View()), chartexports::kTextContentType);
}

void ExportPictureFile(CWnd* owner, const std::function<void(CDC*)>& paint) {
  CRect client;
  owner->GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CFileDialog dialog(FALSE, u"bmp", nullptr, chartexports::kSaveFlags, u"青禾图形文件 (.bmp)|*.bmp||", owner);
  if (dialog.DoModal() != IDOK) return;

  // A bitmap, not a metafile, so that the ".bmp" file is one.
  CClientDC screen(owner);
  CDC memory;
  CBitmap picture;
  bool saved = false;
  if (memory.CreateCompatibleDC(&screen) && picture.CreateCompatibleBitmap(&screen, client.Width(), client.Height())) {
    CBitmap* previous = memory.SelectObject(&picture);
    // A new bitmap's pixels are undefined, so the ground is filled before the caller paints.
    memory.FillSolidRect(&client, KChart::kBlack);
    CFont* previousFont = memory.SelectObject(GDIResource::Font(0, 0));
    memory.SetBkMode(TRANSPARENT);
    paint(&memory);
    // Font and bitmap are selected out before the bitmap is saved and before the objects are
    // destroyed; GDI cannot delete a bitmap still selected into a device context.
    memory.SelectObject(previousFont);
    memory.SelectObject(previous);
    saved = Qn::UI::MemDC::SaveBmp(picture, dialog.GetPathName());
  }
  if (!saved) owner->MessageBox(u"图形文件创建失败!", u"提示", MB_ICONINFORMATION);
}

}  // namespace Qn::MarketView
