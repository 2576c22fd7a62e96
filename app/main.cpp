// Vantor: the terminal program. QN_BACKEND=gtk shows it on the display.
#include <vector>

#include "app/FileVersion.h"
#include "app/VantorApp.h"
#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkBackend.h"

QN_PROGRAM_VERSION_NOTE(QN_VERSION_MAJOR, QN_VERSION_MINOR, QN_VERSION_BUILD, QN_VERSION_REVISION);

int main(int argc, char** argv) {
  RegisterGtkBackend();
  Qn::App::VantorApp app;
  std::vector<CString> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(FromUtf8(argv[i]));
  app.SetArguments(std::move(arguments));
  return app.RunApplication();
}
