#pragma once
// The data layer's C interface: the start in three phases (SecurityInit),
// the start of the markets (SecurityStart), the end (SecurityEnd), and the
// lookups every module uses. Nothing is thrown; failures answer false, null,
// -1 or empty and write one line to the system log. Lookups made before the
// start or after the end answer empty.
#include <cstdint>

#include "platform/base/Types.h"

namespace Qn::Data {
class Security;
struct IndicatorData;

// The phases SecurityInit runs, for callers that hold the status object.
bool DataInit();
bool TradeStart();
bool BusinessStart();
// The data layer's ids of the event bus, registered by DataInit and
// unregistered by SecurityEnd.
inline constexpr uint32_t kDataLayerEvents[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  15, 21, 22,   43,  44,  29,
                                                40, 23, 24, 25, 26, 27, 28, 41, 42, 4998, 101, 102, 103,
                                                104, 108, 5000};
inline constexpr uint32_t DATA_SHUTDOWN = 5000;
}  // namespace Qn::Data

extern "C" {

bool SecurityInit();
// Reads the markets of "data_market.ini"; false before SecurityInit has made the securities.
bool SecurityStart();
bool SecurityEnd();

// Null when the id has no object; valid until RemoveSecurity or SecurityEnd.
Qn::Data::Security* GetSecurity(int32_t id);
bool RemoveSecurity(int32_t id);
// The code (upper case) and name of an id, empty when unknown. The text stays
// valid on the calling thread until its next call of the same function.
const WCHAR* GetSecurityCode(int32_t id);
const WCHAR* GetSecurityName(int32_t id);
// -1 when unknown; the code in any case, the name exactly.
int32_t GetSecurityId(const WCHAR* code);
int32_t GetSecurityIdByName(const WCHAR* name);
// Walks the securities until the callback answers true or the data layer stops.
void ForEachSecurity(bool (*callback)(Qn::Data::Security* security, void* context), void* context);
void ForEachSecurityStatic(bool (*callback)(Qn::Data::Security* security));
int GetSecurityCount();
bool IsDataInited();
bool IsDataWorking();
// Occupied quote-thread slots; 0 without the holder.
int GetSecurityThreadCount();
// Whether the thread serving the market applied its first matrix of the day;
// false when no thread serves it.
bool GetTradeFirstDataFlag(int32_t market);
// Null without a dictionary or record; id 0 gives the first record.
Qn::Data::IndicatorData* GetIndicatorData(int32_t id);
Qn::Data::IndicatorData* GetIndicatorDataByIndex(int index);
// |value| < 1e-6.
bool IsZero(double value);
// Positive limits only; nothing without the holder.
void SetSecurityMaxCount(long count);
// The restart limit of quote-thread slot 0, at least 5.
void SetResetMaxCount(int16_t count);
void SetResetWhenTimeout(bool on);
// Loads no library: there is no COM server to register here. Always false.
bool RegisterComServer(const WCHAR* library);

}  // extern "C"
