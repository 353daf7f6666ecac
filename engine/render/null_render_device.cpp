// The back-end that draws nothing: the render system still culls, groups and sorts, so tests can
// check what would be drawn, and the headless game runs its real scenes without a GL context.
#include "engine/render/render_device.h"

namespace mz {
namespace {

class NullRenderDevice final : public RenderDevice {
 public:
  std::string name() const override { return "null"; }
  PixelSize ScreenSize() override { return {0, 0}; }
  void BeginFrame(PixelSize, PixelSize) override {
    // Nothing holds GPU copies, but the lists of dead resources must not grow for ever.
    Mesh::TakeReleasedIds();
    Texture::TakeReleasedIds();
    RenderTexture::TakeReleased();
  }
  void BeginView(const DrawView&) override {}
  void SetInstances(const InstanceData*, size_t) override {}
  void DrawMesh(const Mesh&, int, const Material&, uint32_t, uint32_t, bool) override {}
  void DrawSky(const Material&) override {}
  void DrawSprites(const Material&, const SpriteVertex*, size_t) override {}
  void EndFrame() override {}
  void PrepareTarget(RenderTexture& t) override { t.builtVersion = t.version(); }
  bool ReadPixels(int, int, int, int, std::vector<uint8_t>&) override { return false; }
};

}  // namespace

std::unique_ptr<RenderDevice> CreateNullRenderDevice() { return std::make_unique<NullRenderDevice>(); }

}  // namespace mz
