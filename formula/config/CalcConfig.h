#pragma once
// config.ini of the calculation library, in the common configuration
// folder: the calculation service and service-list addresses, the result
// store's switch and limit, the record of the last published dates, the
// template tips and the export switch. A missing file or key gives the
// default; the first write creates the file.
#include "platform/base/CString.h"

struct CalcConfigText {
  const char16_t* section;
  const char16_t* key;
  const char16_t* defaultValue;
};

struct CalcConfigInt {
  const char16_t* section;
  const char16_t* key;
  int defaultValue;
};

inline constexpr CalcConfigText kCalcServiceAddress{u"Svr", u"Address",
                                                    u"http://127.0.0.1/DIZozEvadivu/WebHandler.ashx"};
inline constexpr CalcConfigText kServiceListAddress{u"Dns", u"Address",
                                                    u"http://127.0.0.1/XGGetServiceFile/GetACL.ashx"};
inline constexpr CalcConfigInt kResultStoreSwitch{u"Store", u"Store", 1};  // 0: off
inline constexpr CalcConfigInt kResultStoreMax{u"Store", u"Max", 65535};  // columns
// The most unpacked bytes a calculation reply may state (256 MiB).
inline constexpr CalcConfigInt kCalcReplyLimit{u"Svr", u"MaxReply", 256 * 1024 * 1024};
// The sync's record of its last answer (yyyymmdd); nothing reads them back.
inline constexpr CalcConfigInt kFiscalStand{u"Fiscal", u"Stand", 0};
inline constexpr CalcConfigInt kFiscalBonus{u"Fiscal", u"Bonus", 0};
inline constexpr CalcConfigInt kFiscalForecast{u"Fiscal", u"Forecast", 0};
inline constexpr CalcConfigInt kFiscalPerformanceCast{u"Fiscal", u"PerformanceCast", 0};
inline constexpr CalcConfigInt kFiscalExpress{u"Fiscal", u"Express", 0};
inline constexpr CalcConfigInt kLatestDate{u"Date", u"Latest", 0};
// 1: the template is not offered again.
inline constexpr CalcConfigInt kTipReport{u"Tip", u"Report", 0};
inline constexpr CalcConfigInt kTipFilter{u"Tip", u"Filter", 0};
inline constexpr CalcConfigInt kExcelFormat{u"Excel", u"Format", 1};

// The full path of config.ini.
CString CalcConfigPath();
// A text value is cut to 255 characters.
CString ReadCalcConfig(const CalcConfigText& entry);
int ReadCalcConfig(const CalcConfigInt& entry);
bool WriteCalcConfig(const CalcConfigText& entry, const CString& value);
bool WriteCalcConfig(const CalcConfigInt& entry, int value);
