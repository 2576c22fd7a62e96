#pragma once
// The logical state of one scroll bar and the record handed to the window
// system. Scroll bars address only about 32767 positions, so ranges above
// 20000 are scaled down by a divisor.
#include "platform/gui/ScrollBars.h"

class ScrollInfo {
 public:
  static constexpr int kUnscaledLimit = 20000;

  ScrollInfo();
  virtual ~ScrollInfo() = default;

  // A range below 1 is ignored.
  void SetRange(int n);
  void SetPage(int p);
  // Clamped to 0 .. range - 1.
  void SetPosition(int p);
  // A scroll-bar position in logical units, never past the last page.
  int ThumbToLogical(int thumb) const;

  int GetRange() const { return m_range; }
  int GetPage() const { return m_page; }
  int GetPosition() const { return m_position; }
  int GetDivisor() const { return m_divisor; }
  const SCROLLINFO& GetInfo() const { return m_info; }
  SCROLLINFO* Info() { return &m_info; }

 private:
  bool Scaled() const { return m_range > kUnscaledLimit; }
  void ComputeDivisor();

  int m_range = 100;
  int m_page = 10;
  int m_position = 0;
  int m_divisor = 0;
  SCROLLINFO m_info;
};
