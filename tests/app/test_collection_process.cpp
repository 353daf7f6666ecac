// The collection through the real executable, as a script plays it on a fresh profile: the purchase
// of hero "002" lands whole in the saved profile and matches the catalogue's price, and a game
// killed at any moment amid purchases leaves diamonds and items that agree.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kMenu = "CanvasMain/PageMainGame/ContainUIMenu";
const std::string kPage = "CanvasMain/ContainHeroConstruct";

nlohmann::json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in, nullptr, false);
}

pid_t Start(const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    std::vector<char*> argv{const_cast<char*>(MZ_GAME_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(MZ_GAME_EXE, argv.data());
    _exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

class CollectionProcess : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.Make("mz-collection")); }
  fs::path Dir() const { return dir_.path(); }
  fs::path Write(const std::string& name, const std::string& text) {
    fs::path p = Dir() / name;
    std::ofstream(p) << text;
    return p;
  }
  /// The saved profile as the game reads it at its next start.
  nlohmann::json SavedProfile(const fs::path& data) {
    const fs::path out = Dir() / "saved.json";
    EXPECT_EQ(Wait(Start({"--headless", "--frames", "1", "--data-dir", data.string(), "--dump-prefs", out.string()})), 0);
    return ReadJson(out);
  }
  mztest::TempDir dir_;
};

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  for (std::string item; std::getline(ss, item, ';');) out.push_back(item);
  return out;
}

TEST_F(CollectionProcess, BuyingHeroTwoFromAFreshProfileChargesItsCataloguePrice) {
  const fs::path script = Write("s.txt", "420 click " + kMenu + "/ButtonHeroClick\n" +  //
                                             "500 click " + kPage + "/PanelHero/ListHero/Content/ButtonHeroClick002\n" +
                                             "540 click " + kPage + "/PanelHero/ButtonCoinHeroClick\n");
  const fs::path prefs = Dir() / "p.json", catalogue = Dir() / "c.json";
  ASSERT_EQ(Wait(Start({"--headless", "--frames", "1500", "--data-dir", (Dir() / "D").string(), "--set-pref",
                        "SaveCoin=600000", "--input-script", script.string(), "--dump-prefs", prefs.string(),
                        "--dump-catalogue", catalogue.string()})),
            0);
  const nlohmann::json p = ReadJson(prefs), c = ReadJson(catalogue);
  ASSERT_TRUE(p.is_object());
  ASSERT_TRUE(c.is_object());
  int price = -1;
  for (const auto& hero : c["hero"])
    if (hero["code"] == "002") price = hero["price"].get<int>();
  ASSERT_GT(price, 0);
  const std::vector<std::string> owned = Split(p["SaveHeroUnlock"].get<std::string>());
  EXPECT_NE(std::find(owned.begin(), owned.end(), "002"), owned.end());
  EXPECT_EQ(p["SaveBodyHero"], "002");
  EXPECT_EQ(p["SaveCoin"], std::to_string(600000 - price));
  // The catalogue: every kind's codes and model hashes are distinct.
  const std::map<std::string, size_t> sizes = {{"hero", 7}, {"hoverboard", 20}, {"jetpack", 8}, {"boat", 16}};
  for (const auto& [kind, size] : sizes) {
    std::set<std::string> codes, hashes;
    for (const auto& row : c[kind]) {
      codes.insert(row["code"].get<std::string>());
      hashes.insert(row["hash"].get<std::string>());
    }
    EXPECT_EQ(codes.size(), size) << kind;
    EXPECT_EQ(hashes.size(), size) << kind;
  }
}

TEST_F(CollectionProcess, AKillAmidPurchasesLeavesDiamondsAndItemsThatAgree) {
  // Eight purchases over all four tabs, a thousand frames apart (a headless game runs them fast); the game is killed at a moment
  // that moves through them from one try to the next. (The entries tapped are those in the list's
  // window when the tab opens on the selected item.)
  struct Buy {
    const char* tab;
    const char* kind;  // the panel's word and the saved key's
    const char* code;
    int price;
  };
  const Buy buys[] = {{"ButtonBuySkisClick", "Skis", "004", 2000},       {"", "Skis", "005", 2500},
                      {"ButtonBuyJetpackClick", "Jetpack", "002", 5000}, {"", "Jetpack", "003", 8000},
                      {"ButtonBuyBoatClick", "Boat", "002", 3000},       {"", "Boat", "003", 4000},
                      {"ButtonBuyHeroClick", "Hero", "003", 8000},       {"", "Hero", "002", 12000}};
  std::string s = "420 click " + kMenu + "/ButtonHeroClick\n";
  int frame = 460;
  for (const Buy& b : buys) {
    const std::string panel = kPage + "/Panel" + b.kind;
    if (*b.tab) s += std::to_string(frame - 30) + " click " + kPage + "/" + b.tab + "\n";
    s += std::to_string(frame) + " click " + panel + "/List" + b.kind + "/Content/Button" + b.kind + "Click" + b.code + "\n";
    s += std::to_string(frame + 4) + " click " + panel + "/ButtonCoin" + b.kind + "Click\n";
    frame += 1000;
  }
  const fs::path script = Write("kill.txt", s);
  const std::string coins = "50000";
  // How long the whole script takes here, timed once to place the kills.
  const fs::path timing = Dir() / "timing";
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(Wait(Start({"--headless", "--frames", std::to_string(frame), "--data-dir", timing.string(), "--set-pref",
                        "SaveCoin=" + coins, "--input-script", script.string()})),
            0);
  const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  auto check = [&](const nlohmann::json& p) {
    int spent = 0;
    for (const Buy& b : buys) {
      const std::string key = std::string("Save") + b.kind + "Unlock";
      const std::vector<std::string> owned = Split(p.value(key, std::string()));
      spent += std::find(owned.begin(), owned.end(), b.code) != owned.end() ? b.price : 0;
    }
    EXPECT_EQ(std::stoi(p.value("SaveCoin", coins)), std::stoi(coins) - spent) << p.dump();
    return spent;
  };
  EXPECT_EQ(check(SavedProfile(timing)), 44500) << "the whole script buys all eight";
  for (int attempt = 0; attempt < 6; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    const fs::path data = Dir() / ("kill" + std::to_string(attempt));
    pid_t pid = Start({"--headless", "--frames", "100000", "--data-dir", data.string(), "--set-pref", "SaveCoin=" + coins,
                       "--input-script", script.string()});
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::duration<double>(whole * (0.3 + 0.7 * attempt / 5.0)));
    kill(pid, SIGKILL);
    Wait(pid);
    check(SavedProfile(data));
  }
}

}  // namespace
