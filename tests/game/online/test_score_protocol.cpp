/*
 * Pins down the text exchanged with the score server and the geocoding service, in both
 * directions, without any network. Replies are plain text split by line feeds, semicolons and
 * commas, and a malformed one gives an empty list, 0 or no value rather than an error. Parsed rows
 * feed the next step: leaderboard rows become the top-three ids, and a weekly record becomes a
 * reward claim. Requests are compared as whole encoded strings, so the order, names and escaping
 * of the fields are all fixed here.
 */
#include <gtest/gtest.h>

#include "game/online/geocoding_reply.h"
#include "game/online/score_protocol.h"

namespace online {
namespace {

// A row has nine fields without names, so swapping two in the parser would still parse. The sample
// therefore uses different values to expose a swap. A row with too few fields, such as
// "short;row", is dropped, and "null" means an empty list.
TEST(ScoreProtocol, ListRepliesReadByPosition) {
  auto rows = ParseLeaderboard("Ann;Null;1200;300;51;3600;id1;4;US\n\n");
  ASSERT_EQ(rows.size(), 1u);  // one row followed by two line feeds is one row
  EXPECT_EQ(rows[0].name, "Ann");
  EXPECT_EQ(rows[0].avatar, "Null");
  EXPECT_EQ(rows[0].scoreAll, 1200);
  EXPECT_EQ(rows[0].scoreRanked, 300);
  EXPECT_EQ(rows[0].week, 51);
  EXPECT_EQ(rows[0].secondsLeft, 3600);
  EXPECT_EQ(rows[0].id, "id1");
  // Likes are kept as text, unlike the scores, week and seconds, which are read as numbers.
  EXPECT_EQ(rows[0].likes, "4");
  EXPECT_EQ(rows[0].country, "US");

  struct Case {
    const char* reply;
    size_t rows;
  } cases[] = {
      {"null", 0}, {"", 0}, {"\n\n", 0}, {"a;b;1;2;3;4;x;0;VN\n\nb;c;1;2;3;4;y;0;FR", 2}, {"short;row", 0},
  };
  for (auto& c : cases) EXPECT_EQ(ParseLeaderboard(c.reply).size(), c.rows) << c.reply;
}

// The result has three entries whatever the list's length, so the server can rely on the position:
// two rows give "p1,p2,-1".
TEST(ScoreProtocol, TopThreeFillsMissingRowsWithMinusOne) {
  auto two = ParseLeaderboard("a;N;1;1;1;1;p1;0;US\nb;N;1;1;1;1;p2;0;US\n");
  EXPECT_EQ(TopThreeIds(two), "p1,p2,-1");
  EXPECT_EQ(TopThreeIds({}), "-1,-1,-1");
}

// Semicolons separate the fields and commas the entries inside one. Ids and states run in
// parallel: "p2" at index 1 goes with state "1".
TEST(ScoreProtocol, WeeklyRewardAndRecords) {
  auto rec = ParseWeeklyReward("202651;p1,p2,p3;0,1,0;me\n");
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0].week, "202651");
  EXPECT_EQ(rec[0].ids, (std::vector<std::string>{"p1", "p2", "p3"}));
  EXPECT_EQ(rec[0].states, (std::vector<std::string>{"0", "1", "0"}));
  EXPECT_EQ(rec[0].myServerId, "me");

  EXPECT_EQ(ParseRecord("1;2;3;4;5;6", 6).size(), 6u);
  // A record is all or nothing: five fields where six are wanted give an empty result, not a
  // partly filled one.
  EXPECT_TRUE(ParseRecord("1;2;3;4;5", 6).empty());
  EXPECT_TRUE(ParseRecord("null", 5).empty());
}

// Places are counted from 1 and a state of "0" is open. For asker 8 in "8,5,8" with "1,0,0", the
// first place is already claimed and the second belongs to someone else, so the third turns and
// the states become "1,0,1". One claim turns one place.
TEST(ScoreProtocol, ARewardClaimTurnsTheAskersFirstOpenPlace) {
  struct Case {
    const char* reply;
    int place;  // 0: nothing to claim
    const char* states;
  } cases[] = {
      {"202651;7,8,9;0,0,0;8", 2, "0,1,0"},
      {"202651;8,5,8;1,0,0;8", 3, "1,0,1"},  // first place already claimed: the next one held
      {"202651;8,5;1,0;8", 0, ""},           // the only place held is claimed
      {"202651;7,8,9;0,0,0;-1", 0, ""},      // a device that never posted holds no place
  };
  for (const Case& c : cases) {
    auto rec = ParseWeeklyReward(c.reply);
    ASSERT_EQ(rec.size(), 1u) << c.reply;
    auto claim = ClaimOwnPlace(rec[0]);
    EXPECT_EQ(claim ? claim->place : 0, c.place) << c.reply;
    EXPECT_EQ(claim ? claim->states : "", c.states) << c.reply;
  }
}

// 0 stands for an unreadable version, so an error page or a bare "7" without its prefix cannot
// pass for a real one.
TEST(ScoreProtocol, VersionReplies) {
  struct Case {
    const char* reply;
    int version;
  } cases[] = {{"version: 7", 7}, {"version: 7\n", 7}, {"", 0}, {"7", 0}, {"version: x", 0}, {"<html>", 0}};
  for (auto& c : cases) EXPECT_EQ(ParseVersion(c.reply), c.version) << c.reply;
}

// Scores go out as whole numbers: 1234.5 becomes 1235, with the half going up, and 99.4 becomes
// 99. Empty avatar and country are sent as the word "Null", which keeps every field filled.
TEST(ScoreProtocol, ScorePostsRoundAndFillNull) {
  ScorePost p{"dev1", "Kim", "", 1234.5, 99.4, ""};
  EXPECT_EQ(FormPostScore(p).Encode(),
            "table=useKorvala&idUser=dev1&name=Kim&avatar=Null&score=1235&scoreWeek=99&country=Null&win=0&lose=0&fail=0");
  // The special-mode post differs only in the name of its second score.
  EXPECT_EQ(FormPostScoreDC(p).Encode(),
            "table=useKorvala&idUser=dev1&name=Kim&avatar=Null&score=1235&scoreDoge=99&country=Null&win=0&lose=0&fail=0");
}

TEST(ScoreProtocol, ListAndRewardForms) {
  EXPECT_EQ(FormGetScore("3").Encode(), "table=useKorvala&limit=3&order=ScoreWeek");
  // The highest league has no upper bound, so `maxScore` is left out; Silver below sends both ends
  // of its range.
  EXPECT_EQ(FormGetScoreRank(15, League::Legendary).Encode(),
            "table=useKorvala&limit=15&order=Score&minScore=10000000");
  EXPECT_EQ(FormGetScoreRank(15, League::Silver).Encode(),
            "table=useKorvala&limit=15&order=Score&minScore=100000&maxScore=500000");
  // Empty arguments are left out of the form altogether, and commas are escaped as %2C.
  EXPECT_EQ(FormPostTop("", "a,b,-1", "", "").Encode(), "table=WeeklyReward&idtoper=a%2Cb%2C-1");
  // A claim names the asker: the server turns only the asker's own places.
  EXPECT_EQ(FormPostTop("202651", "", "1,0,0", "dev1").Encode(),
            "table=WeeklyReward&week=202651&sttoper=1%2C0%2C0&myID=dev1");
  EXPECT_EQ(FormLike("p9", false).Encode(), "table=useKorvala&id=p9&like=rem");
}

// A value one past the largest 32-bit integer wraps to the smallest. That is written as
// -2147483647 - 1 because 2147483648 itself does not fit an int. Text with a stray letter gives 0,
// not the digits before it.
TEST(ScoreProtocol, IntegersWrapLikeThirtyTwoBits) {
  EXPECT_EQ(ParseIntField("2147483647"), 2147483647);
  EXPECT_EQ(ParseIntField("2147483648"), -2147483647 - 1);
  EXPECT_EQ(ParseIntField("-12"), -12);
  EXPECT_EQ(ParseIntField("12a"), 0);
}

// Each pixel's first byte holds its row number, so the cut can be located by reading single bytes.
// Rows are stored from the top: the cut starts at row 150 - 128 = 22, and its last row, 127, is 22
// + 127 = 149.
TEST(ScoreProtocol, AvatarIsCutFromTheLowerLeftCorner) {
  mz::Picture p;
  p.width = 200;
  p.height = 150;
  p.rgba.resize(200 * 150 * 4);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) p.rgba[(static_cast<size_t>(y) * 200 + x) * 4] = static_cast<uint8_t>(y);
  auto c = CropAvatar(p);
  EXPECT_EQ(c.width, 128);
  EXPECT_EQ(c.height, 128);
  EXPECT_EQ(c.rgba[0], 150 - 128);  // top row of the cut is row 22 from the top
  EXPECT_EQ(c.rgba[(127 * 128) * 4], 149);  // bottom row is the picture's bottom row
  // A picture smaller than 128 on both sides keeps its size; it is neither enlarged nor padded.
  mz::Picture small{64, 32, std::vector<uint8_t>(64 * 32 * 4, 7)};
  EXPECT_EQ(CropAvatar(small).width, 64);
  EXPECT_EQ(CropAvatar(small).height, 32);
}

// The country is the short name of the component typed "country", even if that component has
// further types and others come first. There is no value when the status is not OK, when no
// component is a country, or when the XML breaks off.
TEST(Geocoding, RepliesAndQuery) {
  const char* ok = R"(<GeocodeResponse><status>OK</status><result>
      <address_component><long_name>Paris</long_name><short_name>Paris</short_name><type>locality</type></address_component>
      <address_component><long_name>France</long_name><short_name>FR</short_name><type>country</type><type>political</type></address_component>
    </result></GeocodeResponse>)";
  EXPECT_EQ(CountryFromGeocodingReply(ok).value_or("?"), "FR");
  EXPECT_FALSE(CountryFromGeocodingReply("<GeocodeResponse><status>ZERO_RESULTS</status></GeocodeResponse>"));
  EXPECT_FALSE(CountryFromGeocodingReply(
      "<GeocodeResponse><status>OK</status><result><address_component><short_name>X</short_name>"
      "<type>locality</type></address_component></result></GeocodeResponse>"));
  EXPECT_FALSE(CountryFromGeocodingReply("<GeocodeResponse><status>OK"));
  EXPECT_FALSE(CountryFromGeocodingReply(""));
  EXPECT_EQ(GeocodingQuery(48.8566, 2.3522), "latlng=48.8566,2.3522&sensor=true");
  // Coordinates are written without padding, so 151 stays "151".
  EXPECT_EQ(GeocodingQuery(-33.5, 151), "latlng=-33.5,151&sensor=true");
}

}  // namespace
}  // namespace online
