#pragma once
// The back-end that draws nothing: the render system still culls, groups and sorts, so tests can
// check what would be drawn, and the headless game runs its real scenes without a GL context. Of
// the interface it counts what it was asked to draw and keeps the versions of the textures it was
// given, so tests see the uploads a GL back-end would make. Of the world it counts the uploads the
// GL back-end would make (a mesh or texture at first use or a new version, a streaming buffer
// outgrown) in counters(), so tests can see when the game would make GPU objects.
#include <unordered_map>

#include "engine/render/render_device.h"

namespace mz {

class NullRenderDevice final : public RenderDevice {
 public:
  /// What the interface asked for since the device was made.
  struct UiCounts {
    int draws = 0;         // DrawUi calls
    int drawCalls = 0;     // batches with triangles, a draw each on a GL back-end
    size_t triangles = 0;  // summed over the draws
    size_t vertices = 0;
    int slotsBound = 0;        // textures the drawn batches sampled, summed
    int texturesMade = 0;      // first copies of an interface texture
    int texturesUpdated = 0;   // later versions, rows only
    size_t rowsUploaded = 0;   // rows of the first copies and the updates
    size_t spansUploaded = 0;  // separate row spans the updates sent
    int texturesReleased = 0;  // copies freed
    int unknownTextures = 0;   // slots naming a texture never uploaded (a GL back-end samples garbage)
    PixelSize lastScreen;
  };

  NullRenderDevice() { counters_.programsBuilt = 8; }  // the GL back-end builds its programs when made
  std::string name() const override { return "null"; }
  PixelSize ScreenSize() override { return {0, 0}; }
  void BeginFrame(PixelSize, PixelSize) override;
  void BeginView(const DrawView&) override {}
  void SetInstances(const InstanceData*, size_t count) override;
  void DrawMesh(const Mesh& mesh, int submesh, const Material& material, uint32_t first, uint32_t count,
                bool mirrored) override;
  void DrawSky(const Material&) override {}
  void DrawSprites(const Material& material, const SpriteVertex* vertices, size_t count) override;
  void EndFrame() override {}
  void PrepareTarget(RenderTexture& t) override;
  void PrepareMesh(const Mesh& mesh) override;
  void PrepareTexture(const TexturePtr& texture) override;
  bool ReadPixels(int, int, int, int, std::vector<uint8_t>&) override { return false; }

  void UploadUiTexture(const UiTexturePixels& t) override;
  void ReleaseUiTextures(const std::vector<uint64_t>& ids) override;
  void DrawUi(const UiVertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount,
              const UiDrawBatch* batches, size_t batchCount, PixelSize screen) override;

  const UiCounts& uiCounts() const { return ui_; }
  /// Interface textures the device holds a copy of.
  size_t uiTexturesHeld() const { return uiTextures_.size(); }
  /// The version of the copy held of texture `id`; 0 when none is.
  uint64_t uiTextureVersion(uint64_t id) const;

 private:
  static void Upload(std::unordered_map<uint64_t, uint64_t>& held, uint64_t id, uint64_t version, uint64_t& count);
  void UseTexture(const TexturePtr& t);
  void Grow(size_t& capacity, size_t wanted);

  UiCounts ui_;
  std::unordered_map<uint64_t, uint64_t> uiTextures_;  // id to the version held
  std::unordered_map<uint64_t, uint64_t> meshes_, textures_;  // of the world: id to the version held
  // The GL back-end's first sizes of its streaming buffers.
  static constexpr size_t kInitialInstances = 16384, kInitialSpriteQuads = 4096;
  size_t instanceCapacity_ = kInitialInstances, spriteCapacity_ = kInitialSpriteQuads;
};

}  // namespace mz
