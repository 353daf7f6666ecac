#pragma once
// Decides the player's country code once per start: a guess from the device language when nothing is
// saved, replaced by the country of the device's position when the player allows location and a
// geocoding host is configured.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/state/modules_types.h"

class GetCountryPlayer : public mz::Component {
  MZ_COMPONENT(GetCountryPlayer)

 public:
  std::string nameVarCodeCountry = "CodeCountry";
  std::vector<ListSpriteFlags> listSpriteFlags;

  void Start() override;
  /// Reverse-geocodes the device position and saves the country found.
  mz::Routine getGeographicalCoordinates();

  /// The reverse-geocoding host ("http://host:port"); empty, the default, sends nothing anywhere.
  static void SetGeocodingHost(std::string host);
  static const std::string& geocodingHost();
  /// The address of the last geocoding request (what the log line of a debug build shows).
  static const std::string& lastRequestAddress();
};
