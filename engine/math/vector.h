/*
 * Supplies the arithmetic that the rotation, matrix and collision code is built on. The types are
 * plain floats passed and returned by value, so an operator changes its left operand only in the
 * compound forms such as +=. Most of it is constexpr and usable in constants; what needs a square
 * root or fmod is not. Inputs are not range-checked: interpolation factors, divisors and indices
 * are used as given.
 */
#pragma once
// Small value types the whole engine and game speak: 2- and 3-component vectors and colours.
#include <cmath>

namespace mz {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares components exactly, with no tolerance, so results of different calculations may
  // differ by rounding.
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  // Lets loops walk the axes, as the box code does. An index other than 0 or 1 reads z, so the
  // caller must stay within 0 to 2.
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Avoids the square root; compare it with a squared length, as BoxTouchesSphere() does with
  // radius * radius.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Returns the zero vector, not a unit one, when the length is 1e-6 or less.
  Vector3 Normalized() const;
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: right x up gives forward, and up x right gives its
  // opposite.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  // t is not clamped, so values outside 0 to 1 run past the end points.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  /// Moves from `current` towards `target` by at most `maxDelta`, never overshooting.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Color {
  // A default colour is opaque white, unlike the vectors, which start at zero.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Alpha is scaled along with the colour channels, so halving opaque white gives (0.5, 0.5, 0.5,
  // 0.5).
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // There is no colour subtraction, so y - x is written as y + x * -1. The intermediate alpha may
  // be negative, which is fine because nothing here clamps.
  static constexpr Color Lerp(Color x, Color y, float t) { return x + (y + x * -1.0f) * t; }
  /// From 0xRRGGBB (opaque).
  static constexpr Color Hex(unsigned rgb, float alpha = 1) {
    // Each byte is shifted down, masked and scaled to 0..1: 0xFF8000 gives 1, 128 / 255 = 0.502
    // and 0. Bits above the low 24 are ignored.
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace mathf {
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float MoveTowards(float current, float target, float maxDelta);
/// Wraps an angle in degrees into [0, 360).
float Repeat360(float degrees);
}  // namespace mathf

}  // namespace mz
