// The player's country: language guess, saved code kept, and the geocoding answer, against a local
// geocoding stand-in on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <thread>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/net/web_request.h"
#include "engine/prefs/preference_store.h"
#include "game/online/get_country_player.h"
#include "game/state/save_load_data.h"

namespace {

// Runs GetCountryPlayer in a small engine and reads back the country code it leaves in the
// preference store. A test sets the device language, the location and the geocoding host first,
// then adds the component and lets Run step the frames in which it waits and sends its request.
// Those settings are shared by the whole process, so TearDown puts them back for the next test.
// The store is closed before its folder is removed.
class CountryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("mz-country-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    mz::PreferenceStore::Open((dir_ / "prefs.json").string());
    mz::device::LocationService::Configure(std::nullopt);
    GetCountryPlayer::SetGeocodingHost("");
  }
  void TearDown() override {
    mz::device::SetSystemLanguage(std::nullopt);
    mz::device::LocationService::Configure(std::nullopt);
    GetCountryPlayer::SetGeocodingHost("");
    mz::PreferenceStore::Close();
    std::filesystem::remove_all(dir_);
  }
  // Starts the component and runs frames (with the web step) until `done` or a frame bound.
  void Run(mz::Engine& engine, int frames) {
    // Lives only in this call while the engine lives on, so it has to be removed again before
    // returning.
    mz::WebModule web;
    engine.AddModule(&web);
    for (int i = 0; i < frames; ++i) {
      engine.Frame(1.0f / 30.0f);
      // Engine time moves by 1/30 second a frame whatever the clock says; the short sleep gives
      // the server thread real time to answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    engine.RemoveModule(&web);
  }
  std::string Saved() { return SaveLoadData::LoadData("CodeCountry", true); }
  std::filesystem::path dir_;
};

TEST_F(CountryTest, LanguageGuessOnlyWhenNothingIsSaved) {
  // A saved Null counts as nothing saved and gives way to the guess, while a real code such as VN
  // is kept.
  struct Case {
    mz::SystemLanguage lang;
    std::string before;
    std::string after;
  } cases[] = {
      {mz::SystemLanguage::English, "", "US"},
      {mz::SystemLanguage::Unknown, "", "Null"},
      {mz::SystemLanguage::Czech, "Null", "HK"},
      {mz::SystemLanguage::German, "VN", "VN"},  // a saved code stays when location is off
  };
  for (auto& c : cases) {
    // The rows share one store, so without this the US saved by the first row would be there for
    // the second.
    mz::PreferenceStore::Get().DeleteAll();
    if (!c.before.empty()) SaveLoadData::SaveData("CodeCountry", c.before, true);
    mz::device::SetSystemLanguage(c.lang);
    mz::Engine engine;
    mz::CreateObject("Country")->AddComponent<GetCountryPlayer>();
    Run(engine, 2);
    EXPECT_EQ(Saved(), c.after) << c.before;
  }
}

TEST_F(CountryTest, GeocodingAnswerReplacesTheGuessOnlyWhenOk) {
  std::string reply;
  httplib::Server geo;
  std::string lastQuery;
  // Closes each connection after one answer, so no idle one holds up the stop at the end.
  geo.set_keep_alive_max_count(1);
  // The handler refers to reply and lastQuery, so one server serves all rows. Both must outlive
  // its thread, and reply must be set before the engine runs.
  geo.Get("/maps/api/geocode/xml", [&](const httplib::Request& req, httplib::Response& res) {
    lastQuery = req.get_param_value("latlng");
    res.set_content(reply, "text/xml");
  });
  // The system picks a free port; binding before the thread starts makes the number known here.
  int port = geo.bind_to_any_port("127.0.0.1");
  std::thread t([&] { geo.listen_after_bind(); });
  while (!geo.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  // Only an OK answer replaces the US guessed from English; a refusal or text that is not XML
  // leaves it.
  struct Case {
    std::string xml;
    std::string expect;
  } cases[] = {
      {"<GeocodeResponse><status>OK</status><result><address_component><short_name>FR</short_name>"
       "<type>country</type></address_component></result></GeocodeResponse>",
       "FR"},
      {"<GeocodeResponse><status>OVER_QUERY_LIMIT</status></GeocodeResponse>", "US"},
      {"<not xml", "US"},
  };
  for (auto& c : cases) {
    mz::PreferenceStore::Get().DeleteAll();
    reply = c.xml;
    mz::device::SetSystemLanguage(mz::SystemLanguage::English);
    mz::device::LocationService::Configure(std::make_pair(48.8566, 2.3522), 3);
    GetCountryPlayer::SetGeocodingHost("http://127.0.0.1:" + std::to_string(port) + "/");
    mz::Engine engine;
    mz::CreateObject("Country")->AddComponent<GetCountryPlayer>();
    // 400 frames are about 13.3 seconds of engine time; the waits use 90 of them and leave 310 for
    // the request.
    Run(engine, 400);  // 3 one-second waits for the location service, then the request
    EXPECT_EQ(Saved(), c.expect) << c.xml;
    EXPECT_EQ(lastQuery, "48.8566,2.3522");
  }
  // Makes the listening call return, so that the join can finish; destroying a thread that was not
  // joined would end the process.
  geo.stop();
  t.join();
}

TEST_F(CountryTest, NoHostSendsNothing) {
  mz::device::SetSystemLanguage(mz::SystemLanguage::Japanese);
  // A position is ready without any wait, so only the host is lacking and ten frames are enough to
  // show that no request starts.
  mz::device::LocationService::Configure(std::make_pair(35.0, 139.0), 0);
  mz::Engine engine;
  mz::CreateObject("Country")->AddComponent<GetCountryPlayer>();
  Run(engine, 10);
  EXPECT_EQ(Saved(), "JP");
  EXPECT_EQ(mz::WebModule::openCount(), 0u);
}

}  // namespace
