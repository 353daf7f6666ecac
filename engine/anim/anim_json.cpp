/*
 * Converts animation clips and controllers between JSON and their in-memory form. LoadAnimFile
 * parses a file and hands it to ReadAnimJson, which drives one Reader over the clips and then the
 * controllers, as controllers look up clips by name. The Reader's methods pass down a field path
 * and share one error string, and a failure at any depth ends the whole read with empty lists.
 * ClipToJson and ControllerToJson go the other way and write the same field names the Reader
 * accepts.
 */
#include "engine/anim/anim_json.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/anim/anim_library.h"

namespace mz {
namespace {

using json = nlohmann::json;

struct PropertyName {
  ClipProperty property;
  const char* name;
};
// Used in both directions: Track looks up a property by name and ClipToJson a name by property. A
// property missing here can be neither read nor named in the output.
constexpr PropertyName kProperties[] = {
    {ClipProperty::kLocalPosition, "position"}, {ClipProperty::kLocalRotation, "rotation"},
    {ClipProperty::kLocalScale, "scale"},       {ClipProperty::kFloat, "float"},
    {ClipProperty::kColor, "color"},            {ClipProperty::kActive, "active"},
};

const char* InterpolationName(Interpolation i) {
  switch (i) {
    case Interpolation::kConstant: return "constant";
    case Interpolation::kSmooth: return "smooth";
    case Interpolation::kLinear: break;
  }
  return "linear";
}

// Reads one document; the first failure wins and names its field path.
class Reader {
 public:
  explicit Reader(std::string where) : where_(std::move(where)) {}

  // Returns false so that a bool method can fail in one statement; methods returning a pointer
  // write `Fail(...), nullptr`. A full message looks like "a.json: clips[0].tracks[1].property:
  // missing".
  bool Fail(const std::string& field, const std::string& what) {
    if (error_.empty()) error_ = where_ + ": " + field + ": " + what;
    return false;
  }
  const std::string& error() const { return error_; }

  // An absent optional key leaves `out` untouched, so the caller's initial value is the default,
  // such as 1 for a state's speed. A key that is present with the wrong type fails even when it is
  // optional.
  bool Number(const json& o, const char* key, const std::string& at, float& out, bool required) {
    auto it = o.find(key);
    if (it == o.end()) return required ? Fail(at + "." + key, "missing") : true;
    if (!it->is_number()) return Fail(at + "." + key, "expected a number");
    out = it->get<float>();
    return true;
  }
  bool Int(const json& o, const char* key, const std::string& at, int& out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    // A number written as 1.0 is parsed as floating point and is refused here.
    if (!it->is_number_integer()) return Fail(at + "." + key, "expected an integer");
    out = it->get<int>();
    return true;
  }
  // Required means the key must be present; an empty string passes, and callers that need text
  // test for it themselves.
  bool String(const json& o, const char* key, const std::string& at, std::string& out, bool required) {
    auto it = o.find(key);
    if (it == o.end()) return required ? Fail(at + "." + key, "missing") : true;
    if (!it->is_string()) return Fail(at + "." + key, "expected a string");
    out = it->get<std::string>();
    return true;
  }
  // Leaves `out` without a value when the key is absent or empty. Clip turns that into once, while
  // a controller state keeps it unset.
  bool Wrap(const json& o, const std::string& at, std::optional<WrapMode>& out) {
    std::string w;
    if (!String(o, "wrapMode", at, w, false)) return false;
    if (w.empty()) return true;
    if (w == "once") out = WrapMode::kOnce;
    else if (w == "loop") out = WrapMode::kLoop;
    else return Fail(at + ".wrapMode", "expected \"once\" or \"loop\"");
    return true;
  }

  // The track's property decides which value type is expected, so the track must exist before its
  // keys are read.
  bool Key(const json& k, const std::string& at, ClipTrack& track) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return Fail(at, "expected [time, value]");
    float t = k[0].get<float>();
    const json& v = k[1];
    switch (track.property()) {
      case ClipProperty::kFloat:
        if (!v.is_number()) return Fail(at, "expected a number value");
        track.Key(t, v.get<float>());
        return true;
      case ClipProperty::kActive:
        if (!v.is_boolean()) return Fail(at, "expected true or false");
        track.Key(t, v.get<bool>());
        return true;
      default: break;
    }
    // The remaining properties hold one number per channel. Four channels make a Color and any
    // other count a Vector3; a list of another length is refused, not padded.
    const size_t n = static_cast<size_t>(track.channelCount());
    if (!v.is_array() || v.size() != n) return Fail(at, "expected " + std::to_string(n) + " numbers");
    float c[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
      if (!v[i].is_number()) return Fail(at, "expected " + std::to_string(n) + " numbers");
      c[i] = v[i].get<float>();
    }
    if (n == 4)
      track.Key(t, Color(c[0], c[1], c[2], c[3]));
    else
      track.Key(t, Vector3(c[0], c[1], c[2]));
    return true;
  }

  bool Track(const json& j, const std::string& at, AnimationClip& clip) {
    if (!j.is_object()) return Fail(at, "expected an object");
    std::string path, prop, name, interp;
    if (!String(j, "path", at, path, false) || !String(j, "property", at, prop, true) ||
        !String(j, "name", at, name, false) || !String(j, "interpolation", at, interp, false))
      return false;
    const PropertyName* found = nullptr;
    for (const auto& p : kProperties)
      if (prop == p.name) found = &p;
    if (!found) return Fail(at + ".property", "unknown property \"" + prop + "\"");
    bool named = found->property == ClipProperty::kFloat || found->property == ClipProperty::kColor;
    // Float and color tracks need a name to say what they drive. For the other properties a given
    // name is read but dropped.
    if (named && name.empty()) return Fail(at + ".name", "a float or color track names its property");
    // The track joins the clip before its interpolation and keys are checked. A later failure
    // makes Clip return null, so the half-filled clip is discarded with it.
    ClipTrack& track = clip.Track(path, found->property, named ? name : std::string());
    if (interp == "smooth") track.SetInterpolation(Interpolation::kSmooth);
    else if (interp == "constant") track.SetInterpolation(Interpolation::kConstant);
    else if (!interp.empty() && interp != "linear")
      return Fail(at + ".interpolation", "expected \"linear\", \"constant\" or \"smooth\"");
    auto keys = j.find("keys");
    // A track must have at least one key; a missing list and an empty one give the same error.
    if (keys == j.end() || !keys->is_array() || keys->empty()) return Fail(at + ".keys", "expected a list of keys");
    for (size_t i = 0; i < keys->size(); ++i)
      if (!Key((*keys)[i], at + ".keys[" + std::to_string(i) + "]", track)) return false;
    return true;
  }

  std::shared_ptr<AnimationClip> Clip(const json& j, const std::string& at) {
    if (!j.is_object()) return Fail(at, "expected an object"), nullptr;
    std::string name;
    std::optional<WrapMode> wrap;
    float length = 0;
    // The || chain stops at the first failure, so the error names the earliest bad field in this
    // order.
    if (!String(j, "name", at, name, true) || !Wrap(j, at, wrap) || !Number(j, "length", at, length, false))
      return nullptr;
    auto clip = std::make_shared<AnimationClip>(name, wrap.value_or(WrapMode::kOnce));
    clip->SetLength(length);
    // Tracks and events may both be left out, but if present each must be a list.
    if (auto tracks = j.find("tracks"); tracks != j.end()) {
      if (!tracks->is_array()) return Fail(at + ".tracks", "expected a list"), nullptr;
      for (size_t i = 0; i < tracks->size(); ++i)
        if (!Track((*tracks)[i], at + ".tracks[" + std::to_string(i) + "]", *clip)) return nullptr;
    }
    if (auto events = j.find("events"); events != j.end()) {
      if (!events->is_array()) return Fail(at + ".events", "expected a list"), nullptr;
      for (size_t i = 0; i < events->size(); ++i) {
        const json& e = (*events)[i];
        std::string eat = at + ".events[" + std::to_string(i) + "]";
        if (!e.is_object()) return Fail(eat, "expected an object"), nullptr;
        AnimationEvent ev;
        if (!Number(e, "time", eat, ev.time, true) || !String(e, "function", eat, ev.functionName, true) ||
            !String(e, "string", eat, ev.stringParameter, false) ||
            !Number(e, "float", eat, ev.floatParameter, false) || !Int(e, "int", eat, ev.intParameter))
          return nullptr;
        clip->AddEvent(std::move(ev));
      }
    }
    return clip;
  }

  // Builds the states first, then the default state and the transitions, and validates last.
  // `local` holds the clips read from the same document.
  std::shared_ptr<AnimatorController> Controller(const json& j, const std::string& at,
                                                 const std::vector<std::shared_ptr<AnimationClip>>& local) {
    if (!j.is_object()) return Fail(at, "expected an object"), nullptr;
    std::string name, def;
    if (!String(j, "name", at, name, true) || !String(j, "defaultState", at, def, false)) return nullptr;
    auto c = std::make_shared<AnimatorController>(name);
    auto states = j.find("states");
    if (states == j.end() || !states->is_array()) return Fail(at + ".states", "expected a list of states"), nullptr;
    for (size_t i = 0; i < states->size(); ++i) {
      const json& s = (*states)[i];
      std::string sat = at + ".states[" + std::to_string(i) + "]";
      if (!s.is_object()) return Fail(sat, "expected an object"), nullptr;
      std::string sname, clipName, endEvent;
      float speed = 1;
      std::optional<WrapMode> wrap;
      if (!String(s, "name", sat, sname, true) || !String(s, "clip", sat, clipName, false) ||
          !String(s, "endEvent", sat, endEvent, false) || !Number(s, "speed", sat, speed, false) ||
          !Wrap(s, sat, wrap))
        return nullptr;
      ClipHandle clip;
      if (!clipName.empty()) {
        // The loop does not stop at a match, so of two clips with the same name in the document
        // the later one is used. The library is asked only when the document has none.
        for (auto& l : local)
          if (l->name() == clipName) clip = l;
        if (!clip) clip = AnimLibrary::FindClip(clipName);
        if (!clip) return Fail(sat + ".clip", "no clip named \"" + clipName + "\""), nullptr;
      }
      // A state without a clip name is added with a null clip; ControllerToJson then leaves the
      // "clip" key out.
      AnimatorStateDef& st = c->AddState(sname, clip);
      st.speed = speed;
      st.wrapMode = wrap;
      st.endEvent = endEvent;
    }
    if (!def.empty()) c->SetDefaultState(def);
    if (auto trans = j.find("transitions"); trans != j.end()) {
      if (!trans->is_array()) return Fail(at + ".transitions", "expected a list"), nullptr;
      for (size_t i = 0; i < trans->size(); ++i) {
        const json& t = (*trans)[i];
        std::string tat = at + ".transitions[" + std::to_string(i) + "]";
        if (!t.is_object()) return Fail(tat, "expected an object"), nullptr;
        std::string from, trigger, to;
        float fade = 0;
        if (!String(t, "from", tat, from, true) || !String(t, "trigger", tat, trigger, false) ||
            !String(t, "to", tat, to, true) || !Number(t, "fade", tat, fade, false))
          return nullptr;
        c->AddTransition(from, trigger, to, fade);
      }
    }
    // The Reader does not itself compare the state names in transitions or the default state with
    // the list of states. Validate runs once everything is in, and any text it returns becomes the
    // error at the controller's path.
    if (std::string bad = c->Validate(); !bad.empty()) return Fail(at, bad), nullptr;
    return c;
  }

 private:
  std::string where_;
  std::string error_;
};

}  // namespace

AnimJsonResult ReadAnimJson(const json& doc, const std::string& where) {
  AnimJsonResult r;
  Reader rd(where);
  if (!doc.is_object()) {
    rd.Fail("(document)", "expected an object with \"clips\" and \"controllers\"");
    r.error = rd.error();
    return r;
  }
  if (auto clips = doc.find("clips"); clips != doc.end()) {
    if (!clips->is_array()) rd.Fail("clips", "expected a list");
    // Testing the error in the loop condition stops at the first bad clip; the same error then
    // keeps the controllers from being read at all.
    for (size_t i = 0; rd.error().empty() && clips->is_array() && i < clips->size(); ++i)
      if (auto c = rd.Clip((*clips)[i], "clips[" + std::to_string(i) + "]")) r.clips.push_back(std::move(c));
  }
  if (auto ctrls = doc.find("controllers"); rd.error().empty() && ctrls != doc.end()) {
    if (!ctrls->is_array()) rd.Fail("controllers", "expected a list");
    for (size_t i = 0; rd.error().empty() && ctrls->is_array() && i < ctrls->size(); ++i)
      if (auto c = rd.Controller((*ctrls)[i], "controllers[" + std::to_string(i) + "]", r.clips))
        r.controllers.push_back(std::move(c));
  }
  r.error = rd.error();
  // All or nothing: if the third clip is bad, the two already read are dropped too, so a caller
  // never gets part of a document.
  if (!r.error.empty()) {
    r.clips.clear();
    r.controllers.clear();
  }
  return r;
}

AnimJsonResult LoadAnimFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    AnimJsonResult r;
    r.error = path + ": cannot be read";
    return r;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, broken text gives a discarded value instead of a throw, which is tested
  // next. An empty file ends up there too.
  json doc = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    AnimJsonResult r;
    r.error = path + ": not valid JSON";
    return r;
  }
  return ReadAnimJson(doc, path);
}

// ---- writing ------------------------------------------------------------------------------------

json ClipToJson(const AnimationClip& clip) {
  json j;
  j["name"] = clip.name();
  j["wrapMode"] = WrapModeName(clip.wrapMode());
  j["length"] = clip.length();
  json tracks = json::array();
  for (const ClipTrack& t : clip.tracks()) {
    json tj;
    tj["path"] = t.path();
    for (const auto& p : kProperties)
      if (p.property == t.property()) tj["property"] = p.name;
    if (!t.propertyName().empty()) tj["name"] = t.propertyName();
    // The format has one interpolation per track, so the first channel's stands for all of them.
    // Active tracks are written without one.
    if (t.property() != ClipProperty::kActive) tj["interpolation"] = InterpolationName(t.curve(0).interpolation());
    // Channels may carry keys at different times; write the union, sampled.
    std::vector<float> times;
    // If x has keys at 0 and 1 and y has one at 0.5, the track gets keys at 0, 0.5 and 1, each
    // with every channel sampled at that time.
    for (int c = 0; c < t.channelCount(); ++c)
      for (const Keyframe& k : t.curve(c).keys()) times.push_back(k.time);
    // Sorting must come first, because unique removes only equal neighbours.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    json keys = json::array();
    for (float time : times) {
      json v;
      switch (t.property()) {
        case ClipProperty::kFloat: v = t.SampleFloat(time); break;
        case ClipProperty::kActive: v = t.SampleActive(time); break;
        case ClipProperty::kColor: {
          Color c = t.SampleColor(time);
          // A brace list of plain numbers becomes a JSON array, in the channel order that Key
          // reads back.
          v = {c.r, c.g, c.b, c.a};
          break;
        }
        default: {
          Vector3 p = t.SampleVector(time);
          v = {p.x, p.y, p.z};
          break;
        }
      }
      keys.push_back(json::array({time, v}));
    }
    tj["keys"] = keys;
    tracks.push_back(tj);
  }
  j["tracks"] = tracks;
  json events = json::array();
  for (const AnimationEvent& e : clip.events())
    events.push_back({{"time", e.time},
                      {"function", e.functionName},
                      {"string", e.stringParameter},
                      {"float", e.floatParameter},
                      {"int", e.intParameter}});
  j["events"] = events;
  return j;
}

// Clips are written by name only, so reading the result back needs them in the same document or in
// the library.
json ControllerToJson(const AnimatorController& c) {
  json j;
  j["name"] = c.name();
  j["defaultState"] = c.defaultState();
  json states = json::array();
  for (const AnimatorStateDef& s : c.states()) {
    json sj = {{"name", s.name}, {"speed", s.speed}, {"endEvent", s.endEvent}};
    if (s.clip) sj["clip"] = s.clip->name();
    // Written only when the state sets its own mode; leaving the key out reads back as unset.
    if (s.wrapMode) sj["wrapMode"] = WrapModeName(*s.wrapMode);
    states.push_back(sj);
  }
  j["states"] = states;
  json trans = json::array();
  for (const AnimatorTransition& t : c.transitions()) {
    json tj = {{"from", t.from}, {"to", t.to}, {"fade", t.fadeLength}};
    // An absent trigger reads back as the empty string, so leaving it out loses nothing.
    if (!t.trigger.empty()) tj["trigger"] = t.trigger;
    trans.push_back(tj);
  }
  j["transitions"] = trans;
  return j;
}

}  // namespace mz
