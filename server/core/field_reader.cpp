/*
 * Reads the fields of a form into checked values and remembers the first problem met. Once an
 * error is stored the reading methods stop looking at fields, so a caller can read one after
 * another and test for an error at the end; until then a returned value may be a mere placeholder.
 * Names and avatar addresses are cleaned where possible, while keys, counts, choices and country
 * codes are refused when they do not fit.
 */
#include "server/core/field_reader.h"

#include <cctype>

namespace mz::server {

namespace {

const char* ProblemText(FieldProblem problem) {
  switch (problem) {
    case FieldProblem::kMissing: return "missing";
    case FieldProblem::kTooLong: return "too long";
    case FieldProblem::kBadValue: return "bad value";
  }
  return "bad value";
}

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one (overlong forms,
// surrogates and code points above U+10FFFF are invalid).
size_t Utf8SequenceLength(std::string_view text, size_t i, uint32_t& codePoint) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  uint32_t min = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    // min is the smallest code point that needs this length: the bytes C0 AF decode to 0x2F, below
    // 0x80, and are refused at the end as overlong.
    length = 2, min = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, min = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, codePoint = lead & 0x07;
  } else {
    // A continuation byte in first place, or a lead of F8 and above, starts no sequence.
    return 0;
  }
  // Checked before the loop, which would otherwise read past the end of a text that breaks off
  // inside a sequence.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so prefix must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

// Fails for length alone: unwanted characters are replaced, and an empty name stays empty.
std::optional<std::string> CleanDisplayName(std::string_view raw) {
  if (raw.size() > kMaxNameBytes) return std::nullopt;
  std::string out;
  out.reserve(raw.size());
  size_t codePoints = 0;
  for (size_t i = 0; i < raw.size();) {
    uint32_t cp = 0;
    const size_t length = Utf8SequenceLength(raw, i, cp);
    ++codePoints;
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      // Moves on by a single byte, so a valid character right after the broken one is still found.
      ++i;
      continue;
    }
    // No ';' survives in a name, so text that joins its fields with ';' keeps its number of
    // fields.
    if (cp == ';') {
      out.push_back(',');
    } else if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029) {
      out.push_back(' ');  // line feeds, carriage returns, tabs, NEL and the Unicode line separators
    } else {
      out.append(raw.substr(i, length));
    }
    i += length;
  }
  // Measured again because a bad byte grows to three; codePoints counts each replacement as one.
  if (codePoints > kMaxNameCodePoints || out.size() > kMaxNameBytes) return std::nullopt;
  return out;
}

std::optional<std::string> CleanAvatarAddress(std::string_view raw) {
  if (raw.size() > kMaxAvatarBytes) return std::nullopt;
  if (raw.empty() || raw == "Null") return std::string("Null");
  if (!StartsWithNoCase(raw, "http://") && !StartsWithNoCase(raw, "https://")) return std::nullopt;
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(raw.size());
  for (const char c : raw) {
    const auto u = static_cast<unsigned char>(c);
    // Such a byte becomes % and two hex digits: a space turns into %20 and the bytes C3 A9 into
    // %C3%A9. An existing % stays, so an address that is already escaped is not escaped twice.
    if (u <= 0x20 || u >= 0x7F || c == ';' || c == '"' || c == '<' || c == '>' || c == '\\') {
      out.push_back('%');
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 15]);
    } else {
      out.push_back(c);
    }
  }
  if (out.size() > kMaxAvatarBytes * 3) return std::nullopt;
  return out;
}

std::string FieldReader::ErrorText() const {
  if (!error_) return "";
  return error_->field + ": " + ProblemText(error_->problem);
}

// Later problems are dropped, so ErrorText names the field that failed first in reading order.
void FieldReader::Fail(std::string_view name, FieldProblem problem) {
  if (!error_) error_ = FieldError{std::string(name), problem};
}

// Null means either a missing field or an earlier failure; an error is stored in both cases, so
// callers just return their placeholder.
const std::string* FieldReader::Require(std::string_view name) {
  if (error_) return nullptr;
  const std::string* value = form_.Get(name);
  if (value == nullptr) Fail(name, FieldProblem::kMissing);
  return value;
}

// The result is the position in allowed, so the order of that list matters to the caller; -1
// stands for failure. The comparison is exact, including case.
int FieldReader::Choice(std::string_view name, std::initializer_list<std::string_view> allowed) {
  const std::string* value = Require(name);
  if (value == nullptr) return -1;
  int index = 0;
  for (const std::string_view candidate : allowed) {
    if (*value == candidate) return index;
    ++index;
  }
  Fail(name, value->size() > 64 ? FieldProblem::kTooLong : FieldProblem::kBadValue);
  return -1;
}

// Returns 0 on failure, which is also a valid count, so the stored error tells them apart.
// maxDigits must be 18 or less for every accepted number to fit an int64_t.
int64_t FieldReader::Count(std::string_view name, size_t maxDigits) {
  const std::string* value = Require(name);
  if (value == nullptr) return 0;
  if (value->size() > maxDigits) {
    Fail(name, FieldProblem::kTooLong);
    return 0;
  }
  if (value->empty()) {
    Fail(name, FieldProblem::kBadValue);
    return 0;
  }
  int64_t number = 0;
  for (const char c : *value) {
    if (c < '0' || c > '9') {
      Fail(name, FieldProblem::kBadValue);
      return 0;
    }
    number = number * 10 + (c - '0');
  }
  return number;
}

std::optional<int64_t> FieldReader::OptionalCount(std::string_view name, size_t maxDigits) {
  if (error_ || form_.Get(name) == nullptr) return std::nullopt;
  // From here the field exists, so an empty or malformed one is an error and does not pass as
  // absent.
  const int64_t number = Count(name, maxDigits);
  if (error_) return std::nullopt;
  return number;
}

std::string FieldReader::PlayerKey(std::string_view name) {
  const std::string* value = Require(name);
  if (value == nullptr) return "";
  if (value->size() > kMaxKeyBytes) {
    Fail(name, FieldProblem::kTooLong);
    return "";
  }
  // Keeps to the bytes 0x21 to 0x7E, which excludes spaces, control characters and non-ASCII text,
  // whether char is signed or not.
  bool visible = !value->empty();
  for (const char c : *value) visible = visible && c > 0x20 && c < 0x7F;
  // "Null" stands for an absent value in the avatar and country fields, so it cannot be a player's
  // key.
  if (!visible || *value == "Null") {
    Fail(name, FieldProblem::kBadValue);
    return "";
  }
  return *value;
}

std::string FieldReader::DisplayName(std::string_view name) {
  const std::string* value = Require(name);
  if (value == nullptr) return "";
  auto clean = CleanDisplayName(*value);
  if (!clean) {
    Fail(name, FieldProblem::kTooLong);
    return "";
  }
  return *clean;
}

std::string FieldReader::AvatarAddress(std::string_view name) {
  const std::string* value = Require(name);
  if (value == nullptr) return "Null";
  auto clean = CleanAvatarAddress(*value);
  if (!clean) {
    // An address within the size limit can only have failed for its scheme, hence the bad value.
    Fail(name, value->size() > kMaxAvatarBytes ? FieldProblem::kTooLong : FieldProblem::kBadValue);
    return "Null";
  }
  return *clean;
}

std::string FieldReader::CountryCode(std::string_view name) {
  const std::string* value = Require(name);
  if (value == nullptr) return "Null";
  // Empty and "Null" count as no country and raise no error; a missing field does.
  if (value->empty() || *value == "Null") return "Null";
  if (value->size() > kMaxCountryBytes) {
    Fail(name, FieldProblem::kTooLong);
    return "Null";
  }
  for (const char c : *value) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      Fail(name, FieldProblem::kBadValue);
      return "Null";
    }
  }
  return *value;
}

std::optional<std::string> FieldReader::OptionalText(std::string_view name, size_t maxBytes) {
  if (error_) return std::nullopt;
  const std::string* value = form_.Get(name);
  // An empty field is treated like an absent one, without an error.
  if (value == nullptr || value->empty()) return std::nullopt;
  if (value->size() > maxBytes) {
    Fail(name, FieldProblem::kTooLong);
    return std::nullopt;
  }
  return *value;
}

}  // namespace mz::server
