/*
 * Turns the live scene into device draw calls, one camera at a time. Render orders the cameras and
 * hands each to RenderCamera, which fills a DrawView, culls mesh renderers and splits their parts
 * into opaque buckets and a transparent list. Opaque placements are counted, given ranges and
 * written into a single instance array, with the transparent ones behind them; that array must
 * reach the device before any mesh draw refers to it. The scratch containers are members refilled
 * for each camera, so their contents hold for one view only. BatchMaterial lets materials that
 * differ only in main colour share a bucket.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"

namespace mz {
namespace {

RenderSystem* gCurrent = nullptr;

// Matrix4 keeps its columns together, so the first row is elements 0, 4, 8 and 12. The three rows
// passed on leave out the fourth, which is 0, 0, 0, 1 for an affine placement. White is a
// placeholder until Tinted writes the material's colour.
InstanceData Rows(const Matrix4& m) {
  return {{m.m[0], m.m[4], m.m[8], m.m[12], m.m[1], m.m[5], m.m[9], m.m[13], m.m[2], m.m[6], m.m[10], m.m[14]},
          {1, 1, 1, 1}};
}

// Works on a copy because several parts of one renderer can share the same matrix entry while each
// brings its own material colour.
InstanceData Tinted(const InstanceData& d, const Material& m) {
  InstanceData out = d;
  Color c = m.color();
  out.color[0] = c.r, out.color[1] = c.g, out.color[2] = c.b, out.color[3] = c.a;
  return out;
}

/// Everything of a material that shapes its draw except the main colour.
std::string SignatureOf(const Material& m) {
  std::string s = std::to_string(static_cast<int>(m.shader())) + "|" +
                  std::to_string(m.mainTexture() ? m.mainTexture()->id() : 0);
  // Sorted copies make the text independent of the order in which the properties are listed;
  // otherwise two equal materials could give different signatures and miss sharing a batch.
  auto floats = m.floats();
  auto colors = m.colors();
  std::sort(floats.begin(), floats.end());
  std::sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.first < b.first; });
  char buf[96];
  for (auto& [k, v] : floats) {
    // Nine significant digits are enough to tell any two different float values apart, so
    // materials with nearly equal settings do not merge.
    std::snprintf(buf, sizeof(buf), "=%.9g", static_cast<double>(v));
    s += "|" + k + buf;
  }
  for (auto& [k, c] : colors) {
    std::snprintf(buf, sizeof(buf), "=%.9g,%.9g,%.9g,%.9g", static_cast<double>(c.r), static_cast<double>(c.g),
                  static_cast<double>(c.b), static_cast<double>(c.a));
    s += "|" + k + buf;
  }
  return s;
}

// The longest of the three transformed axes, used to grow a bounding radius. A scale of (1, 3, 2)
// gives 3, so a mesh radius of 2 becomes 6. The root is taken once, after the largest square is
// known.
float MaxScale(const Matrix4& m) {
  float sx = m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2];
  float sy = m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6];
  float sz = m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10];
  return std::sqrt(std::max({sx, sy, sz}));
}

// The sign of the determinant tells whether the matrix flips handedness, and with it the triangle
// winding. A scale of (-1, 1, 1) is mirrored, while (-1, -1, 1) is not, as two flips cancel out.
bool Mirrored(const Matrix4& m) {
  Vector3 a{m.m[0], m.m[1], m.m[2]}, b{m.m[4], m.m[5], m.m[6]}, c{m.m[8], m.m[9], m.m[10]};
  return Vector3::Dot(a, Vector3::Cross(b, c)) < 0;
}

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

}  // namespace

size_t RenderSystem::BucketKeyHash::operator()(const BucketKey& k) const {
  size_t h = std::hash<const void*>()(k.mesh);
  h ^= std::hash<const void*>()(k.material) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  // Part and mirror flag are packed into one number so that they cannot collide with each other:
  // part 1 mirrored gives 3, part 2 unmirrored gives 4.
  h ^= static_cast<size_t>(k.submesh * 2 + (k.mirrored ? 1 : 0)) * 0x85ebca6bu;
  return h;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device) : device_(std::move(device)) {
  previous_ = gCurrent;
  gCurrent = this;
  shadowMaterial_ = std::make_shared<Material>(Shader::kParticle, Color::white());
  shadowMaterial_->SetName("BlobShadow");
  shadowMaterial_->SetMainTexture(Texture::SoftDisc(64, 0.25f));
  particleAlpha_ = std::make_shared<Material>(Shader::kParticle, Color::white());
  particleAlpha_->SetName("ParticleBlended");
  particleAlpha_->SetMainTexture(Texture::SoftDisc(64, 0.35f));
  particleAdditive_ = particleAlpha_->Clone();
  particleAdditive_->SetName("ParticleAdditive");
  particleAdditive_->SetFloat("_Additive", 1);
}

RenderSystem::~RenderSystem() {
  if (gCurrent == this) gCurrent = previous_;
}

RenderSystem* RenderSystem::Current() { return gCurrent; }

void RenderSystem::Prepare(SceneObject& root) {
  for (const MaterialPtr* own : {&shadowMaterial_, &particleAlpha_, &particleAdditive_})
    if (*own) device_->PrepareTexture((*own)->mainTexture() ? (*own)->mainTexture() : Texture::White());
  // White stands in for a missing main texture, so it is uploaded once here and the loop over
  // renderers can pass over materials that have none.
  device_->PrepareTexture(Texture::White());
  device_->WarmUpPipelines();
  std::vector<MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers, true);
  for (MeshRenderer* r : renderers) {
    if (const MeshPtr& mesh = r->mesh()) device_->PrepareMesh(*mesh);
    for (const MaterialPtr& m : r->resolvedMaterials())
      if (m && m->mainTexture()) device_->PrepareTexture(m->mainTexture());
  }
  std::vector<Camera*> cameras;
  root.GetComponentsInChildren(cameras, true);
  for (Camera* c : cameras)
    if (c->skyMaterial() && c->skyMaterial()->mainTexture()) device_->PrepareTexture(c->skyMaterial()->mainTexture());
}

std::unique_ptr<RenderSystem> RenderSystem::CreateGl(std::string* error) {
  auto device = CreateGlRenderDevice(error);
  if (!device) return nullptr;
  return std::make_unique<RenderSystem>(std::move(device));
}

std::unique_ptr<RenderSystem> RenderSystem::CreateNull(PixelSize screen) {
  auto rs = std::make_unique<RenderSystem>(CreateNullRenderDevice());
  rs->SetScreenSize(screen);
  return rs;
}

PixelSize RenderSystem::screenSize() {
  if (screenOverride_.width > 0 && screenOverride_.height > 0) return screenOverride_;
  return device_->ScreenSize();
}

// A fixed resolution wins over the half-size rule, and it counts only when both sides are
// positive. With neither in force the world is drawn at screen size. Under the half-size rule a
// 1080 x 1920 screen gives 540 x 960.
PixelSize RenderSystem::sceneSize() {
  if (fixedResolution_.width > 0 && fixedResolution_.height > 0) return fixedResolution_;
  PixelSize s = screenSize();
  return halfOnLarge_ ? RenderResolutionFor(s.width, s.height) : s;
}

void RenderSystem::Render() {
  stats_ = {};
  PixelSize screen = screenSize(), scene = sceneSize();
  device_->BeginFrame(screen, scene);
  // Sorts a copy, so the shared camera list keeps its own order.
  cameras_.assign(Camera::All().begin(), Camera::All().end());
  // Equal depths draw in the order the cameras were made, so frames never depend on list shuffles.
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->handleIndex() < b->handleIndex();
  });
  for (Camera* c : cameras_) RenderCamera(*c);
  stats_.cameras = static_cast<int>(cameras_.size());
  device_->EndFrame();
}

// Looks up by pointer first, then by signature text. The text is rebuilt only when the material is
// new here or its version has moved, so an unchanged material costs no formatting on later frames.
// If a red and a blue material match in all else, the first one met stands for both, and the blue
// placements still get blue through Entry::material.
const Material* RenderSystem::BatchMaterial(const Material* m) {
  auto [it, fresh] = batchOf_.try_emplace(m, m);
  if (!fresh) return it->second;
  Signature& sig = signatures_[m->id()];
  if (sig.text.empty() || sig.version != m->version()) sig = {m->version(), SignatureOf(*m)};
  it->second = batchBySignature_.try_emplace(sig.text, m).first->second;
  return it->second;
}

void RenderSystem::RenderCamera(Camera& cam) {
  // ---- the view -----------------------------------------------------------------------------------
  PixelSize size = cam.targetTexture ? PixelSize{cam.targetTexture->width(), cam.targetTexture->height()} : sceneSize();
  if (size.width <= 0 || size.height <= 0) return;
  DrawView view;
  view.target = cam.targetTexture.get();
  view.viewportX = static_cast<int>(std::lround(cam.viewportPosition.x * static_cast<float>(size.width)));
  view.viewportY = static_cast<int>(std::lround(cam.viewportPosition.y * static_cast<float>(size.height)));
  // At least one pixel each way, even for a tiny viewport, which also keeps the aspect division
  // below away from zero.
  view.viewportWidth = std::max(1, static_cast<int>(std::lround(cam.viewportSize.x * static_cast<float>(size.width))));
  view.viewportHeight = std::max(1, static_cast<int>(std::lround(cam.viewportSize.y * static_cast<float>(size.height))));
  float aspect = static_cast<float>(view.viewportWidth) / static_cast<float>(view.viewportHeight);
  view.view = cam.worldToCameraMatrix();
  view.projection = cam.projectionMatrix(aspect);
  view.cameraPosition = cam.transform()->position();
  const MaterialPtr& sky = cam.skyMaterial() ? cam.skyMaterial() : RenderSettings::skybox;
  bool drawSky = cam.clearFlags == CameraClear::kSky && sky;
  // A camera set to clear to the sky still clears its colour when there is no sky material; it
  // then shows its background colour.
  view.clearColor = cam.clearFlags == CameraClear::kSky || cam.clearFlags == CameraClear::kSolidColor;
  view.clearDepth = cam.clearFlags != CameraClear::kNothing;
  view.paintsAll = drawSky;
  view.background = cam.backgroundColor;
  if (drawSky) view.background = sky->GetColor("_HorizonColor", cam.backgroundColor);
  if (RenderSettings::fog) {
    view.fogColor = RenderSettings::fogColor;
    view.fogStart = RenderSettings::fogStartDistance;
    // Keeps the end beyond the start when the settings are equal or reversed: start 70 and end 50
    // give an end of about 70.001.
    view.fogEnd = std::max(RenderSettings::fogEndDistance, view.fogStart + 1e-3f);
  }
  const BendSettings& bend = RenderSettings::bend;
  if (bend.enabled) {
    view.bend[0] = bend.xBend * kBendScale;
    view.bend[1] = bend.yBend * kBendScale;
    view.bend[2] = bend.xBias;
    view.bend[3] = bend.yBias;
  }
  if (Light* light = Light::Main()) {
    view.lightDirection = light->directionToLight();
    view.lightColor = Scaled(light->color, light->intensity);
  }
  float amb = RenderSettings::ambientIntensity;
  view.ambientSky = Scaled(RenderSettings::ambientSkyColor, amb);
  // In flat mode both ends of the blend get the same colour, so the direction of a surface makes
  // no difference.
  view.ambientGround = RenderSettings::ambientMode == AmbientMode::kHemisphere
                           ? Scaled(RenderSettings::ambientGroundColor, amb)
                           : view.ambientSky;
  view.time = static_cast<float>(Time::time);
  device_->BeginView(view);

  // ---- what this camera sees ----------------------------------------------------------------------
  Frustum frustum = Frustum::FromMatrix(view.projection);
  objects_.clear();
  entries_.clear();
  buckets_.clear();
  bucketIndex_.clear();
  transparent_.clear();
  batchOf_.clear();
  batchBySignature_.clear();
  // Materials die and ids never come back: forget old signatures now and then.
  if (signatures_.size() > 4096) signatures_.clear();
  for (MeshRenderer* r : MeshRenderer::All()) {
    SceneObject* obj = r->gameObject();
    // The layer is cut to 0..31 to keep the shift within the 32 bits of the mask.
    if (!(cam.cullingMask & (1u << (static_cast<unsigned>(obj->layer()) & 31u)))) continue;
    const MeshPtr& mesh = r->mesh();
    if (!mesh || mesh->indices.empty()) continue;
    const Matrix4& m = obj->transform().localToWorldMatrix();
    Vector3 center = view.view.MultiplyPoint(m.MultiplyPoint(mesh->bounds().center));
    float radius = mesh->bounds().radius() * MaxScale(m);
    // The camera looks down negative z in view space, so a centre at z = -50 has depth 50.
    float depth = -center.z;
    if (bend.enabled) {
      // The bend moves the sphere by an amount that grows with distance: cull the sphere that holds
      // it at every distance it spans, not the straight one (far bent objects come into view).
      Vector2 nearOff = BendOffset(bend, depth - radius), farOff = BendOffset(bend, depth + radius);
      // Example with a vertical bend of 1, no bias, depth 100 and radius 10: the offsets are 8.1
      // at distance 90 and 12.1 at 110. The centre moves up by their middle, 10.1, and the radius
      // grows by half their difference, 2, to 12.
      Vector2 mid = (nearOff + farOff) * 0.5f, half = (farOff - nearOff) * 0.5f;
      center.x += mid.x;
      center.y += mid.y;
      radius += half.Magnitude();
    }
    // Wholly past the fog's end an object draws as plain fog colour over a sky that is fog colour
    // at the horizon: skipping it saves the most distant (and most numerous) triangles.
    bool fogged = RenderSettings::fog && depth - radius > view.fogEnd;
    if (fogged || !frustum.IntersectsSphere(center, radius)) {
      ++stats_.culledRenderers;
      continue;
    }
    ++stats_.visibleRenderers;
    // The matrix is stored once per renderer, and each of its parts refers to it by this index.
    auto objectIndex = static_cast<uint32_t>(objects_.size());
    objects_.push_back(Rows(m));
    bool mirrored = Mirrored(m);
    const auto& mats = r->resolvedMaterials();
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
      if (mesh->submeshes[static_cast<size_t>(s)].indexCount == 0 || mats.empty()) continue;
      // With fewer materials than parts, the last material serves the rest: with two materials,
      // parts 2 and 3 both use material 1.
      const Material* mat = mats[std::min(static_cast<size_t>(s), mats.size() - 1)].get();
      if (!mat) continue;
      if (mat->transparent()) {
        // Transparent parts stay out of the buckets because they must be drawn strictly far to
        // near, which grouping by material would break.
        transparent_.push_back({depth, mesh.get(), mat, s, objectIndex, mirrored});
        continue;
      }
      // The key holds the shared batch material, while the entry below keeps the part's own one
      // for its colour. Entries store a bucket's index, not its address, as buckets_ may move
      // while it grows.
      BucketKey key{mesh.get(), BatchMaterial(mat), s, mirrored};
      auto [it, fresh] = bucketIndex_.try_emplace(key, static_cast<uint32_t>(buckets_.size()));
      if (fresh) buckets_.push_back({key, 0, 0, 0, depth});
      entries_.push_back({depth, it->second, objectIndex, mat});
    }
  }

  // ---- opaque: instanced draws, near to far -------------------------------------------------------
  // Sorting the entries first keeps each bucket's instances near to far and lets a bucket's nearest
  // entry decide its place: llvmpipe then skips most hidden pixels by depth.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
  for (const Entry& e : entries_) {
    Bucket& b = buckets_[e.bucket];
    if (b.count++ == 0) b.nearest = e.depth;
  }
  order_.resize(buckets_.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return buckets_[a].nearest < buckets_[b].nearest; });
  // Running sum that gives each bucket its own stretch of the instance array. Buckets of 3 and 2
  // placements start at 0 and 3, and next ends at 5, where the transparent placements begin.
  uint32_t next = 0;
  for (uint32_t i : order_) {
    buckets_[i].first = next;
    next += buckets_[i].count;
  }
  instances_.resize(next + transparent_.size());
  for (const Entry& e : entries_) {
    Bucket& b = buckets_[e.bucket];
    // filled counts up from the bucket's start. As entries_ is in depth order, the placements land
    // near to far within the bucket.
    instances_[b.first + b.filled++] = Tinted(objects_[e.object], *e.material);
  }
  // Transparent meshes take one placement each after the opaque ones, far to near.
  std::sort(transparent_.begin(), transparent_.end(),
            [](const TransparentItem& a, const TransparentItem& b) { return a.depth > b.depth; });
  for (size_t i = 0; i < transparent_.size(); ++i)
    instances_[next + i] = Tinted(objects_[transparent_[i].object], *transparent_[i].material);
  device_->SetInstances(instances_.data(), instances_.size());
  for (uint32_t i : order_) {
    const Bucket& b = buckets_[i];
    device_->DrawMesh(*b.key.mesh, b.key.submesh, *b.key.material, b.first, b.count, b.key.mirrored);
    ++stats_.drawCalls;
    stats_.instances += b.count;
    stats_.triangles += static_cast<size_t>(b.count) * b.key.mesh->submeshes[static_cast<size_t>(b.key.submesh)].indexCount / 3;
  }

  // ---- sky where nothing was drawn ----------------------------------------------------------------
  if (drawSky) {
    device_->DrawSky(*sky);
    ++stats_.drawCalls;
  }

  // ---- shadows, transparent meshes, particles -----------------------------------------------------
  auto layerShown = [&](const Component* c) {
    return (cam.cullingMask & (1u << (static_cast<unsigned>(c->gameObject()->layer()) & 31u))) != 0;
  };
  sprites_.clear();
  for (BlobShadow* s : BlobShadow::All())
    if (layerShown(s)) s->AppendQuad(sprites_);
  if (!sprites_.empty()) {
    device_->DrawSprites(*shadowMaterial_, sprites_.data(), sprites_.size());
    ++stats_.drawCalls;
    // Each quad is four vertices.
    stats_.sprites += static_cast<int>(sprites_.size() / 4);
  }
  // Must walk the list in the order used to fill the instance array: item i finds its placement at
  // next + i.
  for (size_t i = 0; i < transparent_.size(); ++i) {
    const TransparentItem& t = transparent_[i];
    device_->DrawMesh(*t.mesh, t.submesh, *t.material, next + static_cast<uint32_t>(i), 1, t.mirrored);
    ++stats_.drawCalls;
    ++stats_.instances;
    stats_.triangles += t.mesh->submeshes[static_cast<size_t>(t.submesh)].indexCount / 3;
  }
  Vector3 right = cam.transform()->right(), up = cam.transform()->up();
  // Blended and additive particles need different materials, so each kind is gathered into its own
  // batch, blended first. sprites_ is emptied before each pass because the shadows and both
  // particle batches share it.
  for (bool additive : {false, true}) {
    sprites_.clear();
    for (ParticleSystem* p : ParticleSystem::All())
      if (p->additive == additive && layerShown(p)) p->AppendSprites(right, up, sprites_);
    if (sprites_.empty()) continue;
    device_->DrawSprites(additive ? *particleAdditive_ : *particleAlpha_, sprites_.data(), sprites_.size());
    ++stats_.drawCalls;
    stats_.sprites += static_cast<int>(sprites_.size() / 4);
  }
}

}  // namespace mz
