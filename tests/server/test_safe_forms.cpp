// Every script refuses what it cannot trust with a 4xx status and a reply other than "Done", and then
// has stored nothing.
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace mz::server {
namespace {

using testing::Rows;
using testing::ServiceFixture;

// Posted as a name, this comes back with both semicolons turned into commas and the quote
// untouched; in the other fields it has to be refused.
const std::string kSqlText = "1'); DROP TABLE players; --";

// One working request per script. The tests copy its form and spoil a single field, so a refusal
// can be blamed on that field alone.
struct ScriptCase {
  const char* label;
  Endpoint endpoint;
  Form form;                 // a valid request with every required field
  const char* freeTextField;  // a field that takes any text (it is cleaned, not refused), or ""
  const char* optionalField = "";
};

// Starts each test with two players, a finished week in which both scored, and a new week in which
// only the winner has scored. Refusals are judged by comparing the visible state of the store
// before and after.
class SafeForms : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    ASSERT_EQ(Post("dev-winner", "Winner", 900, 900).body, "Done");
    ASSERT_EQ(Post("dev-second", "Second", 800, 800).body, "Done");
    // Close the week so that a claim has a record to aim at.
    clock_.SetSeconds(kStart + 7 * 86400);
    // Lands in the new week and puts one row on its list, so the weekly part of Snapshot has
    // something to lose. The all-time score stays 900 while the weekly one starts again at 10.
    ASSERT_EQ(Post("dev-winner", "Winner", 900, 10).body, "Done");
    // Taken from kStart and not from the clock, which already stands a week later: a claim has to
    // name the week that ended.
    week_ = std::to_string(WeekOf(kStart).weekKey);
  }

  // Needs SetUp to have run, since the claim form carries week_. The score post must stay first,
  // because the score range test picks it by position.
  std::vector<ScriptCase> Cases() const {
    const Form score{{"table", "useKorvala"}, {"idUser", "dev-new"}, {"name", "New"}, {"avatar", "Null"},
                     {"score", "100"},        {"scoreWeek", "50"},   {"country", "VN"}, {"win", "0"},
                     {"lose", "0"},           {"fail", "0"}};
    const Form special{{"table", "useKorvala"}, {"idUser", "dev-new"}, {"name", "New"}, {"avatar", "Null"},
                   {"score", "100"},        {"scoreDoge", "50"},   {"country", "VN"}, {"win", "0"},
                   {"lose", "0"},           {"fail", "0"}};
    return {
        {"score post", Endpoint::kPostScore, score, "name"},
        {"special post", Endpoint::kPostDCScore, special, "name"},
        {"like", Endpoint::kPostLike, {{"table", "useKorvala"}, {"id", "1"}, {"like", "add"}}, ""},
        {"top-three hint", Endpoint::kPostToper, {{"table", "WeeklyReward"}, {"idtoper", "1,2,-1"}}, ""},
        {"claim",
         Endpoint::kPostToper,
         {{"table", "WeeklyReward"}, {"week", week_}, {"sttoper", "1,0"}, {"myID", "dev-winner"}},
         ""},
        {"world list", Endpoint::kGetScore, {{"table", "useKorvala"}, {"limit", "15"}, {"order", "ScoreWeek"}}, ""},
        {"country list",
         Endpoint::kGetScoreCountry,
         {{"table", "useKorvala"}, {"limit", "15"}, {"country", "VN"}, {"order", "ScoreWeek"}},
         ""},
        {"league list",
         Endpoint::kGetScoreRank,
         {{"table", "useKorvala"}, {"limit", "15"}, {"order", "Score"}, {"minScore", "100"}, {"maxScore", "500"}},
         "",
         "maxScore"},  // the top league has no upper bound
        {"special list", Endpoint::kGetDCScore, {{"table", "useKorvala"}, {"limit", "15"}, {"order", "ScoreDoge"}}, ""},
        {"reward record", Endpoint::kGetToper, {{"table", "WeeklyReward"}, {"myID", "dev-winner"}}, ""},
        {"missions", Endpoint::kGetMissions, {{"table", "MissionsQorb"}}, ""},
        {"challenge", Endpoint::kGetChallenge, {{"table", "ChallengeQorb"}}, ""},
        {"store link", Endpoint::kChangeLink, {{"index", "0"}}, ""},
    };
  }

  // Finds the fields of a form by asking for each known name. A field missing from this list would
  // never be left out or spoiled by the loops below, so a new form field has to be added here as
  // well.
  static std::vector<std::string> FieldNames(const ScriptCase& c) {
    std::vector<std::string> names;
    for (const char* name : {"table", "idUser", "name", "avatar", "score", "scoreWeek", "scoreDoge", "country", "win",
                             "lose", "fail", "id", "like", "idtoper", "week", "sttoper", "myID", "limit", "order",
                             "minScore", "maxScore", "index"}) {
      if (c.form.Get(name) != nullptr) names.push_back(name);
    }
    return names;
  }

  // Everything a refused request could have changed.
  std::string Snapshot() {
    std::string state = std::to_string(store_->PlayerCount()) + "|";
    // With minScore 0 and no maxScore the league list has no bounds, so it also shows players
    // without a score this week, such as dev-second.
    state += Call(Endpoint::kGetScoreRank, {{"table", "useKorvala"}, {"limit", "200"}, {"order", "Score"},
                                            {"minScore", "0"}})
                 .body;
    state += "|" + Call(Endpoint::kGetScore, {{"table", "useKorvala"}, {"limit", "200"}, {"order", "ScoreWeek"}}).body;
    // The record carries the claim states, so a claim that slipped through would show here.
    state += "|" + Call(Endpoint::kGetToper, {{"table", "WeeklyReward"}, {"myID", "dev-winner"}}).body;
    return state;
  }

  // The range 400 to 499 tells a refusal from a server failure. List rows contain the seconds left
  // in the week, so the two snapshots can match only while the clock stands still between them.
  void ExpectRefusedAndNothingStored(const ScriptCase& c, const Form& form, const std::string& what) {
    const std::string before = Snapshot();
    const Reply reply = Call(c.endpoint, form);
    EXPECT_GE(reply.status, 400) << c.label << ": " << what;
    EXPECT_LT(reply.status, 500) << c.label << ": " << what;
    EXPECT_NE(reply.body, "Done") << c.label << ": " << what;
    EXPECT_EQ(Snapshot(), before) << c.label << ": " << what;
  }

  std::string week_;
};

// The baseline for the tests below: were a form already invalid, its refusals would prove nothing
// about the spoiled field.
TEST_F(SafeForms, TheValidFormsAreAccepted) {
  for (const ScriptCase& c : Cases()) {
    const Reply reply = Call(c.endpoint, c.form);
    EXPECT_EQ(reply.status, 200) << c.label << ": " << reply.body;
  }
}

TEST_F(SafeForms, AnyMissingFieldIsRefused) {
  for (const ScriptCase& c : Cases()) {
    for (const std::string& name : FieldNames(c)) {
      if (name == c.optionalField) continue;
      Form form;
      for (const std::string& keep : FieldNames(c)) {
        if (keep != name) form.Set(keep, *c.form.Get(keep));
      }
      ExpectRefusedAndNothingStored(c, form, "without " + name);
    }
  }
}

TEST_F(SafeForms, SqlTextInAnyFieldIsRefusedOrStoredAsPlainText) {
  for (const ScriptCase& c : Cases()) {
    for (const std::string& name : FieldNames(c)) {
      if (name == c.freeTextField) continue;
      Form form = c.form;
      form.Set(name, kSqlText);
      ExpectRefusedAndNothingStored(c, form, "SQL text in " + name);
    }
  }
  // A name may be any text: it is stored as text, never run.
  ASSERT_EQ(Post("dev-sql", kSqlText, 5000, 5000).body, "Done");
  // 5000 beats the winner's 10 for this week, so row 0 is the player just posted.
  const auto rows = Rows(World());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0][0], "1'), DROP TABLE players, --");
  // Two players from SetUp plus dev-sql: the table still exists, and none of the refused posts
  // added dev-new.
  EXPECT_EQ(store_->PlayerCount(), 3);
}

TEST_F(SafeForms, AMegabyteInAnyFieldIsRefused) {
  // 1,048,576 digits, so a numeric field cannot refuse the text merely for holding a wrong
  // character.
  const std::string huge(1 << 20, '7');
  for (const ScriptCase& c : Cases()) {
    // Unlike the SQL test, this loop does not skip freeTextField: cleaning replaces characters but
    // does not excuse the length.
    for (const std::string& name : FieldNames(c)) {
      Form form = c.form;
      form.Set(name, huge);
      ExpectRefusedAndNothingStored(c, form, "1 MB in " + name);
    }
  }
}

TEST_F(SafeForms, ScoresMustBeWholeNonNegativeAndTheWeekNotAboveAllTime) {
  const ScriptCase post = Cases()[0];
  // The valid form has score 100 and scoreWeek 50, so 101 is the smallest weekly score above the
  // all-time one.
  for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
           {"score", "-1"}, {"score", "12.5"}, {"score", "1e6"}, {"scoreWeek", "101"}, {"scoreWeek", "-3"},
           {"win", "-1"}, {"score", "0x10"}}) {
    Form form = post.form;
    form.Set(field, value);
    ExpectRefusedAndNothingStored(post, form, field + "=" + value);
  }
}

// A semicolon separates fields and a line feed separates rows, so either one inside a name would
// shift or split what the reader of a list sees.
TEST_F(SafeForms, NamesThatWouldBreakTheRowAreStoredWithThoseCharactersReplaced) {
  ASSERT_EQ(Post("dev-x", "evil;name\n\nwith;rows", 5000, 5000).body, "Done");
  Form avatar = ScoreForm("dev-y", "Pic", 4000, 4000);
  avatar.Set("avatar", "http://pics.example/a;b\n.jpg");
  ASSERT_EQ(Call(Endpoint::kPostScore, avatar).body, "Done");
  const auto rows = Rows(World());
  // The weekly scores 5000, 4000 and 10 give the order of the rows; dev-second has not scored this
  // week and is absent.
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& row : rows) EXPECT_EQ(row.size(), 9u);
  EXPECT_EQ(rows[0][0], "evil,name  with,rows");
  // An avatar gets percent codes, %3B for the semicolon and %0A for the line feed, where a name
  // gets a comma and a blank.
  EXPECT_EQ(rows[1][1], "http://pics.example/a%3Bb%0A.jpg");
}

TEST_F(SafeForms, UnicodeNamesComeBackUnchanged) {
  const std::string names[] = {"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", "Nguy\xE1\xBB\x85n",
                               "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD",
                               "\xED\x95\x9C\xEA\xB5\xAD", "\xF0\x9F\x8F\x83\xE2\x80\x8D\xE2\x99\x80\xEF\xB8\x8F"};
  // Starts above the scores of SetUp and grows by one per name, so World(1), a list of one row,
  // returns the player just posted. It also gives each name its own device key.
  int64_t score = 90000;
  for (const std::string& name : names) {
    ASSERT_EQ(Post("dev-" + std::to_string(score), name, score, score).body, "Done");
    EXPECT_EQ(Rows(World(1))[0][0], name);
    ++score;
  }
}

}  // namespace
}  // namespace mz::server
