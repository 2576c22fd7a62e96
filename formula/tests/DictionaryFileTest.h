#pragma once
// A test that writes dictionary files into a folder of its own and records
// the message boxes their readers show.
#include <gtest/gtest.h>

#include <string>

#include "business/tests/MessageRecorder.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

class DictionaryFileTest : public testing::Test {
 protected:
  // The file's path in the form the readers take.
  CString Write(const char* name, const std::string& bytes) const {
    folder.WriteFile(name, bytes);
    return folder.Windows(FromUtf8(name).GetString());
  }

  TempFolder folder;
  MessageRecorder messages;
};
