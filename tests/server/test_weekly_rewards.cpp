// The weekly top three: ranked by the server when a week ends, reported by GetToperKV.php, claimed
// once by each winner.
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace mz::server {
namespace {

using testing::At;
using testing::Rows;
using testing::ServiceFixture;

class WeeklyRewards : public ServiceFixture {
 protected:
  std::string Record(const std::string& asker) {
    return Call(Endpoint::kGetToper, {{"table", "WeeklyReward"}, {"myID", asker}}).body;
  }
  Reply Claim(const std::string& asker, const std::string& week, const std::string& states) {
    return Call(Endpoint::kPostToper, {{"table", "WeeklyReward"}, {"week", week}, {"sttoper", states}, {"myID", asker}});
  }
  Reply Hint(const std::string& ids) {
    return Call(Endpoint::kPostToper, {{"table", "WeeklyReward"}, {"idtoper", ids}});
  }
  std::string IdOf(const std::string& name) {
    for (const auto& row : Rows(Call(Endpoint::kGetScoreRank, {{"table", "useKorvala"}, {"limit", "100"},
                                                              {"order", "Score"}, {"minScore", "0"}})
                                    .body)) {
      if (row[0] == name) return row[6];
    }
    return "?";
  }
  void NextWeek() { clock_.SetSeconds(clock_.NowSeconds() + 7 * 86400); }
};

TEST_F(WeeklyRewards, TheWeeksOwnTopThreeIsRecordedAtItsEndWhateverTheHintsSaid) {
  Post("dev-a", "A", 9000, 400);
  Post("dev-b", "B", 9000, 700);
  Post("dev-c", "C", 9000, 500);
  Post("dev-d", "D", 9000, 100);
  // A client claiming that D and nobody else lead the week: answered, never believed.
  EXPECT_EQ(Hint(IdOf("D") + ",-1,-1").body, "Done");
  EXPECT_EQ(Hint(IdOf("B") + "," + IdOf("C") + "," + IdOf("A")).body, "Done");
  EXPECT_EQ(Record("dev-a"), "null") << "the week has not ended";

  clock_.SetSeconds(At(2025, 2, 17, 0, 0, 0));
  const std::string expected = "202507;" + IdOf("B") + "," + IdOf("C") + "," + IdOf("A") + ";0,0,0;";
  EXPECT_EQ(Record("dev-a"), expected + IdOf("A"));
  EXPECT_EQ(Record("dev-d"), expected + IdOf("D"));
  EXPECT_EQ(Record("dev-never-posted"), expected + "-1");
}

TEST_F(WeeklyRewards, TheFirstPostOfANewWeekCannotDisplaceLastWeeksWinners) {
  Post("dev-a", "A", 500, 500);
  Post("dev-b", "B", 400, 400);
  clock_.SetSeconds(At(2025, 2, 17, 0, 0, 1));
  // B's first request of the new week: were the week ranked after storing it, A would be alone.
  ASSERT_EQ(Post("dev-b", "B", 400, 10).body, "Done");
  EXPECT_EQ(Record("dev-b"), "202507;" + IdOf("A") + "," + IdOf("B") + ";0,0;" + IdOf("B"));
}

TEST_F(WeeklyRewards, AWeekWithFewerPlayersHasFewerPlacesAndAnEmptyWeekHasNone) {
  Post("dev-a", "A", 500, 500);
  Post("dev-z", "Z", 500, 0);  // posted, but scored nothing this week
  NextWeek();
  const std::string first = "202507;" + IdOf("A") + ";0;" + IdOf("A");
  EXPECT_EQ(Record("dev-a"), first);
  NextWeek();  // nobody played in 2025-W08
  EXPECT_EQ(Record("dev-a"), first) << "the last rewarded week stays on offer";
}

TEST_F(WeeklyRewards, WeeksMissedWhileTheServerWasDownCloseWithTheirOwnScores) {
  Post("dev-a", "A", 500, 500);
  Post("dev-b", "B", 300, 300);
  clock_.SetSeconds(At(2025, 3, 5));  // three weeks later
  ASSERT_TRUE(service_->CloseDueWeeks());
  EXPECT_EQ(Record("dev-a"), "202507;" + IdOf("A") + "," + IdOf("B") + ";0,0;" + IdOf("A"));
  Post("dev-b", "B", 300, 200);
  NextWeek();
  EXPECT_EQ(Record("dev-a"), "202510;" + IdOf("B") + ";0;" + IdOf("A"));
}

TEST_F(WeeklyRewards, AWinnerClaimsOnlyTheirOwnPlaceAndOnlyOnce) {
  Post("dev-a", "A", 900, 900);
  Post("dev-b", "B", 800, 800);
  Post("dev-c", "C", 700, 700);
  NextWeek();
  const std::string ids = IdOf("A") + "," + IdOf("B") + "," + IdOf("C");

  // B claims place 2 as the game does: the record's states with its own place set to 1.
  EXPECT_EQ(Claim("dev-b", "202507", "0,1,0").body, "Done");
  EXPECT_EQ(Record("dev-b"), "202507;" + ids + ";0,1,0;" + IdOf("B"));
  const Reply again = Claim("dev-b", "202507", "0,1,0");
  EXPECT_EQ(again.status, 409);
  EXPECT_NE(again.body, "Done");

  // Someone else's place: refused, and nothing changes, not even the asker's own unclaimed place.
  for (const auto& [asker, states] : std::vector<std::pair<std::string, std::string>>{
           {"dev-b", "1,1,0"}, {"dev-c", "1,1,1"}, {"dev-d", "0,0,1"}, {"dev-never-posted", "1,0,0"}}) {
    const Reply refused = Claim(asker, "202507", states);
    EXPECT_EQ(refused.status, 403) << asker << " " << states;
    EXPECT_NE(refused.body, "Done");
  }
  EXPECT_EQ(Record("dev-a"), "202507;" + ids + ";0,1,0;" + IdOf("A"));

  // A read the record before B claimed; its stale "0" for place 2 never takes B's claim back.
  EXPECT_EQ(Claim("dev-a", "202507", "1,0,0").body, "Done");
  EXPECT_EQ(Record("dev-c"), "202507;" + ids + ";1,1,0;" + IdOf("C"));
  EXPECT_EQ(Claim("dev-a", "202507", "0,0,0").status, 409);
  EXPECT_EQ(Record("dev-c"), "202507;" + ids + ";1,1,0;" + IdOf("C"));
}

TEST_F(WeeklyRewards, MalformedClaimsAndHintsAreRefused) {
  Post("dev-a", "A", 900, 900);
  Post("dev-b", "B", 800, 800);
  NextWeek();
  for (const auto& [week, states] : std::vector<std::pair<std::string, std::string>>{
           {"202507", "1"}, {"202507", "1,0,0"}, {"202507", "1,x"}, {"202507", "1,,"}, {"202506", "1,0"},
           {"2025-07", "1,0"}}) {
    const Reply reply = Claim("dev-a", week, states);
    EXPECT_GE(reply.status, 400) << week << " " << states;
    EXPECT_NE(reply.body, "Done");
  }
  EXPECT_EQ(Record("dev-a"), "202507;" + IdOf("A") + "," + IdOf("B") + ";0,0;" + IdOf("A"));
  for (const char* ids : {"", "1,2,3,4", "a,b,c", "1;2;3", "-2,1,1"}) {
    EXPECT_EQ(Hint(ids).status, 400) << ids;
  }
  const Reply both = Call(Endpoint::kPostToper, {{"table", "WeeklyReward"}, {"week", "202507"}, {"idtoper", "1,2,3"},
                                                 {"sttoper", "1,0"}, {"myID", "dev-a"}});
  EXPECT_EQ(both.status, 400);
}

}  // namespace
}  // namespace mz::server
