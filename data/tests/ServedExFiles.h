#pragma once
// The world of the dictionary tests: the demo universe served by the
// stand-in's ex-file service, which the data engine's ex-file check asks.
// A test may serve a file of its own in place of the demo's.
#include <cstdint>
#include <string>

#include "driver/tests/HttpTestSupport.h"
#include "services/DemoUniverse.h"

class ServedExFilesTest : public HttpTest {
 protected:
  ServedExFilesTest() : HttpTest("served") {}

  void SetUp() override;
  void TearDown() override;

  // Serves the body after a head as the ex-file (kind, id); the engine's
  // service starts again, so that its next check fetches the file.
  void Serve(int32_t kind, int32_t id, const std::string& body);

  const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse();
};
