#pragma once
// Answers every message box shown while it lives with one answer, keeping
// each box's text and style in order.
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/MessageBox.h"

namespace Qn::AM::Testing {

class MessageAnswerer {
 public:
  explicit MessageAnswerer(int answer)
      : m_previous(SetMessageBoxHook([this, answer](HWND, const CString& text, const CString&, UINT type) {
          texts.push_back(text.Str());
          types.push_back(type);
          return answer;
        })) {}
  ~MessageAnswerer() { SetMessageBoxHook(m_previous); }
  MessageAnswerer(const MessageAnswerer&) = delete;
  MessageAnswerer& operator=(const MessageAnswerer&) = delete;

  std::vector<std::u16string> texts;
  std::vector<UINT> types;

 private:
  MessageBoxHook m_previous;
};

}  // namespace Qn::AM::Testing
