/*
 * Checks the score server from the outside: a test sends a form to an endpoint through the fixture
 * and compares the status and text of the reply. List replies are split by Rows into rows of
 * fields, so a field is checked by its position. What a post or like stored is seen by reading a
 * list afterwards. Time comes from the fixture's clock, which the tests move by hand, so week
 * ends, ties and refills fall on exact seconds. The second block runs the same fixture under
 * another suite name, for lists that are read repeatedly.
 */
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace mz::server {
namespace {

using testing::At;
using testing::Rows;
using testing::ServiceFixture;

using ScoreServer = ServiceFixture;

// Starts from the table and a limit of 15, then sets the extra pairs in order. A pair whose name
// is already there takes its place: the ranking test passes limit 3 and expects "BCD", where the
// default would give "BCDA".
Form ListForm(std::initializer_list<std::pair<std::string, std::string>> extra) {
  Form form{{"table", "useKorvala"}, {"limit", "15"}};
  for (const auto& [name, value] : extra) form.Set(name, value);
  return form;
}

TEST_F(ScoreServer, ListRowsHaveTheNineFieldsTheGameReads) {
  ASSERT_EQ(Post("dev-a", "Ann", 1500, 1200, "VN").body, "Done");
  const Reply reply = Call(Endpoint::kGetScore, ListForm({{"order", "ScoreWeek"}}));
  EXPECT_EQ(reply.status, 200);
  // The expected seconds are worked out from the same clock the service reads. The clock has not
  // moved since the call, so the whole reply can be compared as one exact string.
  const WeekInfo week = WeekOf(clock_.NowSeconds());
  // name; avatar; all-time; ranked (weekly); week number; seconds left; server id; likes; country
  EXPECT_EQ(reply.body, "Ann;Null;1500;1200;7;" + std::to_string(week.secondsLeft) + ";1;0;VN");

  ASSERT_EQ(Post("dev-b", "Bob", 900, 900, "VN").body, "Done");
  const auto rows = Rows(World());
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) EXPECT_EQ(row.size(), 9u);
  // A separator after the last row would become the final character. The last field is the country
  // "VN", so the text has to end in 'N'.
  EXPECT_EQ(World().back(), 'N') << "no trailing line feed";
}

// A list without rows answers the four letters "null", not an empty body. The fixture has no
// players at this point, and no week has ended, so the reward record is missing too.
TEST_F(ScoreServer, EmptyListsAnswerNull) {
  EXPECT_EQ(World(), "null");
  EXPECT_EQ(Call(Endpoint::kGetScoreCountry, ListForm({{"order", "ScoreWeek"}, {"country", "VN"}})).body, "null");
  EXPECT_EQ(Call(Endpoint::kGetScoreRank, ListForm({{"order", "Score"}, {"minScore", "10000000"}})).body, "null");
  EXPECT_EQ(Call(Endpoint::kGetDCScore, ListForm({{"order", "ScoreDoge"}})).body, "null");
  EXPECT_EQ(Call(Endpoint::kGetToper, {{"table", "WeeklyReward"}, {"myID", "dev-a"}}).body, "null");
}

// Scores and profile fields follow different rules within one post. The second post is lower on
// both scores, so 5000 and 4000 stay, yet its name and country replace the first ones. The third
// raises the weekly best from 4000 to 4500.
TEST_F(ScoreServer, BestScoresAreKeptAndProfileFieldsFollowTheLastPost) {
  Post("dev-a", "Ann", 5000, 4000, "VN");
  Post("dev-a", "Annie", 3000, 2000, "FR");
  const auto rows = Rows(World());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "Annie");
  EXPECT_EQ(rows[0][2], "5000");
  EXPECT_EQ(rows[0][3], "4000");
  EXPECT_EQ(rows[0][8], "FR");
  Post("dev-a", "Annie", 6000, 4500, "FR");
  EXPECT_EQ(Rows(World())[0][3], "4500");
}

// The weekly scores are B 700, C 500, D 500 and A 300, which gives "BCDA". A has by far the
// highest all-time score, 9000, and still comes last. C goes before D only because it posted a
// second earlier, so the clock steps between the posts matter.
TEST_F(ScoreServer, WorldAndCountryListsRankByWeeklyScoreThenByWhoGotThereFirst) {
  Post("dev-a", "A", 9000, 300, "VN");
  clock_.AdvanceMillis(1000);
  Post("dev-b", "B", 1000, 700, "US");
  clock_.AdvanceMillis(1000);
  Post("dev-c", "C", 800, 500, "VN");
  clock_.AdvanceMillis(1000);
  Post("dev-d", "D", 800, 500, "VN");  // ties with C, came later
  Post("dev-e", "E", 50, 0, "VN");     // nothing this week: not on a weekly list

  // Joins the first field of each row, so the order of a list reads as one short string. A reply
  // without rows gives an empty string.
  auto names = [](const std::string& body) {
    std::string out;
    for (const auto& row : Rows(body)) out += row[0];
    return out;
  };
  EXPECT_EQ(names(World()), "BCDA");
  EXPECT_EQ(names(World(3)), "BCD");
  EXPECT_EQ(names(Call(Endpoint::kGetScore, ListForm({{"limit", "3"}, {"order", "ScoreWeek"}})).body), "BCD");
  EXPECT_EQ(names(Call(Endpoint::kGetScoreCountry, ListForm({{"order", "ScoreWeek"}, {"country", "VN"}})).body), "CDA");
  // An empty country matches nobody; it does not stand for all countries.
  EXPECT_EQ(names(Call(Endpoint::kGetScoreCountry, ListForm({{"order", "ScoreWeek"}, {"country", ""}})).body), "");
}

// The lower bound belongs to a band and the upper one does not: 1000000 is listed with minScore
// 1000000 but not with maxScore 1000000. The players sit on both sides of each bound to pin this
// down, and p99999 falls below the lowest band. All post the same weekly score of 10, so that
// score cannot explain the order.
TEST_F(ScoreServer, LeaguesTakeTheirBandsByAllTimeScore) {
  const std::pair<const char*, int64_t> players[] = {{"p99999", 99999},     {"p100000", 100000},
                                                     {"p499999", 499999},   {"p500000", 500000},
                                                     {"p1000000", 1000000}, {"p9999999", 9999999},
                                                     {"p10000000", 10000000}, {"p70000000", 70000000}};
  for (const auto& [id, score] : players) ASSERT_EQ(Post(id, id, score, 10).body, "Done");
  // Without a maxScore the band is open at the top, which is how the highest league is asked for.
  // The check inside uses EXPECT because ASSERT returns without a value and would not compile in a
  // lambda that returns a string.
  auto league = [&](const char* min, const char* max) {
    Form form = ListForm({{"order", "Score"}, {"minScore", min}});
    if (max != nullptr) form.Set("maxScore", max);
    std::string ids;
    for (const auto& row : Rows(Call(Endpoint::kGetScoreRank, form).body)) {
      EXPECT_EQ(row[3], row[2]) << "a league row ranks by the all-time score";
      ids += row[0] + " ";
    }
    return ids;
  };
  EXPECT_EQ(league("10000000", nullptr), "p70000000 p10000000 ");
  EXPECT_EQ(league("1000000", "10000000"), "p9999999 p1000000 ");
  EXPECT_EQ(league("500000", "1000000"), "p500000 ");
  EXPECT_EQ(league("100000", "500000"), "p499999 p100000 ");
}

// The ranked field here is scoreDoge: 750 stays after a later 300, while 2000 is the ordinary
// all-time score. The two lists do not mix: Ann is missing from the weekly list, whose only row is
// Bob, and Bob is missing from the special one.
TEST_F(ScoreServer, SpecialModeListKeepsItsOwnBest) {
  Form special{{"table", "useKorvala"}, {"idUser", "dev-a"}, {"name", "Ann"}, {"avatar", "Null"},
                 {"score", "2000"},      {"scoreDoge", "750"}, {"country", "VN"}, {"win", "0"},
                 {"lose", "0"},          {"fail", "0"}};
  ASSERT_EQ(Call(Endpoint::kPostDCScore, special).body, "Done");
  special.Set("scoreDoge", "300");
  ASSERT_EQ(Call(Endpoint::kPostDCScore, special).body, "Done");
  Post("dev-b", "Bob", 5000, 5000);  // a normal post puts nobody on the special list

  const auto rows = Rows(Call(Endpoint::kGetDCScore, ListForm({{"order", "ScoreDoge"}})).body);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "Ann");
  EXPECT_EQ(rows[0][2], "2000");
  EXPECT_EQ(rows[0][3], "750");
  EXPECT_EQ(Rows(World()).size(), 1u) << "a special-mode post leaves the weekly score alone";
}

// Nothing is posted between the two clock settings, so passing midnight is enough to empty the
// weekly list. The league still has Ann with 200000, now showing week 8 and a full week left, 7 *
// 86400 = 604800 seconds.
TEST_F(ScoreServer, AWeeklyListStartsEmptyEachIsoWeekWhileAllTimeStays) {
  Post("dev-a", "Ann", 200000, 200000);
  clock_.SetSeconds(At(2025, 2, 16, 23, 59, 59));  // Sunday, last second of the week
  EXPECT_EQ(Rows(World())[0][5], "1");
  clock_.SetSeconds(At(2025, 2, 17, 0, 0, 0));  // Monday 00:00 UTC
  EXPECT_EQ(World(), "null");
  const auto league = Rows(Call(Endpoint::kGetScoreRank, ListForm({{"order", "Score"}, {"minScore", "100000"},
                                                                    {"maxScore", "500000"}}))
                               .body);
  ASSERT_EQ(league.size(), 1u);
  EXPECT_EQ(league[0][4], "8");
  EXPECT_EQ(league[0][5], "604800");
  // Within a week 50 would lose to 200000. It is accepted because the stored weekly score belongs
  // to week 7 and is not compared across the boundary.
  Post("dev-a", "Ann", 200000, 50);
  EXPECT_EQ(Rows(World())[0][3], "50") << "the new week's score replaces last week's, even when lower";
}

TEST_F(ScoreServer, LikesAddRemoveAndNeverGoBelowZero) {
  Post("dev-a", "Ann", 100, 100);
  const std::string id = Rows(World())[0][6];
  auto like = [&](const char* action) {
    return Call(Endpoint::kPostLike, {{"table", "useKorvala"}, {"id", id}, {"like", action}});
  };
  EXPECT_EQ(like("add").body, "Done");
  EXPECT_EQ(like("add").body, "Done");
  EXPECT_EQ(Rows(World())[0][7], "2");
  // Four removals against two likes would reach -2 without a floor. The add that follows must then
  // give 1, which shows that the stored count stops at zero and not just the displayed one: -2 + 1
  // would still be below zero.
  for (int i = 0; i < 4; ++i) like("rem");
  EXPECT_EQ(Rows(World())[0][7], "0");
  EXPECT_EQ(like("add").body, "Done");
  EXPECT_EQ(Rows(World())[0][7], "1");

  // An unknown id gives 404 and an unknown action 400. The count read afterwards is still 1, so
  // neither request changed the player.
  const Reply unknown = Call(Endpoint::kPostLike, {{"table", "useKorvala"}, {"id", "999"}, {"like", "add"}});
  EXPECT_EQ(unknown.status, 404);
  const Reply sideways = Call(Endpoint::kPostLike, {{"table", "useKorvala"}, {"id", id}, {"like", "double"}});
  EXPECT_EQ(sideways.status, 400);
  EXPECT_EQ(Rows(World())[0][7], "1");
}

// The first field is the day and the second tells where the record comes from: 0 for the rotation,
// otherwise the number SetOverride returned.
TEST_F(ScoreServer, DailyRecordsComeFromTheRotationUnlessTheOperatorSetsThem) {
  const Form missionForm{{"table", "MissionsQorb"}};
  const Form challengeForm{{"table", "ChallengeQorb"}};
  const std::string monday = Call(Endpoint::kGetMissions, missionForm).body;
  const auto mission = Rows(monday);
  ASSERT_EQ(mission.size(), 1u);
  ASSERT_EQ(mission[0].size(), 6u);
  EXPECT_EQ(mission[0][0], "20250212");
  EXPECT_EQ(mission[0][1], "0");
  const auto challenge = Rows(Call(Endpoint::kGetChallenge, challengeForm).body);
  ASSERT_EQ(challenge.size(), 1u);
  ASSERT_EQ(challenge[0].size(), 5u);
  EXPECT_NE(challenge[0][4].find(','), std::string::npos);

  clock_.SetSeconds(At(2025, 2, 13));
  EXPECT_NE(Call(Endpoint::kGetMissions, missionForm).body, monday) << "each day has its own record";

  const int today = DayKeyOfDays(DayNumber(clock_.NowSeconds()));
  // The operator's text follows the day and the number unchanged. Setting the same day again
  // counts up to 2, and each kind counts for itself, so the first challenge override gets 1
  // although the mission is already at 2.
  ASSERT_EQ(store_->SetOverride(today, DailyKind::kMission, "3;5;0;250", clock_.NowSeconds()), 1);
  EXPECT_EQ(Call(Endpoint::kGetMissions, missionForm).body, "20250213;1;3;5;0;250");
  ASSERT_EQ(store_->SetOverride(today, DailyKind::kMission, "3;6;0;250", clock_.NowSeconds()), 2);
  EXPECT_EQ(Call(Endpoint::kGetMissions, missionForm).body, "20250213;2;3;6;0;250");
  // An empty text is an override too: it withdraws the day's challenge and the reply is "null". To
  // get the rotation's record back, the override has to be cleared, as the mission's is next.
  ASSERT_EQ(store_->SetOverride(today, DailyKind::kChallenge, "", clock_.NowSeconds()), 1);
  EXPECT_EQ(Call(Endpoint::kGetChallenge, challengeForm).body, "null");
  ASSERT_TRUE(store_->ClearOverride(today, DailyKind::kMission));
  EXPECT_EQ(Rows(Call(Endpoint::kGetMissions, missionForm).body)[0][1], "0");

  EXPECT_EQ(Call(Endpoint::kGetMissions, challengeForm).status, 400) << "each script knows its own table";
}

// With no addresses configured the reply is an empty body. With two, an index past the end, such
// as 7, falls back to the first address, while one that is not a number gets 400.
TEST_F(ScoreServer, ChangeLinkAnswersTheConfiguredStoreAddress) {
  EXPECT_EQ(Call(Endpoint::kChangeLink, {{"index", "0"}}).body, "");
  Restart(ServiceOptions{100, {"https://store.example/mizzletrek", "https://other.example/m"}, {}, {}});
  EXPECT_EQ(Call(Endpoint::kChangeLink, {{"index", "0"}}).body, "https://store.example/mizzletrek");
  EXPECT_EQ(Call(Endpoint::kChangeLink, {{"index", "1"}}).body, "https://other.example/m");
  EXPECT_EQ(Call(Endpoint::kChangeLink, {{"index", "7"}}).body, "https://store.example/mizzletrek");
  EXPECT_EQ(Call(Endpoint::kChangeLink, {{"index", "x"}}).status, 400);
}

TEST_F(ScoreServer, PostsAndLikesAreRateLimitedPerAddress) {
  // The third option limits posts and the fourth likes. RateLimit{60, 2} allows two requests at
  // once and then 60 a minute, one a second; RateLimit{60, 1} allows a single like before
  // refusing.
  Restart(ServiceOptions{100, {}, RateLimit{60, 2}, RateLimit{60, 1}});
  auto post = [&](const std::string& id, const std::string& address) {
    return Call(Endpoint::kPostScore, ScoreForm(id, id, 10, 10), address);
  };
  EXPECT_EQ(post("d1", "10.0.0.1").body, "Done");
  EXPECT_EQ(post("d2", "10.0.0.1").body, "Done");
  const Reply third = post("d3", "10.0.0.1");
  EXPECT_EQ(third.status, 429);
  EXPECT_NE(third.body, "Done");
  EXPECT_EQ(post("d4", "10.0.0.2").body, "Done") << "another address has its own budget";
  clock_.AdvanceMillis(1000);  // one post a second refills
  EXPECT_EQ(post("d5", "10.0.0.1").body, "Done");
  // d1, d2, d4 and d5 were stored; d3 was refused.
  EXPECT_EQ(Rows(World()).size(), 4u) << "the refused post stored nothing";

  const Form like{{"table", "useKorvala"}, {"id", "1"}, {"like", "add"}};
  EXPECT_EQ(Call(Endpoint::kPostLike, like).body, "Done");
  EXPECT_EQ(Call(Endpoint::kPostLike, like).status, 429);
  EXPECT_EQ(Rows(World())[0][7], "1");
}

}  // namespace
}  // namespace mz::server

namespace mz::server {
namespace {

using testing::Rows;
using ScoreServerLists = testing::ServiceFixture;

// The clock stands still until the last step, so the reads before it fall in one second. A changed
// list there can only come from a write, not from the next second having begun.
TEST_F(ScoreServerLists, AListAskedAgainIsNeverOlderThanTheLastAnsweredWrite) {
  // Lists asked again within a second are answered from the replies of that second; any write in
  // between, and the next second, make them anew.
  Post("dev-a", "Ann", 100, 100);
  const std::string first = World();
  EXPECT_EQ(World(), first);
  EXPECT_EQ(Rows(World(3)).size(), 1u) << "another limit is another list";

  Post("dev-b", "Bob", 300, 300);
  ASSERT_EQ(Rows(World()).size(), 2u) << "a post answered Done is in the next read";
  EXPECT_EQ(Rows(World())[0][0], "Bob");
  EXPECT_EQ(Rows(World(1)).size(), 1u);
  Call(Endpoint::kPostLike, {{"table", "useKorvala"}, {"id", Rows(World())[0][6]}, {"like", "add"}});
  EXPECT_EQ(Rows(World())[0][7], "1") << "so is a like";
  EXPECT_EQ(Rows(Call(Endpoint::kGetScoreCountry,
                      {{"table", "useKorvala"}, {"limit", "15"}, {"country", "US"}, {"order", "ScoreWeek"}})
                     .body)
                .size(),
            0u);

  // With no write in between, only the passing second can renew the list. A reply kept too long
  // would repeat the old number instead of one less.
  const std::string before = Rows(World())[0][5];
  clock_.AdvanceMillis(1000);
  EXPECT_EQ(std::stoll(Rows(World())[0][5]), std::stoll(before) - 1) << "the seconds left count down";
}

}  // namespace
}  // namespace mz::server
