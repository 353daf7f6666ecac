#pragma once
// Reads and checks the fields of one request. Every field has a length limit and a type; names and
// avatar addresses are cleaned so that they can never break the ";"/line-feed row format. The first
// failing field is remembered and every later read returns a harmless default, so a handler reads
// all its fields in one go and checks `ok()` once before it touches storage.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "server/core/form.h"

namespace mz::server {

enum class FieldProblem { kMissing, kTooLong, kBadValue };

struct FieldError {
  std::string field;
  FieldProblem problem = FieldProblem::kMissing;
};

/// Limits of the player's fields, shared by the checks and their tests.
inline constexpr size_t kMaxKeyBytes = 128;
inline constexpr size_t kMaxNameBytes = 256;
inline constexpr size_t kMaxNameCodePoints = 64;
inline constexpr size_t kMaxAvatarBytes = 512;
inline constexpr size_t kMaxCountryBytes = 8;
inline constexpr size_t kMaxNumberDigits = 15;  // below 2^53, so every score stays exact as a double too

class FieldReader {
 public:
  explicit FieldReader(const Form& form) : form_(form) {}

  bool ok() const { return !error_.has_value(); }
  const std::optional<FieldError>& error() const { return error_; }
  /// "field: problem", for the reply and the access log.
  std::string ErrorText() const;

  /// A required field that must equal one of `allowed`; returns its index.
  int Choice(std::string_view name, std::initializer_list<std::string_view> allowed);
  /// A required non-negative decimal integer of at most `maxDigits` digits (no sign, no spaces).
  int64_t Count(std::string_view name, size_t maxDigits = kMaxNumberDigits);
  /// The same, when the field may be left out.
  std::optional<int64_t> OptionalCount(std::string_view name, size_t maxDigits = kMaxNumberDigits);
  /// The device's key: 1 to 128 visible ASCII characters, never "Null" (the text of a device without one).
  std::string PlayerKey(std::string_view name);
  /// A display name: any UTF-8 text of at most 64 characters; see CleanDisplayName.
  std::string DisplayName(std::string_view name);
  /// "Null" or an http(s) address; see CleanAvatarAddress.
  std::string AvatarAddress(std::string_view name);
  /// "Null" (also for an empty field) or 1 to 8 ASCII letters and digits.
  std::string CountryCode(std::string_view name);
  /// A field that may be absent or empty; limited in length only. Empty values read as nullopt.
  std::optional<std::string> OptionalText(std::string_view name, size_t maxBytes);

 private:
  const std::string* Require(std::string_view name);
  void Fail(std::string_view name, FieldProblem problem);

  const Form& form_;
  std::optional<FieldError> error_;
};

/// Makes a name safe for a list row: ";" becomes ",", line breaks and other control characters become
/// spaces, bytes that are not UTF-8 become U+FFFD. Nullopt when the result exceeds the limits.
std::optional<std::string> CleanDisplayName(std::string_view raw);
/// Percent-encodes ";", spaces, control and non-ASCII bytes of an address (the address keeps its
/// meaning and can no longer break a row). Nullopt unless it is "Null"/"" or starts with http(s)://.
std::optional<std::string> CleanAvatarAddress(std::string_view raw);

}  // namespace mz::server
