// Vantor: the terminal program. QN_BACKEND=gtk shows it on the display.
#include "app/VantorApp.h"
#include "platform/gtk/GtkBackend.h"

int main() {
  RegisterGtkBackend();
  Qn::App::VantorApp app;
  return app.RunApplication();
}
