#pragma once
// A test fixture that records the workbooks an export opens, the save
// dialogs it asks and the message boxes it shows, instead of launching
// anything. The save dialog keeps the proposed name in the temporary folder
// unless a test answers it otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/table/DocumentOpener.h"
#include "core/tests/ExportDialogAnswer.h"
#include "platform/base/CString.h"
#include "platform/gui/MessageBox.h"

namespace Qn::Core {

// Records the opened files instead of launching anything.
struct OpenerFixture : ::testing::Test {
  static inline std::vector<std::string> opened;
  static inline bool hasApplication = true;
  static inline OpenResult result = OpenResult::Opened;
  std::vector<CString> messages;
  std::vector<FileDialogRequest> dialogs;
  std::vector<CString> answered;  // the paths the dialog gave
  // The dialog's answer; false cancels it.
  std::function<bool(const FileDialogRequest&, CString&)> answer = SaveUnderTempFolder();
  DocumentOpener old{};
  MessageBoxHook oldHook;
  FileDialogHook oldDialogHook;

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
    oldDialogHook = SetFileDialogHook([this](const FileDialogRequest& request, CString& path) {
      dialogs.push_back(request);
      if (!answer(request, path)) return false;
      answered.push_back(path);
      return true;
    });
  }
  void TearDown() override {
    SetDocumentOpener(old);
    SetMessageBoxHook(oldHook);
    SetFileDialogHook(oldDialogHook);
    for (const auto& path : opened) std::filesystem::remove(path);
    for (const CString& path : answered) std::filesystem::remove(ToUtf8(path.Str()));
  }
};

}  // namespace Qn::Core
