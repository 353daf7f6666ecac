#include "engine/render/internal/gl_shaders.h"

namespace mz::gl {

const char* ShaderHeader(bool es) {
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// The bend, shared by every world stage: past its bias, a point is pushed sideways and up or down
// in view space by bend × (distance past the bias)². u_Bend = (xBend, yBend, xBias, yBias) with the
// bends already scaled; zero bends leave the world straight.
#define MZ_BEND_GLSL                                      \
  "uniform mat4 u_View;\n"                                \
  "uniform mat4 u_Proj;\n"                                \
  "uniform vec4 u_Bend;\n"                                \
  "vec4 BentView(vec3 world, out float depth) {\n"        \
  "  vec4 view = u_View * vec4(world, 1.0);\n"            \
  "  depth = -view.z;\n"                                  \
  "  vec2 past = max(vec2(depth) - u_Bend.zw, vec2(0.0));\n" \
  "  view.xy += u_Bend.xy * past * past;\n"               \
  "  return view;\n"                                      \
  "}\n"

const char* const kWorldVertex =
    "layout(location = 0) in vec3 a_Position;\n"
    "layout(location = 1) in vec3 a_Normal;\n"
    "layout(location = 2) in vec2 a_UV;\n"
    "layout(location = 3) in vec4 a_Color;\n"
    "layout(location = 4) in vec4 i_Row0;\n"
    "layout(location = 5) in vec4 i_Row1;\n"
    "layout(location = 6) in vec4 i_Row2;\n"
    "layout(location = 7) in vec4 i_Color;\n"  // the material colour, per placement
    MZ_BEND_GLSL
    "uniform vec4 u_UVTransform;\n"
    "uniform vec3 u_LightDir;\n"
    "uniform vec3 u_LightColor;\n"
    "uniform vec3 u_AmbientSky;\n"
    "uniform vec3 u_AmbientGround;\n"
    "uniform float u_Time;\n"
    "#ifdef WATER\n"
    "uniform float _WaveHeight;\n"
    "uniform float _WaveSpeed;\n"
    "uniform float _WaveLength;\n"
    "#endif\n"
    "uniform vec4 u_Fog;\n"  // start, 1 / (end - start)
    "uniform vec3 u_FogColor;\n"
    "out vec4 v_Color;\n"
    "#ifdef TEXTURED\n"
    "out vec2 v_UV;\n"
    "out float v_Fog;\n"
    "#else\n"
    "uniform vec4 _Emission;\n"
    "#endif\n"
    "void main() {\n"
    "  vec4 p = vec4(a_Position, 1.0);\n"
    "  vec3 world = vec3(dot(i_Row0, p), dot(i_Row1, p), dot(i_Row2, p));\n"
    // Normals through the cofactor matrix: right under any scale, flipped back for mirrors.
    "  vec3 ca = vec3(i_Row0.x, i_Row1.x, i_Row2.x);\n"
    "  vec3 cb = vec3(i_Row0.y, i_Row1.y, i_Row2.y);\n"
    "  vec3 cc = vec3(i_Row0.z, i_Row1.z, i_Row2.z);\n"
    "  vec3 bc = cross(cb, cc);\n"
    "  vec3 n = bc * a_Normal.x + cross(cc, ca) * a_Normal.y + cross(ca, cb) * a_Normal.z;\n"
    "  n *= dot(ca, bc) < 0.0 ? -1.0 : 1.0;\n"
    "#ifdef WATER\n"
    "  float k = 6.2831853 / max(_WaveLength, 0.01);\n"
    "  float ph = u_Time * _WaveSpeed;\n"
    "  float a1 = world.x * k * 0.7 + world.z * k + ph;\n"
    "  float a2 = world.x * k * 1.3 - world.z * k * 0.6 + ph * 1.3;\n"
    "  world.y += _WaveHeight * (sin(a1) + 0.5 * cos(a2));\n"
    "  float dx = _WaveHeight * (cos(a1) * k * 0.7 - 0.5 * sin(a2) * k * 1.3);\n"
    "  float dz = _WaveHeight * (cos(a1) * k + 0.5 * sin(a2) * k * 0.6);\n"
    "  n = vec3(-dx, 1.0, -dz);\n"
    "#endif\n"
    "  n = normalize(n);\n"
    "#ifdef UNLIT\n"
    "  vec3 light = vec3(1.0);\n"
    "#else\n"
    // Half a hemisphere of ambient plus the sun: shadowed faces stay colourful, never black.
    "  float ndl = max(dot(n, u_LightDir), 0.0);\n"
    "  vec3 light = mix(u_AmbientGround, u_AmbientSky, n.y * 0.5 + 0.5) + u_LightColor * ndl;\n"
    "#endif\n"
    "  vec4 albedo = a_Color * i_Color;\n"
    "  float depth;\n"
    "  gl_Position = u_Proj * BentView(world, depth);\n"
    // Lighting and fog per corner: faces are flat and fog is linear in depth, so the pixel stage
    // has nothing left to do but (for textures) one fetch. That is what keeps llvmpipe fast.
    "  float fog = clamp((depth - u_Fog.x) * u_Fog.y, 0.0, 1.0);\n"
    "#ifdef TEXTURED\n"
    "  v_Color = vec4(albedo.rgb * light, albedo.a);\n"
    "  v_UV = a_UV * u_UVTransform.xy + u_UVTransform.zw;\n"
    "  v_Fog = fog;\n"
    "#else\n"
    "  v_Color = vec4(mix(albedo.rgb * light + _Emission.rgb, u_FogColor, fog), albedo.a);\n"
    "#endif\n"
    "}\n";

const char* const kWorldFragment =
    "in vec4 v_Color;\n"
    "#ifdef TEXTURED\n"
    "uniform vec4 _Emission;\n"
    "uniform sampler2D _MainTex;\n"
    "uniform vec3 u_FogColor;\n"
    "in vec2 v_UV;\n"
    "in float v_Fog;\n"
    "#endif\n"
    "layout(location = 0) out vec4 o_Color;\n"
    "void main() {\n"
    "#ifdef TEXTURED\n"
    "  vec4 t = texture(_MainTex, v_UV);\n"
    "  o_Color = vec4(mix(t.rgb * v_Color.rgb + _Emission.rgb, u_FogColor, v_Fog), v_Color.a * t.a);\n"
    "#else\n"
    "  o_Color = v_Color;\n"
    "#endif\n"
    "}\n";

// The sky is a dome round the camera, drawn at the far plane where the world left pixels empty.
// Everything but the sun's disc is worked out per corner, clouds included (sampled soft from a
// coarse level of their map): the dome is finely ringed where the sky changes, and texture fetches
// per pixel are what a software rasteriser pays for most.
const char* const kSkyVertex =
    "layout(location = 0) in vec3 a_Position;\n"  // a unit direction
    "layout(location = 2) in vec2 a_UV;\n"        // u: azimuth 0..1 (the seam repeats its corners)
    "uniform mat4 u_View;\n"
    "uniform mat4 u_Proj;\n"
    "uniform vec4 _TopColor;\n"
    "uniform vec4 _HorizonColor;\n"
    "uniform vec4 _BottomColor;\n"
    "uniform vec4 _SunColor;\n"
    "uniform vec4 _CloudColor;\n"
    "uniform float _Rotation;\n"
    "uniform sampler2D _MainTex;\n"
    "uniform vec3 u_LightDir;\n"
    "uniform vec4 u_Fog;\n"  // z: 1 when fog is on
    "uniform vec3 u_FogColor;\n"
    "out vec3 v_Color;\n"
    "out vec3 v_Dir;\n"
    "void main() {\n"
    "  vec3 d = a_Position;\n"
    "  float h = d.y;\n"
    "  vec3 col = h >= 0.0 ? mix(_HorizonColor.rgb, _TopColor.rgb, sqrt(h))\n"
    "                      : mix(_HorizonColor.rgb, _BottomColor.rgb, clamp(-h * 4.0, 0.0, 1.0));\n"
    // Clouds hang in a band over the horizon and turn with the sky.
    "  float el = clamp(h / 0.6, 0.0, 1.0);\n"
    "  vec4 cl = textureLod(_MainTex, vec2(a_UV.x - _Rotation / 360.0, el), 1.5);\n"
    "  float cw = cl.a * _CloudColor.a * smoothstep(0.01, 0.07, h) * (1.0 - smoothstep(0.55, 1.0, el));\n"
    "  col = mix(col, _CloudColor.rgb * cl.rgb, cw);\n"
    "  float s = max(dot(d, normalize(u_LightDir)), 0.0);\n"
    "  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;\n"
    "  col += _SunColor.rgb * (s16 * s16 * 0.35 + s4 * s2 * 0.08);\n"
    // With fog on, the horizon melts into the fog colour, so the far world fades into the sky.
    "  float haze = u_Fog.z * (1.0 - smoothstep(0.0, 0.14, abs(h)));\n"
    "  v_Color = mix(col, u_FogColor, haze * (1.0 - 0.6 * cw));\n"
    "  v_Dir = d;\n"
    "  vec4 p = u_Proj * vec4(mat3(u_View) * d, 1.0);\n"
    "  gl_Position = p.xyww;\n"
    "}\n";

// Without SUN_DISC (the sun's disc is nowhere in view) the pixel stage only passes the colour on:
// outside the disc its term is exactly zero, so both give the same pixels.
const char* const kSkyFragment =
    "in vec3 v_Color;\n"
    "layout(location = 0) out vec4 o_Color;\n"
    "#ifdef SUN_DISC\n"
    "uniform vec4 _SunColor;\n"
    "uniform float _SunSize;\n"
    "uniform vec3 u_LightDir;\n"
    "in vec3 v_Dir;\n"
    "void main() {\n"
    "  float disc = smoothstep(cos(_SunSize), cos(_SunSize * 0.6), dot(v_Dir, u_LightDir));\n"
    "  o_Color = vec4(v_Color + _SunColor.rgb * disc, 1.0);\n"
    "}\n"
    "#else\n"
    "void main() { o_Color = vec4(v_Color, 1.0); }\n"
    "#endif\n";

const char* const kSpriteVertex =
    "layout(location = 0) in vec3 a_Position;\n"
    "layout(location = 2) in vec2 a_UV;\n"
    "layout(location = 3) in vec4 a_Color;\n"
    MZ_BEND_GLSL
    "out vec2 v_UV;\n"
    "out vec4 v_Color;\n"
    "out float v_Depth;\n"
    "void main() {\n"
    "  v_UV = a_UV;\n"
    "  v_Color = a_Color;\n"
    "  gl_Position = u_Proj * BentView(a_Position, v_Depth);\n"
    "}\n";

const char* const kSpriteFragment =
    "uniform vec4 _Color;\n"
    "uniform sampler2D _MainTex;\n"
    "uniform vec4 u_Fog;\n"  // w: 1 for additive light, which fades to nothing instead of to fog
    "uniform vec3 u_FogColor;\n"
    "in vec2 v_UV;\n"
    "in vec4 v_Color;\n"
    "in float v_Depth;\n"
    "layout(location = 0) out vec4 o_Color;\n"
    "void main() {\n"
    "  vec4 c = _Color * v_Color * texture(_MainTex, v_UV);\n"
    "  float f = clamp((v_Depth - u_Fog.x) * u_Fog.y, 0.0, 1.0);\n"
    "  c.rgb = u_Fog.w > 0.5 ? c.rgb * (1.0 - f) : mix(c.rgb, u_FogColor, f);\n"
    "  o_Color = c;\n"
    "}\n";

#undef MZ_BEND_GLSL

// The interface: window pixels to clip space, a clip rect per corner (fragments outside are
// dropped, so masks never split a batch), eight textures a batch and a mode per corner.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in vec2 aSlotMode;
uniform vec2 uScreen;
uniform int uSlotUnit[8];  // the texture unit each of the batch's slots is bound to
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
  vSlot = uSlotUnit[clamp(int(aSlotMode.x + 0.5), 0, 7)];
  vMode = int(aSlotMode.y + 0.5);
}
)";

// Sampler arrays may only be indexed by constants in GLES 3.0, hence the chain.
const char* const kUiFragment = R"(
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

}  // namespace mz::gl
