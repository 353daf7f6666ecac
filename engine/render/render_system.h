#pragma once
// The rendering module of the frame. In Render() it draws every enabled camera in order of depth:
// clear, opaque world (culled against the camera's view, grouped by mesh, part and material into
// instanced draws, near to far), the sky where nothing was drawn, blob shadows, transparent meshes
// (far to near) and particles. Then the scene picture goes to the screen and the GL state is left
// clean for the interface module, which draws on top in its own Render() (add it after this one).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_device.h"

namespace mz {

class Camera;
class SceneObject;

/// What the last frame drew.
struct RenderStats {
  int cameras = 0;
  int visibleRenderers = 0;  // summed over cameras
  int culledRenderers = 0;   // outside a camera's view (or its layers)
  int drawCalls = 0;         // instanced mesh draws, the sky and sprite batches
  size_t instances = 0;
  size_t triangles = 0;
  int sprites = 0;  // particle and shadow quads
};

class RenderSystem : public EngineModule {
 public:
  explicit RenderSystem(std::unique_ptr<RenderDevice> device);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// A render system on the GL back-end; needs the current GL context (the platform's window).
  /// Null with `error` set when the context cannot serve.
  static std::unique_ptr<RenderSystem> CreateGl(std::string* error = nullptr);
  /// A render system that draws nothing (headless runs and tests of what would be drawn).
  static std::unique_ptr<RenderSystem> CreateNull(PixelSize screen = {540, 960});

  /// The render system most recently made that still exists, or null.
  static RenderSystem* Current();

  void Render() override;

  /// Draws the world at this size and stretches it to the screen; {0, 0}: the screen's own size.
  void SetResolution(PixelSize size) { fixedResolution_ = size; }
  /// Applies RenderResolutionFor to the screen size every frame (half size on large screens).
  void SetHalfResolutionOnLargeScreens(bool on) { halfOnLarge_ = on; }
  /// Overrides the screen size the device reports (a window that is not the current one).
  void SetScreenSize(PixelSize size) { screenOverride_ = size; }
  PixelSize screenSize();
  /// The size the world is drawn at this frame.
  PixelSize sceneSize();

  const RenderStats& stats() const { return stats_; }
  std::string rendererName() const { return device_->name(); }
  RenderDevice& device() { return *device_; }

  /// Uploads now the meshes and textures of every renderer under `root`, shown or hidden, and those
  /// the render system draws with itself (shadows, particles): what is prepared behind the loading
  /// bar is never made during play. What is already up to date costs a look-up. The device then
  /// draws once in each draw state it has not drawn in yet, one a frame.
  void Prepare(SceneObject& root);

  /// Makes the GL storage of a render target now (so a UI image can show it before the first draw).
  void PrepareTarget(RenderTexture& target) { device_->PrepareTarget(target); }

 private:
  struct BucketKey {
    const Mesh* mesh;
    const Material* material;
    int submesh;
    bool mirrored;
    bool operator==(const BucketKey&) const = default;
  };
  struct BucketKeyHash {
    size_t operator()(const BucketKey& k) const;
  };
  struct Bucket {
    BucketKey key;
    uint32_t count = 0;
    uint32_t first = 0;
    uint32_t filled = 0;
    float nearest = 0;
  };
  struct Entry {
    float depth;
    uint32_t bucket;
    uint32_t object;
    const Material* material;  // brings the colour of this placement
  };
  struct TransparentItem {
    float depth;
    const Mesh* mesh;
    const Material* material;
    int submesh;
    uint32_t object;
    bool mirrored;
  };

  void RenderCamera(Camera& camera);
  /// The first material seen this view that equals `m` in everything but its main colour: draws
  /// group by it, and each placement brings its own colour.
  const Material* BatchMaterial(const Material* m);

  std::unique_ptr<RenderDevice> device_;
  RenderSystem* previous_ = nullptr;
  PixelSize fixedResolution_{0, 0};
  PixelSize screenOverride_{0, 0};
  bool halfOnLarge_ = false;
  RenderStats stats_;

  // Scratch kept between frames so a steady scene allocates nothing.
  std::vector<InstanceData> objects_;
  std::vector<InstanceData> instances_;
  std::vector<Entry> entries_;
  std::vector<Bucket> buckets_;
  std::unordered_map<BucketKey, uint32_t, BucketKeyHash> bucketIndex_;
  std::vector<uint32_t> order_;
  std::vector<TransparentItem> transparent_;
  std::vector<SpriteVertex> sprites_;
  std::vector<Camera*> cameras_;
  std::unordered_map<const Material*, const Material*> batchOf_;        // this view
  std::unordered_map<std::string, const Material*> batchBySignature_;  // this view
  struct Signature {
    uint64_t version;
    std::string text;
  };
  std::unordered_map<uint64_t, Signature> signatures_;  // by material id
  MaterialPtr shadowMaterial_, particleAlpha_, particleAdditive_;
};

}  // namespace mz
