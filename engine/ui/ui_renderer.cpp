/*
 * Turns a UI draw list into GL calls. Init compiles the shader pair and records the vertex layout
 * once; after that, Draw copies the list's vertices and indices into two shared buffers and walks
 * the batches in order, issuing one indexed draw for each non-empty batch. Upload runs from inside
 * that loop, so a texture reaches the GPU only when a batch uses it. Until Init has succeeded,
 * ready_ keeps Draw and Shutdown from making GL calls.
 */
#include "engine/ui/ui_renderer.h"

#include <SDL.h>
#include <glad/gl.h>

#include <cstdio>
#include <string>

namespace mz {

namespace {

// Positions are framebuffer pixels with y up from the bottom: on an 800-wide screen x = 400 maps
// to 0 and x = 800 to 1. The clip rectangle uses the same space, because the fragment shader
// compares it with gl_FragCoord. Slot and mode arrive as floats, so 0.5 is added before truncation
// to round them.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in vec2 aSlotMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vClip;
flat out int vSlot;
flat out int vMode;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vClip = aClip;
  vSlot = int(aSlotMode.x + 0.5);
  vMode = int(aSlotMode.y + 0.5);
}
)";

// Sampler arrays may only be indexed by constants in GLES 3.0, hence the chain.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec4 vClip;
flat in int vSlot;
flat in int vMode;
uniform sampler2D uTex[8];
out vec4 fragColor;
vec4 Fetch(int s, vec2 uv) {
  if (s == 0) return texture(uTex[0], uv);
  if (s == 1) return texture(uTex[1], uv);
  if (s == 2) return texture(uTex[2], uv);
  if (s == 3) return texture(uTex[3], uv);
  if (s == 4) return texture(uTex[4], uv);
  if (s == 5) return texture(uTex[5], uv);
  if (s == 6) return texture(uTex[6], uv);
  return texture(uTex[7], uv);
}
void main() {
  vec2 p = gl_FragCoord.xy;
  if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
  vec4 t = Fetch(vSlot, vUv);
  fragColor = vMode == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Returns 0 on failure, which GL never uses as a shader name, so Init can test the result
// directly.
GLuint Compile(GLenum kind, const char* src) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    std::fprintf(stderr, "ui shader: %s\n", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// The two sizes are allocated capacities in bytes, not the bytes used by the last frame.
struct UiRenderer::Gl {
  GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
  GLint uScreen = -1;
  size_t vboSize = 0, iboSize = 0;
};

UiRenderer::UiRenderer() : gl_(std::make_unique<Gl>()) {}
// Defined here because unique_ptr needs the complete Gl type to delete it, and the header only
// declares it.
UiRenderer::~UiRenderer() = default;

bool UiRenderer::Init() {
  if (ready_) return true;
  if (!SDL_GL_GetCurrentContext()) return false;
  // A null glCreateShader pointer means no one has loaded the GL functions yet.
  if (!glad_glCreateShader && !gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress))) return false;
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
  if (!vs || !fs) return false;
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  // Attached shaders are only flagged here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(prog);
    return false;
  }
  gl_->program = prog;
  gl_->uScreen = glGetUniformLocation(prog, "uScreen");
  glUseProgram(prog);
  // Sampler i reads texture unit i, the numbering Draw uses when binding. The fragment shader
  // declares 8 samplers, so kSlots and that array have to change together.
  for (int i = 0; i < UiBatch::kSlots; ++i) {
    std::string name = "uTex[" + std::to_string(i) + "]";
    glUniform1i(glGetUniformLocation(prog, name.c_str()), i);
  }
  glUseProgram(0);

  glGenVertexArrays(1, &gl_->vao);
  glGenBuffers(1, &gl_->vbo);
  glGenBuffers(1, &gl_->ibo);
  glBindVertexArray(gl_->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
  // The vertex array object remembers this index buffer binding, so it must be bound after the
  // object.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->ibo);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  // Normalized: a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, clip)));
  glEnableVertexAttribArray(4);
  // Not normalized, so slot byte 3 arrives as 3.0. Two bytes are read from slot onwards, so the
  // mode byte must directly follow it in UiVertex.
  glVertexAttribPointer(4, 2, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, slot)));
  glBindVertexArray(0);
  ready_ = true;
  return true;
}

void UiRenderer::Shutdown() {
  if (!ready_) return;
  glDeleteProgram(gl_->program);
  glDeleteVertexArrays(1, &gl_->vao);
  glDeleteBuffers(1, &gl_->vbo);
  glDeleteBuffers(1, &gl_->ibo);
  *gl_ = Gl{};
  ready_ = false;
}

// The first call allocates the texture and sends every row; later calls send only the dirty rows,
// and only if the version moved. The smooth flag is read just once, at creation.
void UiRenderer::Upload(UiTexture* t) {
  bool alpha = t->format() == UiTextureFormat::kAlpha8;
  GLenum fmt = alpha ? GL_RED : GL_RGBA;
  GLint internal = alpha ? GL_R8 : GL_RGBA8;
  // Rows are tightly packed. With GL's default alignment of 4, a 5-pixel-wide alpha texture would
  // be read as 8 bytes per row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!t->glName) {
    GLuint name = 0;
    glGenTextures(1, &name);
    t->glName = name;
    glBindTexture(GL_TEXTURE_2D, name);
    GLint filter = t->smooth ? GL_LINEAR : GL_NEAREST;
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, so it has to be
    // replaced.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, t->width(), t->height(), 0, fmt, GL_UNSIGNED_BYTE, t->pixels().data());
  } else if (t->uploadedVersion != t->version() && t->dirtyY1() > t->dirtyY0()) {
    glBindTexture(GL_TEXTURE_2D, t->glName);
    int y0 = t->dirtyY0(), rows = t->dirtyY1() - y0;
    // Whole rows are sent, so the source is contiguous: y0 = 10 in a 64-wide RGBA texture starts
    // at byte 10 * 64 * 4 = 2560.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, t->width(), rows, fmt, GL_UNSIGNED_BYTE,
                    t->pixels().data() + static_cast<size_t>(y0) * t->width() * t->bytesPerPixel());
  }
  t->uploadedVersion = t->version();
  t->ClearDirty();
}

void UiRenderer::Draw(const UiDrawList& list, int width, int height) {
  drawCalls_ = 0;
  if (!ready_) return;
  // Runs before the empty-list exit so that a frame with nothing to draw still frees textures.
  for (uint32_t name : UiTexture::TakeReleasedNames()) glDeleteTextures(1, &name);
  if (list.indices().empty() || width <= 0 || height <= 0) return;

  // Only these four switches are restored at the end; the viewport and blend function stay as set
  // here.
  GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND),
            scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so coverage accumulates: 0.5 over 0.5 gives 0.75, where the colour
  // factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width, height);
  glUseProgram(gl_->program);
  glUniform2f(gl_->uScreen, static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(gl_->vao);

  size_t vbytes = list.vertices().size() * sizeof(UiVertex), ibytes = list.indices().size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
  // Doubling leaves room to grow: 1000 bytes needed allocates 2000, kept until a frame exceeds
  // that.
  if (vbytes > gl_->vboSize) gl_->vboSize = vbytes * 2;
  // Reallocating with null lets the driver hand out fresh storage instead of waiting for draws
  // still using the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl_->vboSize), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices().data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->ibo);
  if (ibytes > gl_->iboSize) gl_->iboSize = ibytes * 2;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl_->iboSize), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.indices().data());

  for (const UiBatch& b : list.batches()) {
    if (!b.indexCount) continue;
    for (int s = 0; s < UiBatch::kSlots; ++s) {
      // The unit is selected before Upload, whose own bind would otherwise displace another slot's
      // texture.
      glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + s));
      GLuint name = 0;
      if (s < b.textureCount) {
        const UiTextureRef& r = b.textures[static_cast<size_t>(s)];
        // An external GL name wins over a UiTexture and is bound without any upload.
        if (r.external) name = r.external;
        else if (r.texture) {
          Upload(r.texture);
          name = r.texture->glName;
        }
      }
      glBindTexture(GL_TEXTURE_2D, name);
    }
    // The last argument is a byte offset into the index buffer: indexStart 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.indexStart) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace mz
