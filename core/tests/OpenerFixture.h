#pragma once
// A test fixture that records the workbooks an export opens, and the message
// boxes it shows, instead of launching anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/table/DocumentOpener.h"
#include "platform/base/CString.h"
#include "platform/gui/MessageBox.h"

namespace Qn::Core {

// Records the opened files instead of launching anything.
struct OpenerFixture : ::testing::Test {
  static inline std::vector<std::string> opened;
  static inline bool hasApplication = true;
  static inline OpenResult result = OpenResult::Opened;
  std::vector<CString> messages;
  DocumentOpener old{};
  MessageBoxHook oldHook;

  void SetUp() override {
    opened.clear();
    hasApplication = true;
    result = OpenResult::Opened;
    old = SetDocumentOpener({[](const char*) { return hasApplication; },
                             [](const std::string& path, const char*) {
                               opened.push_back(path);
                               return result;
                             }});
    oldHook = SetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT) {
      messages.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    SetDocumentOpener(old);
    SetMessageBoxHook(oldHook);
    for (const auto& path : opened) std::filesystem::remove(path);
  }
};

}  // namespace Qn::Core
