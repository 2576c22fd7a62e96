#pragma once
// The message boxes a statistic shows while the recorder lives: each is
// answered OK and its text kept (UTF-8) in order.
#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"

class MessageRecorder {
 public:
  MessageRecorder()
      : m_previous(SetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT) {
          texts.push_back(ToUtf8(text.GetString()));
          return IDOK;
        })) {}
  ~MessageRecorder() { SetMessageBoxHook(m_previous); }
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  std::vector<std::string> texts;

 private:
  MessageBoxHook m_previous;
};
