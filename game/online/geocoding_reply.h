#pragma once
// Reading the reverse-geocoding reply (XML): the country code of the first result, if any.
#include <optional>
#include <string>

namespace online {

/// The short name of the first address component typed "country" in the first result, when the
/// reply's status is "OK"; nullopt for any other status, malformed XML or no country component.
std::optional<std::string> CountryFromGeocodingReply(const std::string& xml);

/// "latlng=48.8566,2.3522&sensor=true" with the shortest text that reads back as the same number.
std::string GeocodingQuery(double latitude, double longitude);

}  // namespace online
