// The program's end-to-end test on the GTK backend: CTest runs it under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"

int main(int argc, char** argv) {
  setenv("QN_BACKEND", "gtk", 1);
  RegisterGtkBackend();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
