// Clips and controllers from JSON: a document that plays as written, errors that name the field,
// and clips written back out reading the same.
#include <nlohmann/json.hpp>

#include "anim_fixture.h"
#include "engine/anim/anim_json.h"
#include "engine/anim/anim_library.h"

namespace mz::test {
namespace {

using json = nlohmann::json;

// Each key is a time and a value: a number, a vector or a flag, depending on the property. The
// empty path means the animated object itself, and "Body/Arm" is a path below it. Some fields are
// left out on purpose: "JsonShown" has no wrap mode, "Shut" has no clip, and the step from "Open"
// to "Shown" has no trigger, so it is taken when the clip ends.
const char* kDocument = R"({
  "clips": [
    {"name": "JsonOpen", "wrapMode": "once",
     "tracks": [
       {"path": "Body", "property": "scale", "keys": [[0, [0, 0, 0]], [0.2, [1, 1, 1]]]},
       {"path": "", "property": "float", "name": "alpha", "interpolation": "smooth", "keys": [[0, 0], [0.2, 1]]},
       {"path": "Body/Arm", "property": "active", "keys": [[0, false], [0.1, true]]}],
     "events": [{"time": 0.2, "function": "Opened", "string": "box", "int": 3}]},
    {"name": "JsonShown", "tracks": [{"path": "Body", "property": "scale", "keys": [[0, [1, 1, 1]]]}]}
  ],
  "controllers": [
    {"name": "JsonBox", "defaultState": "Shut",
     "states": [{"name": "Open", "clip": "JsonOpen"}, {"name": "Shown", "clip": "JsonShown"}, {"name": "Shut"}],
     "transitions": [{"from": "Shut", "trigger": "TriOpen", "to": "Open"}, {"from": "Open", "to": "Shown"}]}
  ]})";

TEST_F(AnimTest, JsonControllerPlaysAsWritten) {
  AnimJsonResult r = ReadAnimJson(json::parse(kDocument), "box.json");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.clips.size(), 2u);
  ASSERT_EQ(r.controllers.size(), 1u);
  EXPECT_FLOAT_EQ(r.clips[0]->length(), 0.2f);
  ASSERT_EQ(r.clips[0]->events().size(), 1u);
  EXPECT_EQ(r.clips[0]->events()[0].stringParameter, "box");
  EXPECT_EQ(r.clips[0]->events()[0].intParameter, 3);

  auto* a = root_->AddComponent<Animator>();
  a->SetController(r.controllers[0]);
  // The start state comes from "defaultState"; "Shut" is the last one listed.
  EXPECT_TRUE(a->IsInState("Shut"));
  a->SetTrigger("TriOpen");
  // Two frames of 0.1 s bring the clip to 0.1 s, not 0.2, because the first one enters "Open" at
  // its start. That is the middle of the 0.2 s clip: scale and alpha both read 0.5, as a smooth
  // curve also passes through the half there, and the arm's key at 0.1 has just switched it on.
  Step(2);
  EXPECT_NEAR(body_->transform().localScale().y, 0.5f, 1e-4f);
  EXPECT_NEAR(fader_->alpha, 0.5f, 1e-4f);
  EXPECT_TRUE(arm_->activeSelf());
  // The third frame reaches 0.2 s, where the event fires and the transition without a trigger
  // moves on to "Shown".
  Step();
  EXPECT_TRUE(a->IsInState("Shown"));
  EXPECT_EQ(fader_->heard, std::vector<std::string>{"Opened"});
}

struct BadCase {
  // Also the last part of the test's name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  const char* document;
  // Has to occur somewhere in the message; the rest of the wording is free to change.
  const char* errorPart;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class AnimJsonErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(AnimJsonErrors, NameTheFileAndTheField) {
  AnimJsonResult r = ReadAnimJson(json::parse(GetParam().document), "content/ui.json");
  EXPECT_NE(r.error.find("content/ui.json: "), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(GetParam().errorPart), std::string::npos) << r.error;
  EXPECT_TRUE(r.clips.empty() && r.controllers.empty()) << "a broken file adds nothing";
}

// Each row breaks one thing, and most expect the path of the field at fault, with indexes from 0.
// In the vector case the first key has three numbers and the second, [1, [1, 2]], has two, so the
// error must point to keys[1]. The last row has no field to name, because the document is an array
// at its top level.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimJsonErrors,
    ::testing::Values(
        BadCase{"unknown_property",
                R"({"clips": [{"name": "A", "tracks": [{"path": "", "property": "wobble", "keys": [[0, 1]]}]}]})",
                "clips[0].tracks[0].property"},
        BadCase{"vector_key_of_the_wrong_size",
                R"({"clips": [{"name": "A", "tracks": [{"property": "position", "keys": [[0, [1, 2, 3]], [1, [1, 2]]]}]}]})",
                "clips[0].tracks[0].keys[1]"},
        BadCase{"float_track_without_a_name",
                R"({"clips": [{"name": "A", "tracks": [{"property": "float", "keys": [[0, 1]]}]}]})",
                "clips[0].tracks[0].name"},
        BadCase{"bad_wrap_mode", R"({"clips": [{"name": "A", "wrapMode": "bounce"}]})", "clips[0].wrapMode"},
        BadCase{"event_without_a_function", R"({"clips": [{"name": "A", "events": [{"time": 1}]}]})",
                "clips[0].events[0].function"},
        BadCase{"state_with_an_unknown_clip",
                R"({"controllers": [{"name": "C", "states": [{"name": "S", "clip": "NoSuchClipAnywhere"}]}]})",
                "controllers[0].states[0].clip"},
        BadCase{"transition_to_an_unknown_state",
                R"({"controllers": [{"name": "C", "states": [{"name": "S"}],
                    "transitions": [{"from": "S", "trigger": "TriGo", "to": "Nowhere"}]}]})",
                "\"Nowhere\""},
        BadCase{"not_an_object", R"([1, 2])", "(document)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimJson, MissingFileIsAnErrorNamingIt) {
  // The result is the error text itself, compared in full.
  EXPECT_EQ(AnimLibrary::LoadFile("/nonexistent/anim.json"), "/nonexistent/anim.json: cannot be read");
}

TEST(AnimJson, ClipWrittenOutReadsBackTheSame) {
  AnimationClip clip("RoundTrip", WrapMode::kLoop);
  // Smooth() is part of the check: if the interpolation were lost in writing, the values at the
  // keys would still agree but those between them would not.
  clip.Rotation("Hips/LegL").Key(0, Vector3(40, 0, 0)).Key(0.3f, Vector3(-40, 0, 0)).Key(0.6f, Vector3(40, 0, 0)).Smooth();
  clip.ColorProperty("Body", "tint").Key(0, Color(1, 0, 0, 1)).Key(0.6f, Color(0, 0, 1, 0.5f));
  clip.Active("Dust").Key(0, false).Key(0.3f, true);
  clip.AddEvent(0.3f, "Step");
  // The reader takes a whole document, so the single clip is wrapped in a "clips" array.
  AnimJsonResult r = ReadAnimJson(json{{"clips", json::array({ClipToJson(clip)})}}, "written");
  ASSERT_EQ(r.error, "");
  const AnimationClip& back = *r.clips[0];
  EXPECT_EQ(back.wrapMode(), WrapMode::kLoop);
  EXPECT_FLOAT_EQ(back.length(), clip.length());
  ASSERT_EQ(back.tracks().size(), clip.tracks().size());
  // Tracks are compared by position, so writing and reading must also keep their order.
  for (size_t i = 0; i < clip.tracks().size(); ++i) {
    const ClipTrack& a = clip.tracks()[i];
    const ClipTrack& b = back.tracks()[i];
    // Samples every 0.05 s, so between the keys as well as near them, and each channel by itself.
    for (float t = 0; t <= 0.6f; t += 0.05f)
      for (int ch = 0; ch < a.channelCount(); ++ch)
        EXPECT_NEAR(a.curve(ch).Evaluate(t), b.curve(ch).Evaluate(t), 1e-4f) << a.path() << " t=" << t;
  }
  ASSERT_EQ(back.events().size(), 1u);
  EXPECT_EQ(back.events()[0].functionName, "Step");
}

}  // namespace
}  // namespace mz::test
