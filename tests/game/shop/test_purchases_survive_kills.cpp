// A game killed amid purchases: every frame buys through the shop's own routine, and whatever frame
// the kill lands in, the profile on disk holds diamonds and items of the same moment.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/core/engine.h"
#include "game/shop/shop_rules.h"
#include "tests/game/state/state_fixture.h"

namespace {

constexpr int kStartCoins = 100000000;

// Each frame buys one thing: a board on even frames, a wheel spin on odd ones.
class Buyer : public mz::Component {
  MZ_COMPONENT(Buyer)
 public:
  int frame = 0;
  void Update() override {
    if (frame++ % 2 == 0) shop::BuyItem(shop::kHoverboard, shop::kPriceHoverboard);
    else shop::BuyItem(shop::kWheelSpin, shop::kPriceWheelSpin);
  }
};

struct OnDisk {
  int coins, boards, spins;
};

OnDisk Load(const std::string& prefsPath) {
  mz::PreferenceStore::Open(prefsPath);
  auto read = [](const char* key, int fallback) {
    std::string v = SaveLoadData::LoadData(key, true);
    return v.empty() ? fallback : std::stoi(v);
  };
  return {read("SaveCoin", kStartCoins), read("SaveSkis", 0), read("SaveSpinWheel", 0)};
}

class PurchasesSurviveKills : public statetest::StateTest {};

TEST_F(PurchasesSurviveKills, DiamondsAndItemsOnDiskAlwaysAgree) {
  constexpr int kKills = 120;
  UseDeviceKey();
  std::mt19937 rng(20270101);
  int bought = 0;
  for (int round = 0; round < kKills; ++round) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child goes on from the profile on disk and says when each frame has ended.
      close(reports[0]);
      const OnDisk start = Load(prefsPath());
      Modules::totalCoin = start.coins;
      Modules::totalSkis = start.boards;
      Modules::totalWheelSpin = start.spins;
      mz::Engine engine;
      auto* buyer = mz::CreateObject("Buyer")->AddComponent<Buyer>();
      buyer->frame = start.boards + start.spins;
      for (int frame = 0; frame < 100000; ++frame) {
        engine.Frame(1.0f / 60.0f);
        const char ended = 1;
        if (write(reports[1], &ended, 1) != 1) _exit(3);
      }
      _exit(0);
    }
    close(reports[1]);
    char ended = 0;
    ASSERT_EQ(read(reports[0], &ended, 1), 1) << "the child's first frame";
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before the kill, status " << status;
    close(reports[0]);

    const OnDisk now = Load(prefsPath());
    const int paid = kStartCoins - now.coins;
    ASSERT_EQ(paid, now.boards * shop::kPriceHoverboard + now.spins * shop::kPriceWheelSpin)
        << "round " << round << ": diamonds paid for items not there, or items not paid for";
    ASSERT_TRUE(now.boards == now.spins || now.boards == now.spins + 1) << "round " << round;
    ASSERT_GT(now.boards + now.spins, bought) << "round " << round << ": every child got a purchase to disk";
    bought = now.boards + now.spins;
  }
}

}  // namespace
