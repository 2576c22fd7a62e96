// Vantor: the terminal program. QN_BACKEND=gtk shows it on the display.
#include <vector>

#include "app/EndSignals.h"
#include "app/VantorApp.h"
#include "app/common/FileVersion.h"
#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkBackend.h"

QN_PROGRAM_VERSION_NOTE(QN_VERSION_MAJOR, QN_VERSION_MINOR, QN_VERSION_BUILD, QN_VERSION_REVISION);

int main(int argc, char** argv) {
  // The backend must be up before the application object is built; without it the program ends
  // with 1.
  if (!StartAskedBackend("Vantor"))
    return 1;
  Qn::App::VantorApp app;
  // Declared after app, so it is destroyed before it.
  const Qn::App::EndSignals endSignals;
  std::vector<CString> arguments;
  // Starts at 1 to skip the program's own name.
  for (int i = 1; i < argc; ++i)
    arguments.push_back(FromUtf8(argv[i]));
  app.SetArguments(std::move(arguments));
  return app.RunApplication();
}
