#pragma once
// The program logging on as the stand-in's demo user ("demo", "demo") at its
// first logon dialog, and giving up at any later one: for runs of the whole
// program that no one types into.
#include "app/VantorApp.h"

class DemoUserApp : public Qn::App::VantorApp {
 protected:
  bool AskLogon(Qn::App::LogonInput& input, const CString&) override {
    input.user = u"demo";
    input.password = u"demo";
    return m_asked++ == 0;
  }

 private:
  int m_asked = 0;
};
