/*
 * Copies live object trees and converts them to and from prefab JSON, using each component's Visit
 * as the list of what to move. Copying and loading both create the whole tree asleep before they
 * fill in references, since a reference may point at something created later. Copying captures
 * values from the original and applies them to its twin through a remap table; loading reads plain
 * fields during the build and resolves reference paths afterwards. The root's active flag is set
 * last. Saving walks the tree once and writes the keys that loading reads.
 */
#include "engine/core/prefab.h"

#include <cassert>
#include <cstdio>
#include <fstream>
#include <unordered_map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"

namespace mz {
namespace {

using json = nlohmann::json;

// ---- copying through Visit ----------------------------------------------------------------------

using Value = std::variant<bool, int, float, std::string, Vector2, Vector3, Quaternion, Color, std::vector<int>,
                           std::vector<float>, std::vector<std::string>, std::vector<Vector3>, RefBase,
                           std::vector<RefBase>>;

// Stores a copy of each field in the order Visit names it. Field names are dropped, so the
// position in the list is all that links a value to its field. Nested structs add their fields to
// the same flat list, because BeginStruct and EndStruct keep their empty base bodies.
class CaptureVisitor final : public FieldVisitor {
 public:
  std::vector<Value> values;
  void Field(const char*, bool& v) override { values.emplace_back(v); }
  void Field(const char*, int& v) override { values.emplace_back(v); }
  void Field(const char*, float& v) override { values.emplace_back(v); }
  void Field(const char*, std::string& v) override { values.emplace_back(v); }
  void Field(const char*, Vector2& v) override { values.emplace_back(v); }
  void Field(const char*, Vector3& v) override { values.emplace_back(v); }
  void Field(const char*, Quaternion& v) override { values.emplace_back(v); }
  void Field(const char*, Color& v) override { values.emplace_back(v); }
  void Field(const char*, std::vector<int>& v) override { values.emplace_back(v); }
  void Field(const char*, std::vector<float>& v) override { values.emplace_back(v); }
  void Field(const char*, std::vector<std::string>& v) override { values.emplace_back(v); }
  void Field(const char*, std::vector<Vector3>& v) override { values.emplace_back(v); }
  void Field(const char*, RefBase& v, RefTarget) override { values.emplace_back(v); }
  void Field(const char*, std::vector<RefBase>& v, RefTarget) override { values.emplace_back(v); }
};

using RemapTable = std::unordered_map<const Object*, const Object*>;

// Replays a captured list onto another component of the same type, which must visit the same
// fields in the same order. It holds both the list and the remap table by reference, so they must
// outlive it.
class ApplyVisitor final : public FieldVisitor {
 public:
  ApplyVisitor(const std::vector<Value>& v, const RemapTable& m) : values_(v), remap_(m) {}
  void Field(const char*, bool& v) override { Take(v); }
  void Field(const char*, int& v) override { Take(v); }
  void Field(const char*, float& v) override { Take(v); }
  void Field(const char*, std::string& v) override { Take(v); }
  void Field(const char*, Vector2& v) override { Take(v); }
  void Field(const char*, Vector3& v) override { Take(v); }
  void Field(const char*, Quaternion& v) override { Take(v); }
  void Field(const char*, Color& v) override { Take(v); }
  void Field(const char*, std::vector<int>& v) override { Take(v); }
  void Field(const char*, std::vector<float>& v) override { Take(v); }
  void Field(const char*, std::vector<std::string>& v) override { Take(v); }
  void Field(const char*, std::vector<Vector3>& v) override { Take(v); }
  void Field(const char*, RefBase& v, RefTarget) override {
    Take(v);
    v = Remap(v);
  }
  void Field(const char*, std::vector<RefBase>& v, RefTarget) override {
    Take(v);
    for (auto& r : v) r = Remap(r);
  }

 private:
  // The stored alternative must be exactly T; otherwise the field keeps its value. The cursor
  // moves on either way, so later fields stay aligned. With asserts compiled out, the bounds check
  // still prevents a read past the end of the list.
  template <class T>
  void Take(T& out) {
    assert(next_ < values_.size() && "Visit lists different fields on two objects of one type");
    if (next_ < values_.size())
      if (auto* p = std::get_if<T>(&values_[next_])) out = *p;
    ++next_;
  }
  // An empty or dead reference resolves to null, which is never a key in the table, so it comes
  // back unchanged.
  RefBase Remap(RefBase r) const {
    Object* target = r.GetObject();
    auto it = remap_.find(target);
    if (it == remap_.end()) return r;  // outside the copied tree: kept as it is
    RefBase out;
    out.SetObject(it->second);
    return out;
  }
  const std::vector<Value>& values_;
  const RemapTable& remap_;
  size_t next_ = 0;
};

// Creates the objects and components depth first but copies no component fields. It records every
// original and its twin in `remap`, and the component twins in `pairs`, so that the caller can
// copy fields once the whole tree exists.
SceneObject* CloneTree(const SceneObject* src, Scene& scene, Transform* parent, RemapTable& remap,
                       std::vector<std::pair<const Component*, Component*>>& pairs) {
  SceneObject* dst = scene.CreateObject(src->name(), parent);
  remap[src] = dst;
  dst->SetTag(src->tag());
  dst->SetLayer(src->layer());
  // The copy's root starts inactive (set by the caller) so nothing wakes before its fields are in.
  if (parent) dst->SetActive(src->activeSelf());
  const Transform& st = src->transform();
  dst->transform().SetLocalPosition(st.localPosition());
  dst->transform().SetLocalRotation(st.localRotation());
  dst->transform().SetLocalScale(st.localScale());
  for (auto& c : src->components()) {
    // A component skipped here gets no remap entry, so a copied reference to it still points at
    // the original.
    if (c->isDestroying()) continue;
    auto copy = ComponentRegistry::Create(c->TypeName());
    assert(copy && "component type not registered: call ComponentRegistry::Add<T>() at start-up");
    if (!copy) continue;
    // The enabled state is set before the component joins the object, so it is already right when
    // AddComponent runs.
    copy->SetEnabled(c->enabled());
    Component* raw = dst->AddComponent(std::move(copy));
    remap[c.get()] = raw;
    pairs.emplace_back(c.get(), raw);
  }
  for (int i = 0; i < src->childCount(); ++i) CloneTree(src->GetChild(i), scene, &dst->transform(), remap, pairs);
  return dst;
}

// Copies `original` with its fields and references under `parent`, lets `place` set its placement,
// and only then lets it wake: Awake sees every field and the final placement.
template <class Place>
SceneObject* InstantiateThenWake(const SceneObject* original, Transform* parent, Place&& place) {
  if (!original) return nullptr;
  // With a parent, the copy is created in the parent's scene rather than the active one.
  Scene& scene = parent ? *parent->gameObject()->scene() : Engine::Get().activeScene();
  RemapTable remap;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // Build under a sleeping holder: no Awake runs until every field of every copy is set.
  SceneObject* holder = scene.CreateObject("__instantiate");
  // This must come before CloneTree, which adds components to objects whose own active flag may be
  // on; only the sleeping holder above keeps them from waking.
  holder->SetActive(false);
  SceneObject* copy = CloneTree(original, scene, &holder->transform(), remap, pairs);
  copy->SetActive(false);  // stays asleep while it moves out of the holder
  // If original A refers to its child B, the table maps B to B2, so A's twin ends up referring to
  // B2. A reference to an object outside the tree stays shared by both. Visit is not const because
  // other visitors write through it; capturing only reads, hence the cast.
  for (auto& [src, dst] : pairs) {
    CaptureVisitor cap;
    const_cast<Component*>(src)->Visit(cap);
    ApplyVisitor apply(cap.values, remap);
    dst->Visit(apply);
  }
  copy->transform().SetParent(parent, false);
  // Placement follows parenting because a world position or rotation can only be turned into local
  // values once the final parent is known.
  place(copy->transform());
  // The holder is empty and never woke; it goes now without touching the frame's destroy queue.
  Engine::Get().DestroyImmediate(holder);
  // CloneTree's active flag for the root was overridden above, so the original's own flag is
  // restored here. The copy of an inactive original stays asleep until someone activates it.
  copy->SetActive(original->activeSelf());
  return copy;
}

}  // namespace

// By default-style placement (`worldPositionStays` false) the copy keeps the original's local
// values, now relative to `parent`. When true, position and rotation are taken from the original's
// world placement, while the scale remains the copied local one.
SceneObject* Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays) {
  return InstantiateThenWake(original, parent, [&](Transform& t) {
    if (!worldPositionStays) return;
    const Transform& st = original->transform();
    t.SetPosition(st.position());
    t.SetRotation(st.rotation());
  });
}

// The given position and rotation replace the copied ones after parenting; the local scale still
// comes from the original.
SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  return InstantiateThenWake(original, parent, [&](Transform& t) {
    t.SetPosition(position);
    t.SetRotation(rotation);
  });
}

// ---- JSON ---------------------------------------------------------------------------------------

namespace {

// Accepts only an array of exactly `n` numbers. `out` can be partly written on failure: [1, "a",
// 3] sets out[0] to 1 and returns false, so callers must go by the result.
bool ReadVec(const json& j, float* out, int n) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    if (!j[static_cast<size_t>(i)].is_number()) return false;
    out[i] = j[static_cast<size_t>(i)].get<float>();
  }
  return true;
}

// Collects names from `o` upwards and joins them in reverse. For a Hand under an Arm under the
// root it gives "Arm/Hand"; for the root itself it gives an empty path. The root's own name is
// left out, so renaming the root does not break saved references.
std::string PathFrom(const SceneObject* root, const SceneObject* o) {
  std::vector<const std::string*> parts;
  for (const SceneObject* p = o; p && p != root; p = p->parentObject()) parts.push_back(&p->name());
  std::string path;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

// The root counts as inside itself, so references to it can be saved.
bool IsInside(const SceneObject* root, const SceneObject* o) {
  for (const SceneObject* p = o; p; p = p->parentObject())
    if (p == root) return true;
  return false;
}

// Reads one component's JSON, and is run twice over the same fields. With `refsOnly` false it
// fills everything except references and `root` may be null; with it true it fills only
// references, whose paths start at `root`. A missing key leaves the field at the value the
// component already had.
class JsonReadVisitor final : public FieldVisitor {
 public:
  JsonReadVisitor(const json& j, SceneObject* root, bool refsOnly, std::string& error, std::string where)
      : j_(j), root_(root), refsOnly_(refsOnly), error_(error), where_(std::move(where)) {}

  void Field(const char* n, bool& v) override { Scalar(n, v, &json::is_boolean); }
  void Field(const char* n, int& v) override { Scalar(n, v, &json::is_number_integer); }
  void Field(const char* n, float& v) override { Scalar(n, v, &json::is_number); }
  void Field(const char* n, std::string& v) override { Scalar(n, v, &json::is_string); }
  void Field(const char* n, Vector2& v) override { Vec(n, &v.x, 2); }
  void Field(const char* n, Vector3& v) override { Vec(n, &v.x, 3); }
  void Field(const char* n, Quaternion& v) override {
    Vector3 e;
    // Vec also returns false for a missing key and during the reference pass, so the rotation is
    // replaced only when three angles were really read.
    if (Vec(n, &e.x, 3)) v = Quaternion::Euler(e);
  }
  void Field(const char* n, Color& v) override {
    const json* f = Find(n);
    if (!f || refsOnly_) return;
    if (f->is_string()) {
      std::string s = f->get<std::string>();
      // Checking length and digits first means stoul cannot throw or stop early. "#ff8000" passes
      // "ff8000" to it and yields 0xff8000.
      if (s.size() == 7 && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        v = Color::Hex(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
        return;
      }
      Fail(n);
      return;
    }
    // Three numbers mean an opaque color with alpha 1. Anything else falls through to the check
    // for exactly four numbers.
    if (f->is_array() && f->size() == 3) {
      float c[3];
      if (ReadVec(*f, c, 3)) v = Color(c[0], c[1], c[2], 1);
      else Fail(n);
      return;
    }
    if (!ReadVec(*f, &v.r, 4)) Fail(n);
  }
  void Field(const char* n, std::vector<int>& v) override { List(n, v, &json::is_number_integer); }
  void Field(const char* n, std::vector<float>& v) override { List(n, v, &json::is_number); }
  void Field(const char* n, std::vector<std::string>& v) override { List(n, v, &json::is_string); }
  void Field(const char* n, std::vector<Vector3>& v) override {
    const json* f = Find(n);
    if (!f || refsOnly_) return;
    if (!f->is_array()) return Fail(n);
    v.clear();
    for (auto& e : *f) {
      Vector3 p;
      if (!ReadVec(e, &p.x, 3)) return Fail(n);
      v.push_back(p);
    }
  }
  void Field(const char* n, RefBase& v, RefTarget t) override {
    const json* f = Find(n);
    if (!f || !refsOnly_) return;
    // An explicit null clears a reference the component set by default, whereas a missing key
    // keeps it.
    if (f->is_null()) {
      v = {};
      return;
    }
    if (!f->is_string()) return Fail(n);
    if (!Resolve(f->get<std::string>(), t, v)) Fail(n);
  }
  void Field(const char* n, std::vector<RefBase>& v, RefTarget t) override {
    const json* f = Find(n);
    if (!f || !refsOnly_) return;
    if (!f->is_array()) return Fail(n);
    v.clear();
    for (auto& e : *f) {
      RefBase r;
      // A null entry is kept as an empty reference, so the other entries keep their positions in
      // the list.
      if (!e.is_null() && (!e.is_string() || !Resolve(e.get<std::string>(), t, r))) return Fail(n);
      v.push_back(r);
    }
  }
  // The current object is pushed even when the struct is absent, so EndStruct can always pop. An
  // absent struct is read as an empty object: its fields find no keys and keep their values.
  void BeginStruct(const char* n) override {
    stack_.push_back(cur_);
    const json* f = Find(n);
    cur_ = f && f->is_object() ? f : &kEmpty;
  }
  void EndStruct() override {
    cur_ = stack_.back();
    stack_.pop_back();
  }

 private:
  const json* Find(const char* n) const {
    // `cur_` is null only outside any nested struct, where keys are looked up in the component's
    // own object.
    const json& o = cur_ ? *cur_ : j_;
    auto it = o.find(n);
    return it == o.end() ? nullptr : &*it;
  }
  void Fail(const char* n) {
    // Only the first failure is kept, since later ones would hide its place. A message reads like
    // "Enemy.Mover.speed: wrong value".
    if (error_.empty()) error_ = where_ + "." + n + ": wrong value";
  }
  // The type is tested before get, which would otherwise convert or throw. An int field rejects
  // 2.5, while a float field accepts the integer 3.
  template <class T>
  void Scalar(const char* n, T& v, bool (json::*check)() const noexcept) {
    const json* f = Find(n);
    if (!f || refsOnly_) return;
    if (!(f->*check)()) return Fail(n);
    v = f->get<T>();
  }
  template <class T>
  void List(const char* n, std::vector<T>& v, bool (json::*check)() const noexcept) {
    const json* f = Find(n);
    if (!f || refsOnly_) return;
    if (!f->is_array()) return Fail(n);
    // The list in the file replaces the component's default entries instead of adding to them.
    v.clear();
    for (auto& e : *f) {
      if (!(e.*check)()) return Fail(n);
      v.push_back(e.get<T>());
    }
  }
  bool Vec(const char* n, float* out, int count) {
    const json* f = Find(n);
    if (!f || refsOnly_) return false;
    if (!ReadVec(*f, out, count)) {
      Fail(n);
      return false;
    }
    return true;
  }
  // Turns a path from the prefab root into a handle; an empty path means the root. For a component
  // field it takes the first component on that object that fits the field's type, so with two of
  // the same type the earlier one is chosen.
  bool Resolve(const std::string& path, RefTarget t, RefBase& out) const {
    SceneObject* o = path.empty() ? root_ : root_->GetChild(path);
    if (!o) return false;
    if (t.isObject) {
      out.SetObject(o);
      return true;
    }
    for (auto& c : o->components())
      if (t.accepts(c.get())) {
        out.SetObject(c.get());
        return true;
      }
    return false;
  }

  // Shared and static, so a pointer to it in `cur_` or `stack_` stays valid for as long as the
  // visitor needs it.
  static inline const json kEmpty = json::object();
  const json& j_;
  const json* cur_ = nullptr;
  std::vector<const json*> stack_;
  SceneObject* root_;
  bool refsOnly_;
  std::string& error_;
  std::string where_;
};

// Writes fields in shapes that JsonReadVisitor accepts. The top of `stack_` is the JSON object
// being filled: the component's own at first, then one more for each open nested struct.
class JsonWriteVisitor final : public FieldVisitor {
 public:
  JsonWriteVisitor(json& out, const SceneObject* root) : root_(root) { stack_.push_back(&out); }
  void Field(const char* n, bool& v) override { Put(n, v); }
  void Field(const char* n, int& v) override { Put(n, v); }
  void Field(const char* n, float& v) override { Put(n, v); }
  void Field(const char* n, std::string& v) override { Put(n, v); }
  void Field(const char* n, Vector2& v) override { Put(n, json::array({v.x, v.y})); }
  void Field(const char* n, Vector3& v) override { Put(n, json::array({v.x, v.y, v.z})); }
  void Field(const char* n, Quaternion& v) override {
    // Rotations are stored as three Euler angles, because the reader expects those and not four
    // quaternion components.
    Vector3 e = v.eulerAngles();
    Put(n, json::array({e.x, e.y, e.z}));
  }
  void Field(const char* n, Color& v) override { Put(n, json::array({v.r, v.g, v.b, v.a})); }
  void Field(const char* n, std::vector<int>& v) override { Put(n, v); }
  void Field(const char* n, std::vector<float>& v) override { Put(n, v); }
  void Field(const char* n, std::vector<std::string>& v) override { Put(n, v); }
  void Field(const char* n, std::vector<Vector3>& v) override {
    json a = json::array();
    for (auto& p : v) a.push_back({p.x, p.y, p.z});
    Put(n, a);
  }
  void Field(const char* n, RefBase& v, RefTarget) override { Put(n, RefJson(v)); }
  void Field(const char* n, std::vector<RefBase>& v, RefTarget) override {
    json a = json::array();
    for (auto& r : v) a.push_back(RefJson(r));
    Put(n, a);
  }
  void BeginStruct(const char* n) override {
    json& o = (*stack_.back())[n];
    o = json::object();
    stack_.push_back(&o);
  }
  void EndStruct() override { stack_.pop_back(); }

 private:
  template <class T>
  void Put(const char* n, const T& v) {
    (*stack_.back())[n] = v;
  }
  // A component reference is saved as its owner's path, and the field's type picks the component
  // again on loading. Empty and destroyed references give a null object and are written as JSON
  // null.
  json RefJson(const RefBase& r) const {
    Object* o = r.GetObject();
    const SceneObject* so = dynamic_cast<const SceneObject*>(o);
    if (!so)
      if (auto* c = dynamic_cast<const Component*>(o)) so = c->gameObject();
    if (!so || !IsInside(root_, so)) return nullptr;  // outside references do not travel in a file
    return PathFrom(root_, so);
  }
  const SceneObject* root_;
  std::vector<json*> stack_;
};

// Builds one object and, recursively, its children. On failure it may still return the partly
// built object, so callers must check `error` rather than the result. `comps` gathers each
// component with a pointer into `j` and its place for messages, so `j` must stay alive and
// unchanged until the reference pass is over.
SceneObject* BuildTree(const json& j, Scene& scene, Transform* parent, std::string& error,
                       const std::string& where,
                       std::vector<std::tuple<Component*, const json*, std::string>>& comps) {
  if (!j.is_object()) {
    error = where + ": an object must be a JSON object";
    return nullptr;
  }
  std::string name = "Object";
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string()) {
      error = where + (where.empty() ? "" : "/") + "name: expected a text, got " + it->dump();
      return nullptr;
    }
    name = it->get<std::string>();
  }
  // Used as the prefix of messages, for example "Enemy/Arm" for a child named Arm.
  std::string here = where.empty() ? name : where + "/" + name;
  SceneObject* o = scene.CreateObject(name, parent);
  if (!parent) o->SetActive(false);  // the root wakes only after every field and reference is in
  if (auto it = j.find("tag"); it != j.end()) {
    if (!it->is_string()) {
      error = here + ".tag: expected a text";
      return o;
    }
    o->SetTag(it->get<std::string>());
  }
  if (auto it = j.find("layer"); it != j.end()) {
    // A layer may be given by index or by name. Unknown names and other JSON types both become -1,
    // so the range check below reports them all.
    int layer = it->is_number_integer() ? it->get<int>()
                                        : (it->is_string() ? LayerMask::NameToLayer(it->get<std::string>()) : -1);
    if (layer < 0 || layer >= LayerMask::kCount) {
      error = here + ".layer: unknown layer " + it->dump();
      return o;
    }
    o->SetLayer(layer);
  }
  if (auto it = j.find("active"); it != j.end()) {
    if (!it->is_boolean()) {
      error = here + ".active: expected true or false";
      return o;
    }
    // The root's flag is checked above but not applied, because activating it now would wake a
    // half-built tree. LoadPrefab applies it at the end.
    if (parent) o->SetActive(it->get<bool>());
  }
  float v[3];
  if (auto it = j.find("position"); it != j.end()) {
    if (!ReadVec(*it, v, 3)) error = here + ".position: expected [x, y, z]";
    else o->transform().SetLocalPosition({v[0], v[1], v[2]});
  }
  if (auto it = j.find("rotation"); it != j.end()) {
    if (!ReadVec(*it, v, 3)) error = here + ".rotation: expected [x, y, z] in degrees";
    else o->transform().SetLocalEulerAngles({v[0], v[1], v[2]});
  }
  if (auto it = j.find("scale"); it != j.end()) {
    if (!ReadVec(*it, v, 3)) error = here + ".scale: expected [x, y, z]";
    else o->transform().SetLocalScale({v[0], v[1], v[2]});
  }
  // The three placement checks record an error without returning, so this stops the build before
  // any component is created.
  if (!error.empty()) return o;
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) {
      error = here + ".components: expected a list";
      return o;
    }
    for (auto& cj : *it) {
      auto typeIt = cj.is_object() ? cj.find("type") : cj.end();
      bool named = cj.is_object() && typeIt != cj.end();
      std::string type = named && typeIt->is_string() ? typeIt->get<std::string>() : std::string();
      auto c = ComponentRegistry::Create(type);
      if (!c) {
        error = here + ".components: unknown component type " + (named ? typeIt->dump() : "(none)");
        return o;
      }
      if (auto e = cj.find("enabled"); e != cj.end()) {
        if (!e->is_boolean()) {
          error = here + "." + type + ".enabled: expected true or false";
          return o;
        }
        c->SetEnabled(e->get<bool>());
      }
      Component* raw = o->AddComponent(std::move(c));
      comps.emplace_back(raw, &cj, here + "." + type);
      // References are skipped in this pass, so the root can be null; the objects they name may
      // not have been built yet.
      JsonReadVisitor read(cj, nullptr, false, error, here + "." + type);
      raw->Visit(read);
      if (!error.empty()) return o;
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) {
      error = here + ".children: expected a list";
      return o;
    }
    for (auto& ch : *it) {
      // The result is not needed: the child already hangs under `o`, so it goes with the root if
      // the load fails.
      BuildTree(ch, scene, &o->transform(), error, here, comps);
      if (!error.empty()) return o;
    }
  }
  return o;
}

}  // namespace

// Builds the tree without a parent, so that its root sleeps, then resolves references, attaches it
// to `parent` and sets its active flag. The result holds either a root or an error message, never
// both.
PrefabLoad LoadPrefab(const json& j, Scene& scene, Transform* parent) {
  PrefabLoad out;
  std::vector<std::tuple<Component*, const json*, std::string>> comps;
  SceneObject* root = BuildTree(j, scene, nullptr, out.error, "", comps);
  if (out.error.empty()) {
    // All objects and components exist by now, so a path may lead to a later sibling or back up to
    // the root.
    for (auto& [c, cj, where] : comps) {
      JsonReadVisitor refs(*cj, root, true, out.error, where);
      c->Visit(refs);
      if (!out.error.empty()) break;
    }
  }
  // `root` is null if the top-level value was not an object or its name was not a text;
  // DestroyImmediate ignores null.
  if (!out.error.empty()) {
    // The tree never woke; it goes at once and whatever else waits for the end of the frame stays.
    Engine::Get().DestroyImmediate(root);
    return out;
  }
  if (parent) root->transform().SetParent(parent, false);
  // BuildTree has already rejected an "active" that is not a boolean, so reading it here cannot
  // throw on a wrong type.
  root->SetActive(j.value("active", true));
  out.root = root;
  return out;
}

PrefabLoad LoadPrefabFile(const std::string& path, Scene& scene, Transform* parent) {
  std::ifstream in(path);
  if (!in) return {nullptr, path + ": cannot be read"};
  // The last argument turns exceptions off: malformed text gives a discarded value, which is
  // tested next.
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) return {nullptr, path + ": not valid JSON"};
  PrefabLoad r = LoadPrefab(j, scene, parent);
  // The full message then reads like "enemy.json: Enemy.layer: unknown layer 40".
  if (!r.error.empty()) r.error = path + ": " + r.error;
  return r;
}

namespace {
// Writes one object and its children. `root` is passed down unchanged because reference paths
// start there, not at the current object. Tag, layer, active and enabled are written only when
// they differ from the values tested here, which keeps files short.
json SaveTree(const SceneObject* o, const SceneObject* root) {
  json j;
  j["name"] = o->name();
  if (o->tag() != "Untagged") j["tag"] = o->tag();
  const std::string& layer = LayerMask::LayerToName(o->layer());
  // A named layer is saved by name, so the file still loads correctly if the game gives that name
  // another index. An unnamed one is saved by number.
  if (o->layer() != 0) j["layer"] = layer.empty() ? json(o->layer()) : json(layer);
  if (!o->activeSelf()) j["active"] = false;
  const Transform& t = o->transform();
  // Local values are saved because BuildTree puts them back with the local setters.
  Vector3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
  j["position"] = {p.x, p.y, p.z};
  j["rotation"] = {e.x, e.y, e.z};
  j["scale"] = {s.x, s.y, s.z};
  json comps = json::array();
  for (auto& c : o->components()) {
    json cj;
    // The component's fields go into this same object, so a field named "type" or "enabled" would
    // overwrite these keys.
    cj["type"] = std::string(c->TypeName());
    if (!c->enabled()) cj["enabled"] = false;
    JsonWriteVisitor w(cj, root);
    c->Visit(w);
    comps.push_back(std::move(cj));
  }
  if (!comps.empty()) j["components"] = std::move(comps);
  if (o->childCount() > 0) {
    json ch = json::array();
    // Children are written in index order, the order in which BuildTree creates them again.
    for (int i = 0; i < o->childCount(); ++i) ch.push_back(SaveTree(o->GetChild(i), root));
    j["children"] = std::move(ch);
  }
  return j;
}
}  // namespace

// A null root gives a JSON null, which LoadPrefab reports as an error instead of building
// anything.
json SavePrefab(const SceneObject* root) { return root ? SaveTree(root, root) : json(); }

}  // namespace mz
