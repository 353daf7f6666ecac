// A game killed at any moment keeps a whole earlier state on disk: the saves of a frame reach the
// disk together at its end, so a purchase (coins and the item) is never half there, and a kill loses
// at most the frame it interrupted.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/core/engine.h"
#include "state_fixture.h"

namespace {

using statetest::StateTest;

// Every frame buys a board: coins go down by one, the board bought is worn and joins the unlocks.
class Shopper : public mz::Component {
  MZ_COMPONENT(Shopper)
 public:
  int purchase = 0;
  void Update() override {
    ++purchase;
    Modules::totalCoin = 1000000 - purchase;
    Modules::codeSkisUse = std::to_string(purchase);
    Modules::listSkisUnlock = {"003", std::to_string(purchase)};
    Modules::SaveCoin();
    Modules::SaveSkisHero();
    Modules::SaveListSkisUnlock();
  }
};

/// The purchase the stored profile shows; -1 when its three values do not belong to one purchase.
int PurchaseOnDisk(const std::string& prefsPath) {
  mz::PreferenceStore::Open(prefsPath);
  std::string coins = SaveLoadData::LoadData("SaveCoin", true);
  std::string worn = SaveLoadData::LoadData("SaveSkisHero", true);
  std::string unlocks = SaveLoadData::LoadData("SaveSkisUnlock", true);
  if (coins.empty()) return 0;
  int purchase = 1000000 - std::stoi(coins);
  if (worn != std::to_string(purchase) || unlocks != "003;" + worn) return -1;
  return purchase;
}

class SavesSurviveKillsTest : public StateTest {};

TEST_F(SavesSurviveKillsTest, StoreOnDiskIsAlwaysAWholeEarlierFrame) {
  constexpr int kKills = 200;
  UseDeviceKey();
  std::mt19937 rng(20270101);
  int onDisk = 0;
  for (int round = 0; round < kKills; ++round) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child: the game goes on from the profile on disk, and says after each frame which
      // purchase that frame made.
      close(reports[0]);
      int start = PurchaseOnDisk(prefsPath());
      mz::Engine engine;
      auto* shopper = mz::CreateObject("Shop")->AddComponent<Shopper>();
      shopper->purchase = start;
      for (int frame = 0; frame < 100000; ++frame) {
        engine.Frame(1.0f / 60.0f);
        if (write(reports[1], &shopper->purchase, sizeof(int)) != sizeof(int)) _exit(3);
      }
      _exit(0);
    }
    close(reports[1]);
    int finished = -1;  // the last purchase whose frame had ended
    ASSERT_EQ(read(reports[0], &finished, sizeof(int)), static_cast<ssize_t>(sizeof(int)));
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before the kill, status " << status;
    for (int p; read(reports[0], &p, sizeof(int)) == static_cast<ssize_t>(sizeof(int));) finished = p;
    close(reports[0]);

    int now = PurchaseOnDisk(prefsPath());
    ASSERT_NE(now, -1) << "round " << round << ": coins and the item of different frames";
    ASSERT_GE(now, finished) << "round " << round << ": a frame that had ended is not on disk";
    ASSERT_LE(now, finished + 1) << "round " << round;
    ASSERT_GT(now, onDisk) << "round " << round << ": every child got at least one frame to disk";
    onDisk = now;
  }
}

}  // namespace
