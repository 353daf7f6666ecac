/*
 * Checks how form text is decoded and how names, avatar addresses and typed fields are cleaned or
 * refused, with no server running. Form::Parse turns a body into named values; the two Clean
 * functions return the text to keep or nothing; FieldReader reads typed fields from a Form and
 * holds on to the first fault. Each test builds its own input, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "server/core/field_reader.h"
#include "server/core/form.h"

namespace mz::server {
namespace {

TEST(Form, DecodesTheGamesUrlEncoding) {
  const auto form = Form::Parse("table=useKorvala&name=two+words%3B%0A%E7%8E%8B&empty=&bare");
  ASSERT_TRUE(form);
  EXPECT_EQ(*form->Get("table"), "useKorvala");
  EXPECT_EQ(*form->Get("name"), "two words;\n\xE7\x8E\x8B");
  EXPECT_EQ(*form->Get("empty"), "");
  EXPECT_EQ(*form->Get("bare"), "");
  EXPECT_EQ(form->Get("missing"), nullptr);
  // A name full of separators must survive encoding and parsing unchanged.
  EXPECT_EQ(*Form::Parse(EncodeFormComponent("a;b c\n&=%") + "=1")->Get("a;b c\n&=%"), "1");
}

TEST(Form, RefusesBrokenEscapesRepeatsAndFloods) {
  for (const char* bad : {"a=%G1", "a=%2", "a=%", "a=1&a=2", "=1"}) EXPECT_FALSE(Form::Parse(bad)) << bad;
  std::string many;
  // The names f0 to f39 all differ, so the repeat rule cannot be what refuses this form.
  for (int i = 0; i < 40; ++i) many += std::string("f") + std::to_string(i) + "=1&";
  EXPECT_FALSE(Form::Parse(many));
}

TEST(DisplayName, KeepsTextAndReplacesWhatBreaksARow) {
  struct Case {
    const char* raw;
    const char* clean;
  };
  // Each control character becomes one space, so "\r\n" leaves two. The literal after \xFF is
  // split because the b of "byte" would otherwise be read as another hex digit.
  const Case cases[] = {
      {"Mizzletrek", "Mizzletrek"},
      {"Jo;hn", "Jo,hn"},
      {"two\nlines\r\nand\ttab", "two lines  and tab"},
      {"Nguy\xE1\xBB\x85n V\xC4\x83n", "Nguy\xE1\xBB\x85n V\xC4\x83n"},           // Vietnamese
      {"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"},  // Chinese
      {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},  // Arabic
      {"run\xF0\x9F\x8F\x83", "run\xF0\x9F\x8F\x83"},                              // emoji
      {"bad\xFF" "byte", "bad\xEF\xBF\xBD" "byte"},
      {"line\xE2\x80\xA8sep", "line sep"},
      {"Robert'); DROP TABLE players;--", "Robert'), DROP TABLE players,--"},
  };
  for (const Case& c : cases) {
    const auto clean = CleanDisplayName(c.raw);
    ASSERT_TRUE(clean) << c.raw;
    EXPECT_EQ(*clean, c.clean);
  }
}

TEST(DisplayName, LimitsCharactersNotBytes) {
  std::string chinese;
  for (int i = 0; i < 64; ++i) chinese += "\xE7\x8E\x8B";  // 64 characters, 192 bytes
  EXPECT_TRUE(CleanDisplayName(chinese));
  // One character more makes 65, the same count at which plain ASCII is refused below.
  EXPECT_FALSE(CleanDisplayName(chinese + "\xE7\x8E\x8B"));
  EXPECT_FALSE(CleanDisplayName(std::string(65, 'a')));
  EXPECT_FALSE(CleanDisplayName(std::string(1 << 20, 'a')));
}

TEST(AvatarAddress, OnlyWebAddressesThatCannotBreakARow) {
  EXPECT_EQ(CleanAvatarAddress("Null"), "Null");
  EXPECT_EQ(CleanAvatarAddress(""), "Null");
  EXPECT_EQ(CleanAvatarAddress("http://127.0.0.1:8080/Holtmire/Quendar/Avatars/001.jpg"),
            "http://127.0.0.1:8080/Holtmire/Quendar/Avatars/001.jpg");
  // A semicolon would end the field and a newline the row, so both are escaped rather than
  // dropped.
  EXPECT_EQ(CleanAvatarAddress("https://pics.example/a;b c\n.jpg"), "https://pics.example/a%3Bb%20c%0A.jpg");
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "ftp://x/y.jpg", "001.jpg"}) {
    EXPECT_FALSE(CleanAvatarAddress(bad)) << bad;
  }
  EXPECT_FALSE(CleanAvatarAddress("http://x/" + std::string(kMaxAvatarBytes, 'a')));
}

TEST(FieldReader, ChecksTypesAndRemembersTheFirstFault) {
  struct Case {
    const char* value;
    bool ok;
  };
  // Fifteen nines pass and the next number, with sixteen digits, does not; signs, blanks and
  // fractions are refused too.
  for (const Case c : {Case{"0", true}, Case{"1500", true}, Case{"999999999999999", true}, Case{"-5", false},
                       Case{"12a", false}, Case{"", false}, Case{" 1", false}, Case{"1.5", false},
                       Case{"1000000000000000", false}, Case{"1 OR 1=1", false}}) {
    Form form{{"score", c.value}};
    FieldReader fields(form);
    fields.Count("score");
    EXPECT_EQ(fields.ok(), c.ok) << "\"" << c.value << "\"";
  }

  Form form{{"idUser", "Null"}, {"country", "V;N"}};
  FieldReader fields(form);
  // "Null" is fine as an avatar but not as a player key. The later reads must not replace this
  // fault in ErrorText.
  fields.PlayerKey("idUser");
  fields.CountryCode("country");
  fields.Count("absent");
  ASSERT_FALSE(fields.ok());
  EXPECT_EQ(fields.ErrorText(), "idUser: bad value");

  Form keys{{"a", "dev ice"}, {"b", std::string(kMaxKeyBytes + 1, 'k')}, {"c", "A1b2-c3/d4.,;"}};
  // A fault sticks to its reader, so each key gets a fresh one.
  FieldReader spaced(keys);
  spaced.PlayerKey("a");
  EXPECT_FALSE(spaced.ok());
  FieldReader longKey(keys);
  longKey.PlayerKey("b");
  EXPECT_EQ(longKey.ErrorText(), "b: too long");
  FieldReader alphabet(keys);
  EXPECT_EQ(alphabet.PlayerKey("c"), "A1b2-c3/d4.,;");
  EXPECT_TRUE(alphabet.ok());
}

}  // namespace
}  // namespace mz::server
