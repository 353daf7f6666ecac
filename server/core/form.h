#pragma once
// The fields of a URL-encoded form post, as the game's web requests send them.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mz::server {

class Form {
 public:
  Form() = default;
  Form(std::initializer_list<std::pair<std::string, std::string>> fields);

  /// Decodes "a=1&b=two+words&c=%3B". Fails on a broken escape, a field named twice (which of the
  /// two would count is ambiguous) or more than `maxFields` fields.
  static std::optional<Form> Parse(std::string_view body, size_t maxFields = 32);

  /// The value of a field, or null when the form lacks it.
  const std::string* Get(std::string_view name) const;
  /// Adds or replaces a field.
  void Set(std::string name, std::string value);
  size_t Size() const { return fields_.size(); }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

/// Percent-decodes one component ("+" is a space); nullopt on a broken escape.
std::optional<std::string> DecodeFormComponent(std::string_view text);
/// Percent-encodes one component the way browsers and the game's web requests do.
std::string EncodeFormComponent(std::string_view text);

}  // namespace mz::server
