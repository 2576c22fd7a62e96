// The calculation requests of ReqSendTest.cpp again on the toolkit's own
// message loop under an X display: the reply reaches the host window's
// thread through a hidden toolkit-backed window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gui/backend/Backend.h"

namespace {

const bool g_reqSendGtkSelected = (setenv("QN_BACKEND", "gtk", 1), RegisterGtkBackend(), true);

TEST(ReqSendGtkTest, TheRequestsRunOnTheToolkit) { EXPECT_STREQ(GetBackend().Name(), "gtk"); }

}  // namespace
