// The OpenGL 3.3 core back-end (GLES 3.0 subset). Meshes, textures and targets are uploaded on first
// use and again when their version moves; placements stream through one instance buffer per view.
// The interface's triangles come last, through one vertex and one index buffer per frame.
#include <glad/gl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/render/internal/gl_shaders.h"
#include "engine/render/render_device.h"

namespace mz {
namespace {

// Material properties each shader reads, with the value a material without them gets. Uniforms keep
// their value between draws, so every listed property is written for every material.
struct MaterialUniform {
  const char* name;
  bool color;
  float fallback[4];
};
// The world shaders take the main colour per placement (see InstanceData), not as a uniform.
constexpr MaterialUniform kWorldProps[] = {{"_Emission", true, {0, 0, 0, 0}}};
constexpr MaterialUniform kWaterProps[] = {{"_Emission", true, {0, 0, 0, 0}},
                                           {"_WaveHeight", false, {0.25f}},
                                           {"_WaveSpeed", false, {1.5f}},
                                           {"_WaveLength", false, {6}}};
constexpr MaterialUniform kSkyProps[] = {{"_TopColor", true, {0.35f, 0.62f, 0.95f, 1}},
                                         {"_HorizonColor", true, {0.8f, 0.9f, 1, 1}},
                                         {"_BottomColor", true, {0.8f, 0.9f, 1, 1}},
                                         {"_SunColor", true, {1, 0.95f, 0.8f, 1}},
                                         {"_CloudColor", true, {1, 1, 1, 0}},
                                         {"_SunSize", false, {0.04f}},
                                         {"_Rotation", false, {0}}};
constexpr MaterialUniform kSpriteProps[] = {{"_Color", true, {1, 1, 1, 1}}};

enum ProgramId {
  kLitProg, kLitTexProg, kUnlitProg, kUnlitTexProg, kWaterProg, kSkyProg, kSkySunProg, kSpriteProg, kUiProg,
  kProgramCount
};

struct Program {
  GLuint id = 0;
  GLint view = -1, proj = -1, bend = -1, uvTransform = -1, lightDir = -1, lightColor = -1, ambientSky = -1,
        ambientGround = -1, time = -1, fog = -1, fogColor = -1, mainTex = -1;
  const MaterialUniform* props = nullptr;
  size_t propCount = 0;
  GLint propLoc[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  uint64_t viewSerial = 0;  // the view whose shared values it holds
  uint64_t materialId = 0, materialVersion = 0;
  float uvTime = -1;
};

struct MeshGpu {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
};

struct TextureGpu {
  GLuint id = 0;
  uint64_t version = 0;
  int sampling = 0;  // SamplingOf
};

// The kinds of sampling a texture is drawn with: a software rasteriser compiles code per kind.
int SamplingOf(const Texture& t) { return (t.smooth ? 1 : 0) | (t.repeat ? 2 : 0); }
constexpr int kSamplings = 4;

struct UiTextureGpu {
  GLuint id = 0;
  uint64_t version = 0;
  int kind = 0;  // UiSamplingKind: the order a batch's textures take the units in
};

// A software rasteriser compiles the interface's fragment code once for every combination of
// what its eight units hold (texel format, filtering, whether the sides are powers of two), and a
// compile takes tens of milliseconds. Batches fill their slots in the order their textures come,
// so a page shown for the first time, or relabelled, would meet new orders and stall its frame.
// The units are instead taken in this order of kinds, the empty ones by a texture of the last
// kind (what most sprites and pictures are), so the combination depends only on how many
// textures of each kind a batch holds.
enum UiSamplingKind : int {
  kUiAlphaPot,      // glyph pages
  kUiAlphaOther,
  kUiRgbaPot,
  kUiRgbaNearest,
  kUiNative,        // render targets the device made
  kUiRgbaOther,     // sprites and pictures of any size; also the filler of empty units
};

UiSamplingKind SamplingKindOf(const UiTexturePixels& t) {
  const auto pot = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
  const bool sidesPot = pot(t.width) && pot(t.height);
  if (t.format == UiPixelFormat::kAlpha8) return sidesPot ? kUiAlphaPot : kUiAlphaOther;
  if (!t.smooth) return kUiRgbaNearest;
  return sidesPot ? kUiRgbaPot : kUiRgbaOther;
}

// Never destroyed: windows held by statics may close after it would be.
std::function<PixelSize()>& DrawableSize() {
  static auto* query = new std::function<PixelSize()>();
  return *query;
}

GLuint Compile(GLenum type, const std::string& src, std::string* log) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof(buf), nullptr, buf);
    if (log) *log += buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

class GlRenderDevice final : public RenderDevice {
 public:
  bool Init(std::string* error);
  ~GlRenderDevice() override;

  std::string name() const override {
    const GLubyte* s = glGetString(GL_RENDERER);
    return s ? reinterpret_cast<const char*>(s) : "unknown GL";
  }
  PixelSize ScreenSize() override {
    const auto& query = DrawableSize();
    return query ? query() : PixelSize{0, 0};
  }
  void BeginFrame(PixelSize screen, PixelSize scene) override;
  void BeginView(const DrawView& view) override;
  void SetInstances(const InstanceData* data, size_t count) override;
  void DrawMesh(const Mesh& mesh, int submesh, const Material& material, uint32_t first, uint32_t count,
                bool mirrored) override;
  void DrawSky(const Material& sky) override;
  void DrawSprites(const Material& material, const SpriteVertex* vertices, size_t count) override;
  void EndFrame() override;
  void PrepareTarget(RenderTexture& target) override;
  bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;
  void UploadUiTexture(const UiTexturePixels& t) override;
  void ReleaseUiTextures(const std::vector<uint64_t>& ids) override;
  void DrawUi(const UiVertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount,
              const UiDrawBatch* batches, size_t batchCount, PixelSize screen) override;
  void PrepareMesh(const Mesh& mesh) override;
  void PrepareTexture(const TexturePtr& texture) override;
  void WarmUpPipelines() override { warmRequested_ = true; }

 private:
  // First sizes of the streaming buffers, above what the busiest scene of the game asks, so they
  // never grow while it runs: 1 MiB of placements, 384 KiB of sprite corners.
  static constexpr size_t kInitialInstances = 16384, kInitialSpriteQuads = 4096;
  void ReserveStreams();
  bool Link(ProgramId id, const char* vs, const char* fs, const char* defines, const MaterialUniform* props,
            size_t n, std::string* error);
  Program& Use(ProgramId id);
  void BuildSkyDome();
  bool BuildUi(std::string* log);
  void ApplyMaterial(Program& p, const Material& m);
  GLuint TextureFor(const TexturePtr& t);
  MeshGpu& MeshFor(const Mesh& mesh);
  void ReleaseDead();
  void SetCull(bool on, bool mirrored);
  void SetBlend(int mode);  // 0 off, 1 alpha, 2 additive
  void SetDepthWrite(bool on);
  void CountSubmitted(size_t triangles);
  void ClearFrameIfPending(bool colorNeeded);
  void UseDepthHalf(bool scenePicture);

  Program programs_[kProgramCount];
  ProgramId current_ = kProgramCount;
  std::unordered_map<uint64_t, MeshGpu> meshes_;
  std::unordered_map<uint64_t, TextureGpu> textures_;
  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint spriteVao_ = 0, spriteVbo_ = 0, spriteIbo_ = 0;
  size_t spriteQuadCapacity_ = 0, spriteVboCapacity_ = 0;
  GLuint skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
  static constexpr int kAround = 96;  // columns of the sky dome
  GLsizei skyIndexCount_ = 0, skyColumnIndices_ = 0;
  // The interface: its buffers (grown, orphaned every frame), its uniform, its textures by id.
  GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  size_t uiVboSize_ = 0, uiIboSize_ = 0;
  GLint uiScreen_ = -1, uiSlotUnit_ = -1;
  GLuint uiFiller_ = 0;  // bound to the units a batch leaves empty: 3x3 clear texels, smooth
  std::unordered_map<uint64_t, UiTextureGpu> uiTextures_;
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  PixelSize sceneFboSize_{0, 0};
  PixelSize screen_{0, 0}, scene_{0, 0};
  DrawView view_;
  uint64_t viewSerial_ = 0;
  float fogVec_[4] = {0, 0, 0, 0};
  bool es_ = false;
  bool frameClearPending_ = false;
  size_t flushEvery_ = 0;  // triangles between flushes on a software rasteriser; 0: no early flushes
  size_t unflushed_ = 0;
  // The scene picture's depth without a clear every frame (on a software rasteriser, where a clear
  // is a fill of the whole buffer): frames take turns with the two halves of the depth range,
  // [0, 0.5] nearest first and [1, 0.5] nearest last, so whatever the frame before left lies at or
  // beyond the far plane of this one. That holds while every pixel was written in the half being
  // left: by a clear to 0.5, or by the sky, which writes 0.5 wherever the world left a pixel empty.
  // It also needs the window's depth kept over a swap, which EGL leaves undefined: llvmpipe and
  // softpipe keep it (they cannot discard a buffer), tiled GPUs do not (and clear for nothing).
  bool depthHalves_ = false;     // the scheme is in use
  int depthHalf_ = 0;            // 0: [0, 0.5] and LEQUAL; 1: [1, 0.5] and GEQUAL
  bool depthWholeHalf_ = false;  // every pixel of the scene picture holds a depth of this half
  bool skyFillsDepth_ = false;   // this view covers the scene picture: its sky completes the half
  // Cached fixed-function state, so a frame of a few hundred draws sets each only when it changes.
  int blend_ = -1, cull_ = -1, depthWrite_ = -1, front_ = -1;

  // Draw states seen: program, blending, depth writes, depth half and kind of sampling in one key.
  static uint32_t PipelineKey(ProgramId p, int blend, bool depthWrite, int depthHalf, int sampling) {
    return static_cast<uint32_t>(p) | static_cast<uint32_t>(blend) << 4 | (depthWrite ? 1u : 0u) << 6 |
           static_cast<uint32_t>(depthHalf) << 7 | static_cast<uint32_t>(sampling) << 8;
  }
  void NotePipeline(ProgramId p, int sampling);
  int SamplingBound(const Material& m);
  void WarmUpSome(int budget);
  std::unordered_map<uint32_t, bool> pipelinesSeen_;
  GLuint samplingTexture_[kSamplings] = {0, 0, 0, 0};  // a texture of each kind of sampling uploaded so far
  GLuint warmVao_ = 0, warmVbo_ = 0, warmIbo_ = 0;
  bool warmRequested_ = false;
};

bool GlRenderDevice::Init(std::string* error) {
  if (!glCreateShader) {
    if (error) *error = "GL functions are not loaded (no current context?)";
    return false;
  }
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  es_ = version && std::strstr(version, "OpenGL ES") != nullptr;
  std::string log;
  bool ok = Link(kLitProg, gl::kWorldVertex, gl::kWorldFragment, "", kWorldProps, 1, &log) &&
            Link(kLitTexProg, gl::kWorldVertex, gl::kWorldFragment, "#define TEXTURED\n", kWorldProps, 1, &log) &&
            Link(kUnlitProg, gl::kWorldVertex, gl::kWorldFragment, "#define UNLIT\n", kWorldProps, 1, &log) &&
            Link(kUnlitTexProg, gl::kWorldVertex, gl::kWorldFragment, "#define UNLIT\n#define TEXTURED\n", kWorldProps, 1,
                 &log) &&
            Link(kWaterProg, gl::kWorldVertex, gl::kWorldFragment, "#define WATER\n#define TEXTURED\n", kWaterProps, 4,
                 &log) &&
            Link(kSkyProg, gl::kSkyVertex, gl::kSkyFragment, "", kSkyProps, 7, &log) &&
            Link(kSkySunProg, gl::kSkyVertex, gl::kSkyFragment, "#define SUN_DISC\n", kSkyProps, 7, &log) &&
            Link(kSpriteProg, gl::kSpriteVertex, gl::kSpriteFragment, "", kSpriteProps, 1, &log) && BuildUi(&log);
  if (!ok) {
    if (error) *error = "shader build failed: " + log;
    return false;
  }
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"))) {
    flushEvery_ = 3000;
    depthHalves_ = true;
  }
  glGenBuffers(1, &instanceVbo_);
  BuildSkyDome();
  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteVbo_);
  glGenBuffers(1, &spriteIbo_);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
  glBindVertexArray(0);
  ReserveStreams();
  return true;
}

GlRenderDevice::~GlRenderDevice() {
  if (!glDeleteBuffers) return;
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [id, t] : uiTextures_) glDeleteTextures(1, &t.id);
  if (uiFiller_) glDeleteTextures(1, &uiFiller_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteBuffers(1, &uiIbo_);
  for (auto& p : programs_)
    if (p.id) glDeleteProgram(p.id);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteBuffers(1, &spriteVbo_);
  glDeleteBuffers(1, &spriteIbo_);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteVertexArrays(1, &skyVao_);
  if (warmVao_) glDeleteVertexArrays(1, &warmVao_);
  if (warmVbo_) glDeleteBuffers(1, &warmVbo_);
  if (warmIbo_) glDeleteBuffers(1, &warmIbo_);
  glDeleteBuffers(1, &skyVbo_);
  glDeleteBuffers(1, &skyIbo_);
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
}

bool GlRenderDevice::Link(ProgramId id, const char* vs, const char* fs, const char* defines,
                          const MaterialUniform* props, size_t n, std::string* log) {
  std::string head = std::string(gl::ShaderHeader(es_)) + defines;
  GLuint v = Compile(GL_VERTEX_SHADER, head + vs, log);
  GLuint f = Compile(GL_FRAGMENT_SHADER, head + fs, log);
  if (!v || !f) return false;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetProgramInfoLog(p, sizeof(buf), nullptr, buf);
    if (log) *log += buf;
    glDeleteProgram(p);
    return false;
  }
  Program& pr = programs_[id];
  pr.id = p;
  ++counters_.programsBuilt;
  auto loc = [&](const char* name) { return glGetUniformLocation(p, name); };
  pr.view = loc("u_View");
  pr.proj = loc("u_Proj");
  pr.bend = loc("u_Bend");
  pr.uvTransform = loc("u_UVTransform");
  pr.lightDir = loc("u_LightDir");
  pr.lightColor = loc("u_LightColor");
  pr.ambientSky = loc("u_AmbientSky");
  pr.ambientGround = loc("u_AmbientGround");
  pr.time = loc("u_Time");
  pr.fog = loc("u_Fog");
  pr.fogColor = loc("u_FogColor");
  pr.mainTex = loc("_MainTex");
  pr.props = props;
  pr.propCount = std::min<size_t>(n, 8);
  for (size_t i = 0; i < pr.propCount; ++i) pr.propLoc[i] = loc(props[i].name);
  glUseProgram(p);
  if (pr.mainTex >= 0) glUniform1i(pr.mainTex, 0);
  glUseProgram(0);
  return true;
}

void GlRenderDevice::BuildSkyDome() {
  // Rings close together round the horizon and through the cloud band, where the sky changes most.
  const float ringsDeg[] = {-90, -25, -10, -5, -2, 0, 1.5f, 3, 4.5f, 6, 8, 10, 12, 14, 17, 20, 23, 27, 32, 38, 46, 58, 74, 90};
  std::vector<float> v;
  std::vector<uint32_t> idx;
  const int rings = static_cast<int>(sizeof(ringsDeg) / sizeof(ringsDeg[0]));
  for (int r = 0; r < rings; ++r) {
    float lat = ringsDeg[r] * mathf::kDeg2Rad;
    for (int i = 0; i <= kAround; ++i) {
      // The seam's last column repeats the first one's corners exactly (only its u differs), so the
      // dome has no crack there: nothing is cleared beneath it.
      float u = static_cast<float>(i) / kAround, lon = static_cast<float>(i % kAround) / kAround * 2 * mathf::kPi;
      // Azimuth 0 looks along +z, growing towards +x, as the cloud map is laid out.
      v.insert(v.end(), {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon), u, 0});
    }
  }
  // Column by column (pole to pole), so a view draws only the columns it can see.
  for (int i = 0; i < kAround; ++i)
    for (int r = 0; r + 1 < rings; ++r) {
      uint32_t a = static_cast<uint32_t>(r * (kAround + 1) + i), b = a + 1, c = a + kAround + 1, d = c + 1;
      idx.insert(idx.end(), {a, b, d, a, d, c});
    }
  skyIndexCount_ = static_cast<GLsizei>(idx.size());
  skyColumnIndices_ = skyIndexCount_ / kAround;
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glGenBuffers(1, &skyIbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void GlRenderDevice::ReleaseDead() {
  for (uint64_t id : Mesh::TakeReleasedIds())
    if (auto it = meshes_.find(id); it != meshes_.end()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      meshes_.erase(it);
    }
  for (uint64_t id : Texture::TakeReleasedIds())
    if (auto it = textures_.find(id); it != textures_.end()) {
      glDeleteTextures(1, &it->second.id);
      textures_.erase(it);
    }
  for (const auto& r : RenderTexture::TakeReleased()) {
    if (r.texture) glDeleteTextures(1, &r.texture);
    if (r.framebuffer) glDeleteFramebuffers(1, &r.framebuffer);
    if (r.depth) glDeleteRenderbuffers(1, &r.depth);
  }
}

void GlRenderDevice::BeginFrame(PixelSize screen, PixelSize scene) {
  ReleaseDead();
  blend_ = cull_ = depthWrite_ = front_ = -1;  // someone else (the interface) drew since our last frame
  current_ = kProgramCount;
  bool scaled = scene.width > 0 && scene.height > 0 && !(scene == screen);
  // Depth only, no stencil: llvmpipe's packed depth-stencil path costs a good share of a frame.
  if (scaled && !(sceneFboSize_ == scene)) {
    if (!sceneFbo_) glGenFramebuffers(1, &sceneFbo_);
    if (!sceneColor_) glGenRenderbuffers(1, &sceneColor_);
    if (!sceneDepth_) glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, scene.width, scene.height);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, scene.width, scene.height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    sceneFboSize_ = scene;
    ++counters_.targetsMade;
  }
  // New buffers (a new window size or render resolution, which is when the scene buffer above is
  // made anew) hold no depth known to be of either half.
  if (!(screen == screen_) || !(scene == scene_)) depthWholeHalf_ = false;
  screen_ = screen;
  scene_ = scene;
  glBindFramebuffer(GL_FRAMEBUFFER, scaled ? sceneFbo_ : 0);
  glViewport(0, 0, std::max(1, scene.width), std::max(1, scene.height));
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  UseDepthHalf(true);
  // A frame with no camera shows black, not last frame's leftovers. The clear waits for the first
  // view: one that covers the whole scene takes it over, and one that paints every pixel needs no
  // colour clear at all, which spares llvmpipe a fill of the whole picture.
  frameClearPending_ = true;
  if (warmRequested_) WarmUpSome(1);
  unflushed_ = 0;
}

void GlRenderDevice::ClearFrameIfPending(bool colorNeeded) {
  if (!frameClearPending_) return;
  frameClearPending_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, scene_ == screen_ ? 0 : sceneFbo_);
  glViewport(0, 0, std::max(1, scene_.width), std::max(1, scene_.height));
  glDepthMask(GL_TRUE);
  depthWrite_ = 1;
  glClearColor(0, 0, 0, 1);
  UseDepthHalf(true);
  glClear(colorNeeded ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
  depthWholeHalf_ = true;
}

void GlRenderDevice::UseDepthHalf(bool scenePicture) {
  const bool halves = depthHalves_ && scenePicture;
  if (depthHalves_) {  // render textures and the interface keep the whole range
    glDepthRange(halves && depthHalf_ ? 1 : 0, halves ? 0.5 : 1);
    glClearDepth(halves ? 0.5 : 1);
  }
  glDepthFunc(halves && depthHalf_ ? GL_GEQUAL : GL_LEQUAL);
}

void GlRenderDevice::BeginView(const DrawView& v) {
  view_ = v;
  ++viewSerial_;
  GLuint fbo = 0;
  int tw = scene_.width, th = scene_.height;
  if (v.target) {
    PrepareTarget(*v.target);
    fbo = v.target->glFramebuffer;
    tw = v.target->width();
    th = v.target->height();
  } else if (!(scene_ == screen_)) {
    fbo = sceneFbo_;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(v.viewportX, v.viewportY, v.viewportWidth, v.viewportHeight);
  bool partial = v.viewportX > 0 || v.viewportY > 0 || v.viewportWidth < tw || v.viewportHeight < th;
  if (v.target || partial) {
    ClearFrameIfPending(true);
  } else {
    // This view's own clears (or its painting every pixel) stand in for the frame's.
    bool colorCovered = v.clearColor || v.paintsAll;
    bool depthCovered = v.clearDepth;
    if (colorCovered && depthCovered) frameClearPending_ = false;
    else ClearFrameIfPending(!colorCovered);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(v.viewportX, v.viewportY, v.viewportWidth, v.viewportHeight);
  if (partial) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.viewportX, v.viewportY, v.viewportWidth, v.viewportHeight);
  }
  GLbitfield clear = 0;
  if (v.clearColor && !v.paintsAll) {
    glClearColor(v.background.r, v.background.g, v.background.b, 1);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  // A view of the whole scene picture with a sky turns to the other half of the depth range in place
  // of clearing it; the sky then writes the far depth wherever nothing else was drawn.
  const bool scenePicture = !v.target;
  skyFillsDepth_ = depthHalves_ && scenePicture && !partial;
  bool clearDepth = v.clearDepth;
  if (clearDepth && skyFillsDepth_ && v.paintsAll && depthWholeHalf_) {
    depthHalf_ ^= 1;
    depthWholeHalf_ = false;
    clearDepth = false;
  }
  UseDepthHalf(scenePicture);
  if (clearDepth) {
    clear |= GL_DEPTH_BUFFER_BIT;
    if (scenePicture && !partial) depthWholeHalf_ = true;
  }
  if (clear) {
    SetDepthWrite(true);
    glClear(clear);
    // The clear alone goes to the rasteriser threads at once: they fill the buffers while this
    // thread culls and sorts the view.
    if (flushEvery_) glFlush();
  }
  if (partial) glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  float span = v.fogEnd - v.fogStart;
  bool fogOn = v.fogStart < 1e8f;
  fogVec_[0] = v.fogStart;
  fogVec_[1] = span > 1e-6f ? 1.0f / span : 1e6f;
  fogVec_[2] = fogOn ? 1.0f : 0.0f;
  fogVec_[3] = 0;
}

Program& GlRenderDevice::Use(ProgramId id) {
  Program& p = programs_[id];
  if (current_ != id) {
    glUseProgram(p.id);
    current_ = id;
  }
  if (p.viewSerial != viewSerial_) {
    p.viewSerial = viewSerial_;
    const DrawView& v = view_;
    if (p.view >= 0) glUniformMatrix4fv(p.view, 1, GL_FALSE, v.view.m);
    if (p.proj >= 0) glUniformMatrix4fv(p.proj, 1, GL_FALSE, v.projection.m);
    if (p.bend >= 0) glUniform4fv(p.bend, 1, v.bend);
    if (p.lightDir >= 0) glUniform3f(p.lightDir, v.lightDirection.x, v.lightDirection.y, v.lightDirection.z);
    if (p.lightColor >= 0) glUniform3f(p.lightColor, v.lightColor.r, v.lightColor.g, v.lightColor.b);
    if (p.ambientSky >= 0) glUniform3f(p.ambientSky, v.ambientSky.r, v.ambientSky.g, v.ambientSky.b);
    if (p.ambientGround >= 0) glUniform3f(p.ambientGround, v.ambientGround.r, v.ambientGround.g, v.ambientGround.b);
    if (p.time >= 0) glUniform1f(p.time, v.time);
    if (p.fog >= 0) glUniform4fv(p.fog, 1, fogVec_);
    if (p.fogColor >= 0) glUniform3f(p.fogColor, v.fogColor.r, v.fogColor.g, v.fogColor.b);
    p.materialId = 0;  // the texture transform depends on the view's time
  }
  return p;
}

void GlRenderDevice::ApplyMaterial(Program& p, const Material& m) {
  if (p.materialId == m.id() && p.materialVersion == m.version()) return;
  p.materialId = m.id();
  p.materialVersion = m.version();
  for (size_t i = 0; i < p.propCount; ++i) {
    if (p.propLoc[i] < 0) continue;
    const MaterialUniform& s = p.props[i];
    if (s.color) {
      Color fb(s.fallback[0], s.fallback[1], s.fallback[2], s.fallback[3]);
      Color c = m.GetColor(s.name, fb);
      glUniform4f(p.propLoc[i], c.r, c.g, c.b, c.a);
    } else {
      glUniform1f(p.propLoc[i], m.GetFloat(s.name, s.fallback[0]));
    }
  }
  if (p.uvTransform >= 0) {
    float t = view_.time;
    float sx = m.GetFloat("_TileX", 1), sy = m.GetFloat("_TileY", 1);
    float ox = m.GetFloat("_ScrollX", 0) * t, oy = m.GetFloat("_ScrollY", 0) * t;
    // Keep the offset small: large texture coordinates lose precision and wobble.
    ox -= static_cast<float>(static_cast<int>(ox));
    oy -= static_cast<float>(static_cast<int>(oy));
    glUniform4f(p.uvTransform, sx, sy, ox, oy);
  }
  if (p.mainTex >= 0) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(m.mainTexture() ? m.mainTexture() : Texture::White()));
  }
}

GLuint GlRenderDevice::TextureFor(const TexturePtr& t) {
  TextureGpu& g = textures_[t->id()];
  if (g.id && g.version == t->version()) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
  ++counters_.textureUploads;
  GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (t->smooth) {
    // The smaller levels are made here rather than by glGenerateMipmap: llvmpipe makes them by
    // drawing into the texture, and from then on takes it for a render target of a drawing it
    // still keeps, so that every draw sampling it waited for all drawing before it (once a frame).
    std::vector<uint8_t> level = t->pixels();
    int w = t->width(), h = t->height();
    for (GLint l = 1; w > 1 || h > 1; ++l) {
      level = HalfSizePixels(level, w, h);
      glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  g.version = t->version();
  g.sampling = SamplingOf(*t);
  if (!samplingTexture_[g.sampling]) samplingTexture_[g.sampling] = g.id;
  return g.id;
}

MeshGpu& GlRenderDevice::MeshFor(const Mesh& mesh) {
  MeshGpu& g = meshes_[mesh.id()];
  if (g.vao && g.version == mesh.version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint a = 4; a < 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  } else {
    glBindVertexArray(g.vao);
  }
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  g.version = mesh.version();
  ++counters_.meshUploads;
  return g;
}

void GlRenderDevice::SetInstances(const InstanceData* data, size_t count) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  size_t bytes = std::max<size_t>(count, 1) * sizeof(InstanceData);
  // Grown, never orphaned: new storage every view costs llvmpipe fresh pages (page faults and
  // clearing) each frame, while the frame before has long been drawn when the next one starts.
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    ++counters_.bufferGrowths;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  if (count) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(InstanceData)), data);
}

void GlRenderDevice::CountSubmitted(size_t triangles) {
  if (!flushEvery_) return;
  unflushed_ += triangles;
  if (unflushed_ < flushEvery_) return;
  // A software rasteriser only starts on a scene once it is flushed: handing over the frame in parts
  // lets its threads fill pixels of the first part while this thread still transforms the rest.
  glFlush();
  unflushed_ = 0;
}

void GlRenderDevice::SetCull(bool on, bool mirrored) {
  int want = on ? 1 : 0;
  if (cull_ != want) {
    if (on) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    cull_ = want;
  }
  // The world's frame is left-handed and view space right-handed: outward faces reach the screen
  // clockwise. A mirrored placement turns them round once more.
  int front = mirrored ? 1 : 0;
  if (on && front_ != front) {
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    front_ = front;
  }
}

void GlRenderDevice::SetBlend(int mode) {
  if (blend_ == mode) return;
  blend_ = mode;
  if (mode == 0) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (mode == 1) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
}

void GlRenderDevice::SetDepthWrite(bool on) {
  int want = on ? 1 : 0;
  if (depthWrite_ == want) return;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
  depthWrite_ = want;
}

void GlRenderDevice::DrawMesh(const Mesh& mesh, int submesh, const Material& m, uint32_t first, uint32_t count,
                              bool mirrored) {
  if (count == 0 || submesh < 0 || submesh >= mesh.subMeshCount()) return;
  const SubMesh& sm = mesh.submeshes[static_cast<size_t>(submesh)];
  if (sm.indexCount == 0) return;
  bool textured = m.mainTexture() != nullptr;
  ProgramId id;
  switch (m.shader()) {
    case Shader::kUnlit: id = textured ? kUnlitTexProg : kUnlitProg; break;
    case Shader::kWater: id = kWaterProg; break;
    case Shader::kSky:  // a sky material on a mesh draws as its horizon colour, unlit
    case Shader::kParticle: id = textured ? kUnlitTexProg : kUnlitProg; break;
    default: id = textured ? kLitTexProg : kLitProg; break;
  }
  Program& p = Use(id);
  ApplyMaterial(p, m);
  bool blended = m.transparent();
  SetBlend(blended ? (m.GetFloat("_Additive") > 0.5f ? 2 : 1) : 0);
  SetDepthWrite(!blended);
  SetCull(!m.doubleSided(), mirrored);
  NotePipeline(id, textured || id == kWaterProg ? SamplingBound(m) : 0);
  MeshGpu& g = MeshFor(mesh);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // No base instance in GL 3.3 / GLES 3.0: point the instance attributes at this run instead.
  size_t base = static_cast<size_t>(first) * sizeof(InstanceData);
  for (GLuint a = 0; a < 4; ++a)
    glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<size_t>(sm.firstIndex) * sizeof(uint32_t)),
                          static_cast<GLsizei>(count));
  CountSubmitted(static_cast<size_t>(sm.indexCount / 3) * count);
}

// Whether the sun's disc can reach a pixel of the view. The disc lights directions d (as the sky
// shader interpolates them, |d| <= 1) where dot(d, L) >= cos(size), so all of it lies within
// acos(cos(size) / |L|) of L. That cone is hidden when it lies wholly behind one side plane of a
// perspective view; anything else (other projections, odd sizes) counts as in view.
bool SunDiscInView(const DrawView& v, float sunSize) {
  if (!(sunSize > 0 && sunSize < 1.5f)) return true;
  const float* pm = v.projection.m;
  if (std::fabs(pm[15]) > 1e-6f || std::fabs(pm[12]) > 1e-6f || std::fabs(pm[13]) > 1e-6f) return true;
  const Vector3 a = v.view.MultiplyVector(v.lightDirection);
  const float len = a.Magnitude();
  float cosLimit = len > 1e-6f ? std::cos(sunSize) / len : 0;
  if (!(cosLimit > 0.1f)) return true;
  float sinCone = std::sqrt(std::max(0.0f, 1 - std::min(1.0f, cosLimit) * std::min(1.0f, cosLimit)));
  sinCone = std::min(1.0f, sinCone + 0.01f);  // a margin for rounding in both the test and the shader
  for (int row = 0; row < 2; ++row)
    for (float side : {1.0f, -1.0f}) {
      // Inside where dot(n, d) >= 0: the planes w + x, w - x, w + y, w - y of the projection.
      Vector3 n{pm[3] + side * pm[row], pm[7] + side * pm[4 + row], pm[11] + side * pm[8 + row]};
      float nl = n.Magnitude();
      if (nl < 1e-9f) continue;
      float c = Vector3::Dot(n, a) / (nl * len);
      if (c < -sinCone) return false;
    }
  return true;
}

// The columns of the sky dome (column i spans azimuths i..i+1 of `around`, pole to pole) that can
// reach a pixel of the view: *first and *count, wrapping past the last column; all of them unless
// the view is a plain perspective one whose corner rays all lean one way round the vertical. Only
// then do the directions it sees form one arc of azimuths, the arc of its corner rays: a dome
// triangle outside that arc (and a column of margin) covers no pixel.
void SkyColumnsInView(const DrawView& v, int around, int* first, int* count) {
  *first = 0;
  *count = around;
  const float* pm = v.projection.m;
  bool plain = std::fabs(pm[11] + 1) < 1e-4f && std::fabs(pm[15]) < 1e-6f && std::fabs(pm[3]) < 1e-6f &&
               std::fabs(pm[7]) < 1e-6f && std::fabs(pm[1]) < 1e-6f && std::fabs(pm[4]) < 1e-6f &&
               std::fabs(pm[12]) < 1e-6f && std::fabs(pm[13]) < 1e-6f && std::fabs(pm[0]) > 1e-6f &&
               std::fabs(pm[5]) > 1e-6f;
  if (!plain) return;
  // The sky shader places direction d at mat3(view) * d: corner rays go back through its inverse.
  const Vector3 c0{v.view.m[0], v.view.m[1], v.view.m[2]}, c1{v.view.m[4], v.view.m[5], v.view.m[6]},
      c2{v.view.m[8], v.view.m[9], v.view.m[10]};
  if (std::fabs(Vector3::Dot(c0, Vector3::Cross(c1, c2))) < 1e-9f) return;
  const Matrix4 back = v.view.Inverse();
  float az[4];
  int n = 0;
  for (float sy : {-1.0f, 1.0f})
    for (float sx : {-1.0f, 1.0f}) {
      // At view depth 1 the corner of the picture lies at ((sx + P8) / P0, (sy + P9) / P5, -1).
      const Vector3 d = back.MultiplyVector({(sx + pm[8]) / pm[0], (sy + pm[9]) / pm[5], -1});
      const float dx = d.x, dz = d.z;
      if (std::sqrt(dx * dx + dz * dz) < 1e-3f * d.Magnitude()) return;  // a corner looks straight up or down
      az[n++] = std::atan2(dx, dz);  // the dome's azimuth: 0 along +z, growing towards +x
    }
  // Relative to one corner, every other corner must lie within a half turn's safe share either way.
  float lo = 0, hi = 0;
  for (int k = 1; k < 4; ++k) {
    float d = az[k] - az[0];
    while (d > mathf::kPi) d -= 2 * mathf::kPi;
    while (d < -mathf::kPi) d += 2 * mathf::kPi;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  if (hi - lo > 0.9f * mathf::kPi) return;
  float step = 2 * mathf::kPi / static_cast<float>(around);
  int i0 = static_cast<int>(std::floor((az[0] + lo) / step)) - 1;
  int i1 = static_cast<int>(std::floor((az[0] + hi) / step)) + 1;
  if (i1 - i0 + 1 >= around) return;
  *first = ((i0 % around) + around) % around;
  *count = i1 - i0 + 1;
}

void GlRenderDevice::DrawSky(const Material& sky) {
  Program& p = Use(SunDiscInView(view_, sky.GetFloat("_SunSize", 0.04f)) ? kSkySunProg : kSkyProg);
  ApplyMaterial(p, sky);
  SetBlend(0);
  SetDepthWrite(skyFillsDepth_);
  SetCull(false, false);
  NotePipeline(current_, 0);
  glBindVertexArray(skyVao_);
  int first = 0, columns = kAround;
  SkyColumnsInView(view_, kAround, &first, &columns);
  // At most two runs: the seam between the last column and the first can fall inside the view.
  int run1 = std::min(columns, kAround - first);
  glDrawElements(GL_TRIANGLES, run1 * skyColumnIndices_, GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<size_t>(first) * static_cast<size_t>(skyColumnIndices_) * sizeof(uint32_t)));
  if (columns > run1) glDrawElements(GL_TRIANGLES, (columns - run1) * skyColumnIndices_, GL_UNSIGNED_INT, nullptr);
  CountSubmitted(static_cast<size_t>(columns * skyColumnIndices_ / 3));
  SetDepthWrite(true);
  if (skyFillsDepth_) depthWholeHalf_ = true;
}

void GlRenderDevice::DrawSprites(const Material& m, const SpriteVertex* vertices, size_t count) {
  size_t quads = count / 4;
  if (quads == 0) return;
  Program& p = Use(kSpriteProg);
  ApplyMaterial(p, m);
  bool additive = m.GetFloat("_Additive") > 0.5f;
  if (p.fog >= 0) {
    float f[4] = {fogVec_[0], fogVec_[1], fogVec_[2], additive ? 1.0f : 0.0f};
    glUniform4fv(p.fog, 1, f);
  }
  SetBlend(additive ? 2 : 1);
  SetDepthWrite(false);
  SetCull(false, false);
  NotePipeline(kSpriteProg, SamplingBound(m));
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  size_t bytes = quads * 4 * sizeof(SpriteVertex);
  if (bytes > spriteVboCapacity_) {
    spriteVboCapacity_ = std::max(bytes, spriteVboCapacity_ * 2);
    ++counters_.bufferGrowths;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVboCapacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
  if (quads > spriteQuadCapacity_) {
    spriteQuadCapacity_ = std::max(quads, spriteQuadCapacity_ * 2);
    ++counters_.bufferGrowths;
    std::vector<uint32_t> idx;
    idx.reserve(spriteQuadCapacity_ * 6);
    for (uint32_t q = 0; q < spriteQuadCapacity_; ++q) {
      uint32_t b = q * 4;
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
  }
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  CountSubmitted(quads * 2);
  if (p.fog >= 0) glUniform4fv(p.fog, 1, fogVec_);
  SetDepthWrite(true);
}

void GlRenderDevice::EndFrame() {
  ClearFrameIfPending(true);
  if (!(scene_ == screen_) && sceneFbo_ && screen_.width > 0 && screen_.height > 0) {
    // The world drawn at the render resolution, stretched smoothly over the whole screen.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, scene_.width, scene_.height, 0, 0, screen_.width, screen_.height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, std::max(1, screen_.width), std::max(1, screen_.height));
  glBindVertexArray(0);
  glUseProgram(0);
  current_ = kProgramCount;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  blend_ = cull_ = depthWrite_ = front_ = -1;
}

void GlRenderDevice::PrepareTarget(RenderTexture& t) {
  if (t.glFramebuffer && t.builtVersion == t.version()) return;
  if (!t.glTexture) glGenTextures(1, &t.glTexture);
  if (!t.glDepth) glGenRenderbuffers(1, &t.glDepth);
  if (!t.glFramebuffer) glGenFramebuffers(1, &t.glFramebuffer);
  glBindTexture(GL_TEXTURE_2D, t.glTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  ++counters_.targetsMade;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, t.glDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width(), t.height());
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, t.glFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.glTexture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.glDepth);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  t.builtVersion = t.version();
}

void GlRenderDevice::ReserveStreams() {
  instanceCapacity_ = kInitialInstances * sizeof(InstanceData);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
  spriteVboCapacity_ = kInitialSpriteQuads * 4 * sizeof(SpriteVertex);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVboCapacity_), nullptr, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  spriteQuadCapacity_ = kInitialSpriteQuads;
  std::vector<uint32_t> idx;
  idx.reserve(spriteQuadCapacity_ * 6);
  for (uint32_t q = 0; q < spriteQuadCapacity_; ++q) {
    uint32_t b = q * 4;
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  glBindVertexArray(spriteVao_);  // the index buffer belongs to the sprites' vertex array
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

int GlRenderDevice::SamplingBound(const Material& m) {
  const TexturePtr& t = m.mainTexture() ? m.mainTexture() : Texture::White();
  auto it = textures_.find(t->id());
  return it == textures_.end() ? SamplingOf(*t) : it->second.sampling;
}

void GlRenderDevice::NotePipeline(ProgramId p, int sampling) {
  const uint32_t key = PipelineKey(p, std::max(blend_, 0), depthWrite_ != 0, depthHalves_ ? depthHalf_ : 0, sampling);
  if (pipelinesSeen_.emplace(key, true).second) ++counters_.pipelinesFirstUsed;
}

// Draws a triangle of three equal corners (it covers no pixel) in each draw state the world can use
// and has not used yet, `budget` at most: the first draw in a state is when a software rasteriser
// compiles the code of that state, tens of milliseconds each. Asked for behind the loading bar.
void GlRenderDevice::WarmUpSome(int budget) {
  if (!warmVao_) {
    const float corners[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    const uint32_t indices[3] = {0, 1, 2};
    glGenVertexArrays(1, &warmVao_);
    glGenBuffers(1, &warmVbo_);
    glGenBuffers(1, &warmIbo_);
    glBindVertexArray(warmVao_);
    glBindBuffer(GL_ARRAY_BUFFER, warmVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(4 + a);
      glVertexAttribDivisor(4 + a, 1);
      glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(a * 4 * sizeof(float)));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, warmIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
    glBindVertexArray(0);
  }
  struct State {
    ProgramId program;
    int blend;
    bool depthWrite;
    bool sampled;
  };
  static constexpr State kStates[] = {
      {kLitProg, 0, true, false},     {kLitProg, 1, false, false},     {kLitProg, 2, false, false},
      {kUnlitProg, 0, true, false},   {kUnlitProg, 1, false, false},   {kUnlitProg, 2, false, false},
      {kLitTexProg, 0, true, true},   {kLitTexProg, 1, false, true},   {kLitTexProg, 2, false, true},
      {kUnlitTexProg, 0, true, true}, {kUnlitTexProg, 1, false, true}, {kUnlitTexProg, 2, false, true},
      {kWaterProg, 0, true, true},    {kWaterProg, 1, false, true},    {kSkyProg, 0, true, false},
      {kSkyProg, 0, false, false},    {kSkySunProg, 0, true, false},   {kSkySunProg, 0, false, false},
      {kSpriteProg, 1, false, true},  {kSpriteProg, 2, false, true}};
  const int halves = depthHalves_ ? 2 : 1;
  bool left = false;
  glBindVertexArray(warmVao_);
  glActiveTexture(GL_TEXTURE0);
  for (const State& s : kStates)
    for (int sampling = 0; sampling < (s.sampled ? kSamplings : 1); ++sampling) {
      if (s.sampled && !samplingTexture_[sampling]) continue;
      for (int half = 0; half < halves; ++half) {
        const uint32_t key = PipelineKey(s.program, s.blend, s.depthWrite, half, s.sampled ? sampling : 0);
        if (pipelinesSeen_.count(key)) continue;
        if (budget <= 0) {
          left = true;
          continue;
        }
        --budget;
        pipelinesSeen_.emplace(key, true);
        ++counters_.pipelinesFirstUsed;
        glUseProgram(programs_[s.program].id);
        current_ = s.program;
        if (s.sampled) glBindTexture(GL_TEXTURE_2D, samplingTexture_[sampling]);
        SetBlend(s.blend);
        SetDepthWrite(s.depthWrite);
        glDepthFunc(half ? GL_GEQUAL : GL_LEQUAL);
        glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
      }
    }
  warmRequested_ = left;
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  SetBlend(0);
  SetDepthWrite(true);
  UseDepthHalf(true);
}

void GlRenderDevice::PrepareMesh(const Mesh& mesh) {
  if (mesh.vertices.empty() || mesh.indices.empty()) return;
  MeshFor(mesh);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlRenderDevice::PrepareTexture(const TexturePtr& texture) {
  if (!texture) return;
  TextureFor(texture);
  glBindTexture(GL_TEXTURE_2D, 0);
}

bool GlRenderDevice::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0) return false;
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

// ---- the interface ----------------------------------------------------------------------------

bool GlRenderDevice::BuildUi(std::string* log) {
  if (!Link(kUiProg, gl::kUiVertex, gl::kUiFragment, "", nullptr, 0, log)) return false;
  GLuint prog = programs_[kUiProg].id;
  uiScreen_ = glGetUniformLocation(prog, "uScreen");
  uiSlotUnit_ = glGetUniformLocation(prog, "uSlotUnit");
  glUseProgram(prog);
  for (int i = 0; i < UiDrawBatch::kSlots; ++i) {
    std::string name = "uTex[" + std::to_string(i) + "]";
    glUniform1i(glGetUniformLocation(prog, name.c_str()), i);
  }
  glUseProgram(0);
  const uint8_t clear[3 * 3 * 4] = {};
  glGenTextures(1, &uiFiller_);
  glBindTexture(GL_TEXTURE_2D, uiFiller_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  const auto attributes = [] {
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, clip)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, slot)));
  };
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  attributes();
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void GlRenderDevice::UploadUiTexture(const UiTexturePixels& t) {
  UiTextureGpu& g = uiTextures_[t.id];
  if (g.id && g.version == t.version) return;
  ++counters_.uiTextureUploads;
  const bool alpha = t.format == UiPixelFormat::kAlpha8;
  const GLenum fmt = alpha ? GL_RED : GL_RGBA;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!g.id) {
    glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    GLint filter = t.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t.width, t.height, 0, fmt, GL_UNSIGNED_BYTE, t.pixels);
  } else if (t.changedY1 > t.changedY0) {
    glBindTexture(GL_TEXTURE_2D, g.id);
    const size_t row = static_cast<size_t>(t.width) * (alpha ? 1 : 4);
    const UiRowSpan whole{t.changedY0, t.changedY1};
    const UiRowSpan* spans = t.changedSpanCount ? t.changedSpans : &whole;
    for (size_t i = 0, n = std::max<size_t>(1, t.changedSpanCount); i < n; ++i)
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, spans[i].y0, t.width, spans[i].y1 - spans[i].y0, fmt, GL_UNSIGNED_BYTE,
                      t.pixels + static_cast<size_t>(spans[i].y0) * row);
  }
  g.version = t.version;
  g.kind = SamplingKindOf(t);
}

void GlRenderDevice::ReleaseUiTextures(const std::vector<uint64_t>& ids) {
  for (uint64_t id : ids)
    if (auto it = uiTextures_.find(id); it != uiTextures_.end()) {
      glDeleteTextures(1, &it->second.id);
      uiTextures_.erase(it);
    }
}

void GlRenderDevice::DrawUi(const UiVertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount,
                            const UiDrawBatch* batches, size_t batchCount, PixelSize screen) {
  if (!indexCount || screen.width <= 0 || screen.height <= 0) return;
  // Into the framebuffer EndFrame left bound: the window's.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, screen.width, screen.height);
  glUseProgram(programs_[kUiProg].id);
  glUniform2f(uiScreen_, static_cast<float>(screen.width), static_cast<float>(screen.height));
  glBindVertexArray(uiVao_);

  // Orphaned every frame: the driver may still read last frame's geometry.
  const size_t vbytes = vertexCount * sizeof(UiVertex), ibytes = indexCount * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  if (vbytes > uiVboSize_) uiVboSize_ = vbytes * 2;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVboSize_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  if (ibytes > uiIboSize_) uiIboSize_ = ibytes * 2;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiIboSize_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices);

  for (size_t i = 0; i < batchCount; ++i) {
    const UiDrawBatch& b = batches[i];
    if (!b.indexCount) continue;
    // The batch's textures by kind (a stable order: equal kinds keep theirs), then the filler.
    GLuint names[UiDrawBatch::kSlots];
    int kinds[UiDrawBatch::kSlots], order[UiDrawBatch::kSlots];
    const int used = std::clamp(b.textureCount, 0, UiDrawBatch::kSlots);
    for (int s = 0; s < used; ++s) {
      const UiTextureSlot& slot = b.textures[s];
      names[s] = 0;
      kinds[s] = kUiRgbaOther;
      if (slot.native) {
        names[s] = slot.native;
        kinds[s] = kUiNative;
      } else if (auto it = uiTextures_.find(slot.texture); it != uiTextures_.end()) {
        names[s] = it->second.id;
        kinds[s] = it->second.kind;
      }
      order[s] = s;
    }
    std::stable_sort(order, order + used, [&kinds](int x, int y) { return kinds[x] < kinds[y]; });
    GLint unitOf[UiDrawBatch::kSlots];
    for (int u = 0; u < UiDrawBatch::kSlots; ++u) {
      unitOf[u] = u;
      glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + u));
      glBindTexture(GL_TEXTURE_2D, u < used ? names[order[u]] : uiFiller_);
    }
    for (int u = 0; u < used; ++u) unitOf[order[u]] = u;
    glUniform1iv(uiSlotUnit_, UiDrawBatch::kSlots, unitOf);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.indexStart) * sizeof(uint32_t)));
  }
  // Back to the state EndFrame leaves.
  glBindVertexArray(0);
  glUseProgram(0);
  current_ = kProgramCount;
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  blend_ = cull_ = depthWrite_ = front_ = -1;
}

}  // namespace

void SetGlDrawableSize(std::function<PixelSize()> drawableSize) { DrawableSize() = std::move(drawableSize); }

std::unique_ptr<RenderDevice> CreateGlRenderDevice(std::string* error) {
#ifdef __GLIBC__
  // llvmpipe takes large scratch blocks for every draw and frees them again. By default glibc hands
  // such memory back to the kernel at once (unmapping, trimming the heap) and the next frame faults
  // it in afresh, cleared: a fifth of a geometry-heavy frame. Keep freed memory for reuse instead.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
#endif
  auto d = std::make_unique<GlRenderDevice>();
  if (!d->Init(error)) return nullptr;
  return d;
}

}  // namespace mz
