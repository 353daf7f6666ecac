/*
 * Stands in for a drawing back-end by comparing ids and versions and bumping counters; the
 * contents of vertices, indices and placements are never read. World meshes and textures pass
 * through Upload, which remembers the last version seen of each id, while streaming buffers exist
 * only as capacities that Grow raises. Interface textures have a map of their own, since their
 * rows and spans are tallied too. World entries leave their maps in BeginFrame, interface entries
 * only through ReleaseUiTextures.
 */
#include "engine/render/null_render_device.h"

#include <algorithm>

namespace mz {

void NullRenderDevice::BeginFrame(PixelSize, PixelSize) {
  // Nothing holds GPU copies, but the lists of dead resources must not grow for ever.
  for (uint64_t id : Mesh::TakeReleasedIds()) meshes_.erase(id);
  for (uint64_t id : Texture::TakeReleasedIds()) textures_.erase(id);
  // The result is dropped because no map here tracks targets: PrepareTarget keeps the built
  // version on the target itself.
  RenderTexture::TakeReleased();
}

void NullRenderDevice::SetInstances(const InstanceData*, size_t count) { Grow(instanceCapacity_, std::max<size_t>(count, 1)); }

void NullRenderDevice::DrawMesh(const Mesh& mesh, int submesh, const Material& material, uint32_t, uint32_t count,
                                bool) {
  // These checks come before any counting, so a draw with nothing to show adds no upload.
  if (count == 0 || submesh < 0 || submesh >= mesh.subMeshCount()) return;
  if (mesh.submeshes[static_cast<size_t>(submesh)].indexCount == 0) return;
  UseTexture(material.mainTexture() ? material.mainTexture() : Texture::White());
  Upload(meshes_, mesh.id(), mesh.version(), counters_.meshUploads);
}

void NullRenderDevice::DrawSprites(const Material& material, const SpriteVertex*, size_t count) {
  // Whole quads only: 7 corners make 1 quad, and fewer than 4 return before the texture is
  // counted.
  const size_t quads = count / 4;
  if (quads == 0) return;
  UseTexture(material.mainTexture() ? material.mainTexture() : Texture::White());
  Grow(spriteCapacity_, quads);
}

void NullRenderDevice::PrepareTarget(RenderTexture& t) {
  if (t.builtVersion != t.version()) ++counters_.targetsMade;
  t.builtVersion = t.version();
}

void NullRenderDevice::PrepareMesh(const Mesh& mesh) {
  // An empty mesh is not recorded, so its first upload counts once it has geometry.
  if (mesh.vertices.empty() || mesh.indices.empty()) return;
  Upload(meshes_, mesh.id(), mesh.version(), counters_.meshUploads);
}

void NullRenderDevice::PrepareTexture(const TexturePtr& texture) {
  if (texture) UseTexture(texture);
}

void NullRenderDevice::Upload(std::unordered_map<uint64_t, uint64_t>& held, uint64_t id, uint64_t version,
                              uint64_t& count) {
  // An entry already held is left as it was, so any differing version counts, not just a higher
  // one: versions 1, 1, 2 of one id make two uploads.
  auto [it, fresh] = held.try_emplace(id, version);
  if (!fresh && it->second == version) return;
  it->second = version;
  ++count;
}

void NullRenderDevice::UseTexture(const TexturePtr& t) { Upload(textures_, t->id(), t->version(), counters_.textureUploads); }

// Doubling, as the GL back-end's streaming buffers grow.
void NullRenderDevice::Grow(size_t& capacity, size_t wanted) {
  if (wanted <= capacity) return;
  // From 4096, a need of 5000 gives 8192 and a need of 10000 gives 10000; either is one growth.
  capacity = std::max(wanted, capacity * 2);
  ++counters_.bufferGrowths;
}

void NullRenderDevice::UploadUiTexture(const UiTexturePixels& t) {
  // The 0 is only a placeholder; `fresh` decides, so a new texture at version 0 still counts as a
  // first copy.
  auto [it, fresh] = uiTextures_.try_emplace(t.id, 0);
  if (!fresh && it->second == t.version) return;
  ++counters_.uiTextureUploads;
  if (fresh) {
    ++ui_.texturesMade;
    ui_.rowsUploaded += static_cast<size_t>(t.height);
  } else if (t.changedY1 > t.changedY0) {
    ++ui_.texturesUpdated;
    // Spans replace the enclosing range: rows [2, 5) and [40, 42) add 5, not 40.
    if (!t.changedSpanCount) ui_.rowsUploaded += static_cast<size_t>(t.changedY1 - t.changedY0);
    for (size_t i = 0; i < t.changedSpanCount; ++i)
      ui_.rowsUploaded += static_cast<size_t>(t.changedSpans[i].y1 - t.changedSpans[i].y0);
    ui_.spansUploaded += std::max<size_t>(1, t.changedSpanCount);
  }
  it->second = t.version;
}

void NullRenderDevice::ReleaseUiTextures(const std::vector<uint64_t>& ids) {
  // erase returns 0 or 1, so unknown or repeated ids add nothing.
  for (uint64_t id : ids) ui_.texturesReleased += static_cast<int>(uiTextures_.erase(id));
}

void NullRenderDevice::DrawUi(const UiVertex*, size_t vertexCount, const uint32_t*, size_t indexCount,
                              const UiDrawBatch* batches, size_t batchCount, PixelSize screen) {
  ++ui_.draws;
  ui_.vertices += vertexCount;
  ui_.triangles += indexCount / 3;
  ui_.lastScreen = screen;
  for (size_t i = 0; i < batchCount; ++i) {
    const UiDrawBatch& b = batches[i];
    if (!b.indexCount) continue;
    ++ui_.drawCalls;
    ui_.slotsBound += b.textureCount;
    // A slot with only a native texture has id 0 and is not looked up.
    for (int s = 0; s < b.textureCount; ++s)
      if (b.textures[s].texture && !uiTextures_.count(b.textures[s].texture)) ++ui_.unknownTextures;
  }
}

uint64_t NullRenderDevice::uiTextureVersion(uint64_t id) const {
  auto it = uiTextures_.find(id);
  return it == uiTextures_.end() ? 0 : it->second;
}

std::unique_ptr<RenderDevice> CreateNullRenderDevice() { return std::make_unique<NullRenderDevice>(); }

}  // namespace mz
