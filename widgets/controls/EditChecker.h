#pragma once
// Keeps an edit control's text a valid integer or floating-point number
// while the user types: before each character the text and selection are
// saved, and a text that no longer parses is put back.
#include "platform/mfc/CWnd.h"

class EditChecker {
 public:
  static constexpr int kNone = 0;
  static constexpr int kInteger = 1;
  static constexpr int kFloat = 2;

  explicit EditChecker(CWnd* edit, int type = kNone) : m_edit(edit), m_type(type) {}
  virtual ~EditChecker() = default;

  int GetDataType() const { return m_type; }
  void SetDataType(int type) { m_type = type; }
  const CString& GetAcceptedText() const { return m_accepted; }

  virtual void OnBeforeChar(UINT ch, UINT repeat, UINT flags);
  virtual void OnTextUpdate();

  // Whether the text is a number of the type, or the start of one whose
  // exponent is still being typed; an empty text is accepted.
  static bool Accepts(const CString& text, int type);

 private:
  CWnd* m_edit;
  int m_type;
  CString m_accepted;
  DWORD m_selection = 0;
  bool m_busy = false;
};
