#pragma once
// The world of the data tests that download: the demo universe served
// in-process by the stand-in. The engine's ex-file service always runs; the
// K-line and intraday-history services start on a test's request. A test may
// serve an ex-file of its own in place of the demo's.
#include <cstdint>
#include <string>
#include <utility>

#include "driver/tests/CountedMissions.h"
#include "driver/tests/HttpTestSupport.h"
#include "services/DemoUniverse.h"

class ServedExFilesTest : public HttpTest {
 protected:
  ServedExFilesTest() : HttpTest("served") {}
  // Serves a variant of the demo universe (a test's own world).
  explicit ServedExFilesTest(Qn::Services::DemoUniverse world) : HttpTest("served"), universe(std::move(world)) {}

  void SetUp() override;
  void TearDown() override;

  // Serves the body after a head as the ex-file (kind, id); the engine's
  // service starts again, so that its next check fetches the file.
  void Serve(int32_t kind, int32_t id, const std::string& body);
  // The folder or file number the demo's "data_exfile.ini" gives the key; 0 without one.
  int32_t IniValue(const char16_t* key) const;
  bool StartKLines();
  bool StartIntraday();
  std::string Served() const { return temp.Linux("served"); }
  // Copies a served System file ("data_load.ini", "data_exfile.ini") into
  // the System folder, which is the process's: TearDown removes it again.
  void UseServedSystemFile(const char* name);

  const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse();
  CountedMissions missions;

 private:
  // The code tables are kept for the life of the process, but each test serves its own.
  static void ForgetCodeTables();
};
