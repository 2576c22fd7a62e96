#pragma once
// One column's display settings in a display table (title, suggested width,
// number style, decimals and output ratio), and the number texts that grids
// and exports show: money with thousands separators, percent and dates.
#include <cstdint>

#include "core/table/DataType.h"
#include "platform/base/CString.h"

namespace Qn::Core {

// How a column's numbers are written; other values behave as 0.
enum tagEnumFormatStyle : int32_t {
  FORMAT_STYLE_PLAIN = 0,
  FORMAT_STYLE_MONEY = 1,    // thousands separators
  FORMAT_STYLE_DATE = 2,     // an integer yyyymmdd shown as a date
  FORMAT_STYLE_PERCENT = 3,  // the value times 100, then "%"
};

class DisplayColInfo {
 public:
  static constexpr int32_t kDefaultWidth = 100;
  static constexpr int32_t kDefaultPrecise = 2;
  static constexpr int32_t kMaxPrecise = 6;
  static constexpr double kDefaultRatio = 1.0;

  DisplayColInfo() = default;
  explicit DisplayColInfo(tagDataType type) : m_dataType(type) {}
  DisplayColInfo(const DisplayColInfo&) = default;
  DisplayColInfo& operator=(const DisplayColInfo&) = default;
  virtual ~DisplayColInfo() = default;

  const CString& GetTitle() const { return m_strTitle; }
  // The column's element type as the caller gave it; cell texts follow the
  // column's own type.
  tagDataType GetColDataType() const { return m_dataType; }
  int32_t GetDefaultWidth() const { return m_nDefaultWidth; }
  tagEnumFormatStyle GetFormatStyle() const { return m_formatStyle; }
  int32_t GetPrecise() const { return m_nPrecise; }
  double GetOutputItemRatio() const { return m_dOutputItemRatio; }

  void SetTitle(const CString& title) { m_strTitle = title; }
  void SetDataType(tagDataType type) { m_dataType = type; }
  void SetFormatStyle(tagEnumFormatStyle style) { m_formatStyle = style; }
  // A negative width is stored as 0.
  void SetDefaultWidth(int32_t width) { m_nDefaultWidth = width < 0 ? 0 : width; }
  // Stored within 0 to 6.
  void SetPrecise(int32_t precise) { m_nPrecise = ClampDecimals(precise); }
  // A negative ratio (or one that is no number) is stored as 1.0; zero is
  // kept, and the cells it divides show as empty.
  void SetOutputItemRatio(double ratio) { m_dOutputItemRatio = ratio >= 0 ? ratio : kDefaultRatio; }

  // The value with the decimals (clamped to 0..6) and a "," before every
  // third digit of the integer part: -1234.5 with 1 gives "-1,234.5".
  static CString GetFinanceString(double value, int decimals);
  // The value times 100 with the decimals (clamped to 0..6) and "%".
  static CString GetPercentString(double value, int decimals);
  // yyyymmdd as "yyyy-mm-dd"; values below 19000101 give "-".
  static CString GetDateString(int yyyymmdd);

  static int32_t ClampDecimals(int32_t decimals) {
    return decimals < 0 ? 0 : decimals > kMaxPrecise ? kMaxPrecise : decimals;
  }

 private:
  CString m_strTitle;
  tagDataType m_dataType = dtype_bool;
  int32_t m_nDefaultWidth = kDefaultWidth;
  tagEnumFormatStyle m_formatStyle = FORMAT_STYLE_PLAIN;
  int32_t m_nPrecise = kDefaultPrecise;
  double m_dOutputItemRatio = kDefaultRatio;
};

}  // namespace Qn::Core
