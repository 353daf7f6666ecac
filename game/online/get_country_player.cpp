/*
 * Settles the saved country code in two steps: Start stores a guess from the system language if
 * there is none, then a coroutine may overwrite it with the country found for the device's
 * position. A failure in the coroutine just ends it, so the earlier value stays. The host and the
 * last address are file-wide, shared by all instances, and the host has to be set before the
 * coroutine has its position.
 */
#include "game/online/get_country_player.h"

#include <memory>

#include "engine/device/device.h"
#include "engine/net/web_request.h"
#include "game/online/geocoding_reply.h"
#include "game/state/country_code.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace {
std::string gGeocodingHost;
std::string gLastAddress;
constexpr int kMaxLocationWaits = 20;
}  // namespace

void GetCountryPlayer::SetGeocodingHost(std::string host) {
  while (!host.empty() && host.back() == '/') host.pop_back();
  gGeocodingHost = std::move(host);
}
const std::string& GetCountryPlayer::geocodingHost() { return gGeocodingHost; }
const std::string& GetCountryPlayer::lastRequestAddress() { return gLastAddress; }

void GetCountryPlayer::Start() {
  Modules::listSpriteFlags = listSpriteFlags;
  std::string saved = SaveLoadData::LoadData(nameVarCodeCountry, true);
  if (saved.empty() || saved == "Null")
    SaveLoadData::SaveData(nameVarCodeCountry, ToCountryCode(mz::device::GetSystemLanguage()), true);
  if (mz::device::LocationService::isEnabledByUser()) StartCoroutine(getGeographicalCoordinates());
}

mz::Routine GetCountryPlayer::getGeographicalCoordinates() {
  using Location = mz::device::LocationService;
  Location::Start();
  // Allows up to 20 waits of one second each; a counter at 0 ends the attempt like a failed
  // status.
  int waits = kMaxLocationWaits;
  while (Location::status() == Location::Status::Initializing && waits > 0) {
    co_await mz::Seconds(1);
    --waits;
  }
  if (waits <= 0 || Location::status() == Location::Status::Failed) {
    Location::Stop();
    co_return;
  }
  // Read before Stop, so the service is already off while the request runs; the early exit above
  // stops it too.
  double lat = Location::latitude(), lon = Location::longitude();
  Location::Stop();
  // Nothing leaves the device unless an operator configured a geocoding host.
  if (gGeocodingHost.empty()) co_return;
  gLastAddress = gGeocodingHost + "/maps/api/geocode/xml?" + online::GeocodingQuery(lat, lon);
  auto request = mz::WebRequest::Get(gLastAddress);
  mz::Until finished([request] { return request->done(); });
  co_await finished;
  if (request->isError()) co_return;
  if (auto code = online::CountryFromGeocodingReply(request->text()))
    SaveLoadData::SaveData(nameVarCodeCountry, *code, true);
}
