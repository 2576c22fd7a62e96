#pragma once
// Date and date-time text by strftime-like masks. The text is built in the
// ANSI code page (GBK); the wide forms are converted back from it.
//
// Directives: %% %a %A %b %B %c %d %H %I %h %i %j %M %m %P %p %S %U %u %W %w
// %X %x %Y %y %Z %z, with '#' after '%' dropping leading zeros and choosing
// the word forms of %X and %c. An empty mask gives the default form,
// 2013-01-05 09:07:03.004005 (or 2013-01-05 for a date).
#include <string>

#include "core/datetime/Date.h"
#include "core/datetime/DateTime.h"
#include "platform/base/CString.h"

namespace MorLib {

class TimeFormat_PrevDefine {
 public:
  // Source time 0 (1 January of year 1, 00:00) and the default date unless given.
  TimeFormat_PrevDefine() = default;
  explicit TimeFormat_PrevDefine(const Date& date) : m_date(date) {}
  explicit TimeFormat_PrevDefine(const DateTime& time) : m_sourceTime(time) {}
  TimeFormat_PrevDefine(const TimeFormat_PrevDefine&) = default;
  TimeFormat_PrevDefine& operator=(const TimeFormat_PrevDefine&) = default;
  virtual ~TimeFormat_PrevDefine() = default;

  virtual CString GetPredefineMask() const = 0;

  DateTime GetSourceTime() const { return m_sourceTime; }
  void SetSourceTime(const DateTime& time) { m_sourceTime = time; }

  // The source time by the mask, appended to out or replacing it.
  void FillString(std::string& out, bool append) const;
  void FillString(CString& out, bool append) const;
  // The date by the mask; time directives write nothing.
  void FillDateString(std::string& out, bool append) const;
  std::string Build_String() const;
  CString Build_CString() const;
  // The text and a terminating zero in size bytes; a text that does not fit
  // is cut after its last whole character.
  void FillStringBuffer(char* buffer, unsigned size) const;

 private:
  DateTime m_sourceTime;
  Date m_date;
};

class TimeFormat : public TimeFormat_PrevDefine {
 public:
  explicit TimeFormat(const CString& mask) : m_mask(mask) {}
  TimeFormat(const DateTime& time, const CString& mask) : TimeFormat_PrevDefine(time), m_mask(mask) {}
  TimeFormat(const Date& date, const CString& mask) : TimeFormat_PrevDefine(date), m_mask(mask) {}

  void SetTimeMask(const CString& mask) { m_mask = mask; }
  CString GetPredefineMask() const override { return m_mask; }

 private:
  CString m_mask;
};

// A formatter of date-times with a fixed mask.
template <const char16_t* Mask>
class TimeFormat_Preset : public TimeFormat_PrevDefine {
 public:
  TimeFormat_Preset() = default;
  explicit TimeFormat_Preset(const DateTime& time) : TimeFormat_PrevDefine(time) {}

  CString GetPredefineMask() const override { return Mask; }
};

inline constexpr char16_t kDateMask[] = u"%Y-%m-%d";
inline constexpr char16_t kZhCNDateMask[] = u"%Y年%m月%d日";
inline constexpr char16_t kTimeMask[] = u"%H:%M:%S";
inline constexpr char16_t kZhCNTimeMask[] = u"%H时%M分%S秒";
inline constexpr char16_t kDateTimeMask[] = u"%Y-%m-%d %H:%M:%S";
inline constexpr char16_t kDateTimeMsecMask[] = u"%Y-%m-%d %H:%M:%S.%i";

using TimeFormat_Date = TimeFormat_Preset<kDateMask>;
using TimeFormat_ZhCNDate = TimeFormat_Preset<kZhCNDateMask>;
using TimeFormat_Time = TimeFormat_Preset<kTimeMask>;
using TimeFormat_ZhCNTime = TimeFormat_Preset<kZhCNTimeMask>;
using TimeFormat_DateTime = TimeFormat_Preset<kDateTimeMask>;
using TimeFormat_DateTime_msec = TimeFormat_Preset<kDateTimeMsecMask>;

}  // namespace MorLib
