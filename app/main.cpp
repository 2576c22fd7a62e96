// Vantor: the terminal program. QN_BACKEND=gtk shows it on the display.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/EndSignals.h"
#include "app/VantorApp.h"
#include "app/common/FileVersion.h"
#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gui/backend/Backend.h"

QN_PROGRAM_VERSION_NOTE(QN_VERSION_MAJOR, QN_VERSION_MINOR, QN_VERSION_BUILD, QN_VERSION_REVISION);

int main(int argc, char** argv) {
  RegisterGtkBackend();
  // A backend asked for by name that could not start (no X display for gtk)
  // would leave the program running where no one can see or end it.
  const char* asked = std::getenv("QN_BACKEND");
  if (asked && *asked && std::strcmp(asked, GetBackend().Name()) != 0) {
    std::fprintf(stderr, "Vantor: QN_BACKEND=%s cannot show the program here; it ends.\n", asked);
    return 1;
  }
  Qn::App::VantorApp app;
  const Qn::App::EndSignals endSignals;
  std::vector<CString> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(FromUtf8(argv[i]));
  app.SetArguments(std::move(arguments));
  return app.RunApplication();
}
