// VantorUpdater: the online updater. QN_BACKEND=gtk shows it on the display.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/common/FileVersion.h"
#include "app/common/INI4AllUsers.h"
#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gui/backend/Backend.h"
#include "updater/ui/UpdaterProgram.h"

QN_PROGRAM_VERSION_NOTE(QN_VERSION_MAJOR, QN_VERSION_MINOR, QN_VERSION_BUILD, QN_VERSION_REVISION);

int main(int argc, char** argv) {
  RegisterGtkBackend();
  // A dialog that no one can see would wait for a button no one can press.
  const char* asked = std::getenv("QN_BACKEND");
  if (asked && *asked && std::strcmp(asked, GetBackend().Name()) != 0) {
    std::fprintf(stderr, "VantorUpdater: QN_BACKEND=%s cannot show the program here; it ends.\n", asked);
    return 1;
  }
  Qn::App::INI4AllUsers::UseForm(Qn::App::SettingsForm::kUpdater);
  std::vector<CString> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(FromUtf8(argv[i]));
  return Qn::Updater::RunUpdater(arguments);
}
