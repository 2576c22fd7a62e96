#include "services/ForecastEncoders.h"

#include "services/PieceFiles.h"
#include "services/RecordFields.h"

namespace Qn::Services {

namespace {

std::string RatingFields(const Rating& rating) {
  std::string bytes;
  AppendLittleEndian(bytes, rating.institutionId);
  AppendLittleEndian(bytes, rating.date);
  AppendFloat(bytes, rating.first);
  AppendFloat(bytes, rating.second);
  bytes += PieceText(Utf16(rating.text), 2 * kRatingTextUnits);
  return bytes;
}

std::string ForecastFields(const ProfitForecast& forecast) {
  std::string bytes;
  AppendLittleEndian(bytes, forecast.institutionId);
  AppendLittleEndian(bytes, forecast.date);
  AppendLittleEndian(bytes, forecast.intValue);
  for (const float value : forecast.floats) AppendFloat(bytes, value);
  for (const double value : forecast.doubles) AppendDouble(bytes, value);
  AppendZeros(bytes, 20);
  return bytes;
}

std::string WithSecurity(int32_t securityId, const std::string& fields) {
  std::string bytes;
  AppendLittleEndian(bytes, securityId);
  return bytes + fields;
}

}  // namespace

std::string EncodeRatingOfSecurity(const Rating& rating) { return RatingFields(rating); }

std::string EncodeRatingOfQuarter(const Rating& rating) {
  return WithSecurity(rating.securityId, RatingFields(rating));
}

std::string EncodeProfitForecastOfSecurity(const ProfitForecast& forecast) { return ForecastFields(forecast); }

std::string EncodeProfitForecastOfQuarter(const ProfitForecast& forecast) {
  return WithSecurity(forecast.securityId, ForecastFields(forecast));
}

}  // namespace Qn::Services
