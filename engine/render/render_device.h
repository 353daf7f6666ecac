#pragma once
// The contract between the render system (what to draw: culled, grouped, sorted) and a back-end
// (how to draw it). The GL back-end draws; the null back-end only counts, for tests and for the
// headless game. Plain types only: nothing of GL shows here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_scale.h"
#include "engine/render/render_texture.h"

namespace mz {

/// Everything one camera's pass shares.
struct DrawView {
  Matrix4 view;        // world to view space (x right, y up, looking down -z as GL wants)
  Matrix4 projection;  // view to clip space
  Vector3 cameraPosition;
  RenderTexture* target = nullptr;  // null: the scene picture that goes to the screen
  int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;  // pixels of the target
  bool clearColor = false;
  bool clearDepth = true;
  // The view's colour is wholly drawn over (the sky dome fills what the world leaves), so its old
  // contents never show and need no clearing.
  bool paintsAll = false;
  Color background = Color::black();
  // Fog: none nearer than fogStart, all fog colour from fogEnd on; off gives an unreachable start.
  Color fogColor;
  float fogStart = 1e9f, fogEnd = 2e9f;
  // Bend: xBend, yBend (already times kBendScale), xBias, yBias; zero bends when off.
  float bend[4] = {0, 0, 0, 0};
  Vector3 lightDirection{0, 1, 0};  // towards the light, world space
  Color lightColor = Color::black();
  Color ambientSky = Color::white(), ambientGround = Color::white();
  float time = 0;  // seconds, for moving textures and waves
};

/// One object's placement: the top three rows of its local-to-world matrix, and the main colour of
/// its material. The colour travels per placement so that materials differing only in colour (the
/// blocks of a city, the liveries of trains) share one instanced draw.
struct InstanceData {
  float rows[12];
  float color[4];
};

/// A corner of a camera-facing sprite or a shadow quad, already in world space.
struct SpriteVertex {
  Vector3 position;
  Vector2 uv;
  uint32_t color;
};

// ---- The interface's draw ---------------------------------------------------------------------
// The 2D interface draws after EndFrame, over the finished frame, in window pixels and without
// depth. Everything that varies inside a page travels per vertex (colour, texture slot, sampling
// mode, clip rect), so a whole page is one upload of vertices and indices and one draw per batch;
// a batch ends only when a ninth texture is needed. Its textures are the caller's pixels: the device
// keeps a copy of each, made on first sight and brought up to date when the version moves.

/// How the fragment uses the texel: as colour, or its first channel as coverage (glyphs).
enum class UiTexMode : uint8_t { kColor = 0, kCoverage = 1 };

/// A corner of the interface's triangles.
struct UiVertex {
  float x, y;     // window pixels, origin bottom-left
  float u, v;     // texture coordinates, v = 0 at the first row uploaded
  uint32_t rgba;  // straight alpha, R in the lowest byte
  float clip[4];  // x0, y0, x1, y1 in window pixels; fragments outside are dropped
  uint8_t slot;   // which of the batch's textures it samples
  uint8_t mode;   // UiTexMode
  uint8_t pad[2];
};

enum class UiPixelFormat : uint8_t { kRgba8, kAlpha8 };

/// Rows [y0, y1) of an interface texture.
struct UiRowSpan {
  int y0 = 0, y1 = 0;
};

/// The caller's pixels of an interface texture, named by an id it never reuses.
struct UiTexturePixels {
  uint64_t id = 0;
  uint64_t version = 0;  // moves whenever the pixels change
  int width = 0, height = 0;
  UiPixelFormat format = UiPixelFormat::kRgba8;
  bool smooth = true;              // bilinear when drawn scaled; false: nearest texels
  const uint8_t* pixels = nullptr;  // width x height texels, tightly packed, rows from v = 0 on
  int changedY0 = 0, changedY1 = 0;  // rows [y0, y1) changed since the version the device holds
  // The changed rows as separate spans inside [changedY0, changedY1), top first, apart from one
  // another; none: the whole of [changedY0, changedY1). Glyphs added to a page land on shelves far
  // apart, and the rows between them need not go up again.
  const UiRowSpan* changedSpans = nullptr;
  size_t changedSpanCount = 0;
};

/// A texture a batch samples: an interface texture by its id, or one the device made itself and
/// names natively (a render target's colour, RenderTexture::nativeTexture()). Zero for both: none.
struct UiTextureSlot {
  uint64_t texture = 0;
  uint32_t native = 0;
};

/// Triangles [indexStart, indexStart + indexCount) of the indices, sampling up to kSlots textures.
struct UiDrawBatch {
  static constexpr int kSlots = 8;
  uint32_t indexStart = 0, indexCount = 0;
  int textureCount = 0;
  UiTextureSlot textures[kSlots];
};

/// GPU work a back-end has done since it was made: what a frame of play should never add to, since
/// everything is made behind the loading bar. The null back-end counts what GL would upload.
struct DeviceCounters {
  uint64_t programsBuilt = 0;   // shader programs compiled and linked
  uint64_t meshUploads = 0;     // meshes sent (first use, or a new version)
  uint64_t textureUploads = 0;  // textures sent (first use, or a new version)
  uint64_t bufferGrowths = 0;   // streaming buffers (placements, sprites) made larger
  uint64_t targetsMade = 0;     // render targets and the scene picture given new storage
  // Draw states (program, blending, depth test, kind of sampling) drawn with for the first time: a
  // software rasteriser compiles code for each (GL back-end only).
  uint64_t pipelinesFirstUsed = 0;
  // The interface's textures made or brought up to date (new glyphs in an atlas, a changed picture):
  // told apart, as the interface may add glyphs in play; not part of Total.
  uint64_t uiTextureUploads = 0;
  uint64_t Total() const {
    return programsBuilt + meshUploads + textureUploads + bufferGrowths + targetsMade + pipelinesFirstUsed;
  }
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  const DeviceCounters& counters() const { return counters_; }
  /// The GL renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)"), or what the back-end is.
  virtual std::string name() const = 0;
  /// Pixels of the window's drawable area; zero when there is no window.
  virtual PixelSize ScreenSize() = 0;

  /// Starts a frame: `scene` is the size the world is drawn at, `screen` the size it is shown at.
  virtual void BeginFrame(PixelSize screen, PixelSize scene) = 0;
  /// Binds the view's target, viewport and shared values and clears what the view asks.
  virtual void BeginView(const DrawView& view) = 0;
  /// The placements the following DrawMesh calls pick from (valid until the next SetInstances).
  virtual void SetInstances(const InstanceData* data, size_t count) = 0;
  /// Draws part `submesh` of `mesh` once for each of `count` placements from `first` on, with every
  /// property of `material` but its colour, which each placement brings. A mirrored placement
  /// (negative determinant) has its winding turned round.
  virtual void DrawMesh(const Mesh& mesh, int submesh, const Material& material, uint32_t first, uint32_t count,
                        bool mirrored) = 0;
  /// Fills every pixel the world left empty with the sky.
  virtual void DrawSky(const Material& sky) = 0;
  /// Quads of four corners each (sprites and shadows), blended by the material.
  virtual void DrawSprites(const Material& material, const SpriteVertex* vertices, size_t count) = 0;
  /// Shows the scene picture on the screen and leaves the state clean for the interface drawn on
  /// top: default framebuffer, full viewport, no depth test, no blending, no culling.
  virtual void EndFrame() = 0;

  /// Makes (or remakes after a resize) the storage of a render target.
  virtual void PrepareTarget(RenderTexture& target) = 0;
  /// Uploads a mesh or a texture now, as its first draw would (nothing when it is up to date): what
  /// is made behind the loading bar costs no frame of play.
  virtual void PrepareMesh(const Mesh& mesh) = 0;
  virtual void PrepareTexture(const TexturePtr& texture) = 0;
  /// Asks for every draw state the world can use to be drawn with once, one a frame from the next
  /// frame on, with nothing to show (a software rasteriser compiles its code then, not in play).
  virtual void WarmUpPipelines() {}
  /// RGBA8 pixels of the window's frame drawn so far, bottom row first; false when there are none.
  virtual bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) = 0;

  // ---- the interface (see above) --------------------------------------------------------------
  /// Brings the device's copy of an interface texture up to `t.version`: the whole picture the first
  /// time the id is seen, the changed spans (or rows [changedY0, changedY1)) when an older version is held, nothing when
  /// this one is. Filtering and size are fixed when the copy is first made.
  virtual void UploadUiTexture(const UiTexturePixels& t) = 0;
  /// Frees the copies of interface textures their owner destroyed; ids it never saw are ignored.
  virtual void ReleaseUiTextures(const std::vector<uint64_t>& ids) = 0;
  /// Draws interface triangles over the frame EndFrame left in the window (`screen` pixels), a
  /// draw per batch with its textures (each uploaded before), blended over what is there: colour by
  /// its alpha, and alpha as coverage (src alpha, one minus src alpha; one, one minus src alpha).
  /// No depth, no culling, no scissor. The state is left as EndFrame leaves it.
  virtual void DrawUi(const UiVertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount,
                      const UiDrawBatch* batches, size_t batchCount, PixelSize screen) = 0;

 protected:
  DeviceCounters counters_;
};

/// How the GL back-end learns the size of the window its context draws into (a GL context cannot
/// tell): the platform's window sets it when it makes its context current and clears it when it
/// closes. Without it the screen reads as zero.
void SetGlDrawableSize(std::function<PixelSize()> drawableSize);

/// The back-end for a current OpenGL 3.3 core context whose functions are loaded (glad), as the
/// platform's window leaves it; null without one.
std::unique_ptr<RenderDevice> CreateGlRenderDevice(std::string* error = nullptr);
/// A back-end that draws nothing (tests of what is drawn, the headless game); see
/// null_render_device.h for what it counts.
std::unique_ptr<RenderDevice> CreateNullRenderDevice();

}  // namespace mz
