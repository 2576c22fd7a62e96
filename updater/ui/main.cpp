// VantorUpdater: the online updater. QN_BACKEND=gtk shows it on the display.
#include <vector>

#include "app/common/FileVersion.h"
#include "app/common/INI4AllUsers.h"
#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkBackend.h"
#include "updater/ui/UpdaterProgram.h"

QN_PROGRAM_VERSION_NOTE(QN_VERSION_MAJOR, QN_VERSION_MINOR, QN_VERSION_BUILD, QN_VERSION_REVISION);

int main(int argc, char** argv) {
  if (!StartAskedBackend("VantorUpdater"))
    return 1;
  // Chosen before RunUpdater, which uses the INI4AllUsers instance.
  Qn::App::INI4AllUsers::UseForm(Qn::App::SettingsForm::kUpdater);
  std::vector<CString> arguments;
  // Starts at 1 to leave out the program's name, as ParseCommandLine expects the mode at index 0.
  for (int i = 1; i < argc; ++i)
    arguments.push_back(FromUtf8(argv[i]));
  return Qn::Updater::RunUpdater(arguments);
}
