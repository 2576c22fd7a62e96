/*
 * Builds the updater's dialog template and icon in code and registers both under one module
 * handle. UpdaterModule does this at its first call and afterwards returns the same handle.
 */
#include "updater/ui/UpdaterResources.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Icon.h"
#include "platform/gui/Messages.h"
#include "platform/gui/Resource.h"
#include "platform/gui/WindowStyles.h"
#include "platform/gui/controls/ControlMessages.h"
#include "updater/ui/CMainDlg.h"

namespace Qn::Updater {

namespace {

// The main dialog: the controls get their places when it starts.
void RegisterMainDialog(HINSTANCE module) {
  DialogTemplateBuilder builder(WS_POPUP | WS_SYSMENU, 349, 99, u"", 8, u"MS Shell Dlg");
  builder
      .AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 16, 40, 10, 10, CMainDlg::kCheckBoxId,
                  kButtonClassAtom, u"")
      .AddControl(WS_CHILD | PBS_SMOOTH, 16, 40, 250, 10, CMainDlg::kProgressId, u"msctls_progress32", u"")
      .AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 286, 80, 64, 16, IDOK, kButtonClassAtom,
                  u"检查更新")
      .AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 322, 0, 27, 11, IDCANCEL, kButtonClassAtom,
                  u"X");
  RegisterDialogResource(module, CMainDlg::IDD, builder.Block());
}

// The updater's icon: a green disc with a white arrow pointing up.
HBITMAP DrawUpdaterIcon() {
  constexpr int kSide = 32;
  constexpr uint32_t kGreen = 0xFF1E8C5A, kWhite = 0xFFFFFFFF;
  // Pixels outside the disc keep this 0, whose alpha byte is 0 too.
  IconPixels picture{kSide, kSide, std::vector<uint32_t>(kSide * kSide, 0)};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // The columns and rows run from 0 to 31, so the centre lies at 15.5, between two pixels.
      const double dx = x - 15.5, dy = y - 15.5;
      if (dx * dx + dy * dy > 15.5 * 15.5)
        continue;
      // The head widens by one pixel on each side per row: row 6 covers columns 15 and 16, row 15
      // columns 6 to 25.
      const bool head = y >= 6 && y < 16 && std::abs(dx) <= (y - 6) + 0.5;
      // With the centre at 15.5 this covers columns 13 to 18, six pixels.
      const bool shaft = y >= 16 && y < 26 && std::abs(dx) <= 3;
      picture.pixels[static_cast<size_t>(y * kSide + x)] = head || shaft ? kWhite : kGreen;
    }
  }
  return CreateIconBitmap(picture);
}

}  // namespace

HINSTANCE UpdaterModule() {
  // A function-local static is initialised once, even when several threads make the first call.
  static const HINSTANCE module = [] {
    HINSTANCE handle = RegisterResourceModule("VantorUpdater");
    RegisterMainDialog(handle);
    RegisterIconResource(handle, kUpdaterIconId, &DrawUpdaterIcon);
    return handle;
  }();
  return module;
}

}  // namespace Qn::Updater
