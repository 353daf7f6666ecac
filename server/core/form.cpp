/*
 * Turns a URL-encoded body into a list of decoded name and value pairs, and holds the component
 * codec behind it. Parse cuts the raw text at "&" and the first "=" before it decodes, so an
 * escaped %26 or %3D stays inside its field. Get and Set scan the list from the front, and Parse
 * uses Get to refuse a second field of the same name.
 */
#include "server/core/form.h"

namespace mz::server {

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Going through Set, a name repeated in the list keeps its first position and takes the last
// value.
Form::Form(std::initializer_list<std::pair<std::string, std::string>> fields) {
  for (const auto& [name, value] : fields) Set(name, value);
}

std::optional<std::string> DecodeFormComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // Both digits must be there: "%3B" passes with i = 0 and size 3, while "%3" stops here
      // instead of reading past the end.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string EncodeFormComponent(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    // Where char is signed, a byte such as 0xC3 is negative, and its shifted value would index
    // before the start of kHex.
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_' ||
        u == '.' || u == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 15]);
    }
  }
  return out;
}

std::optional<Form> Form::Parse(std::string_view body, size_t maxFields) {
  Form form;
  size_t start = 0;
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view part = body.substr(start, end - start);
    if (!part.empty()) {
      const size_t equals = part.find('=');
      auto name = DecodeFormComponent(part.substr(0, equals));
      auto value = equals == std::string_view::npos ? std::optional<std::string>("")
                                                      : DecodeFormComponent(part.substr(equals + 1));
      if (!name || !value || name->empty()) return std::nullopt;
      // The decoded names are compared, so "a" and "%61" count as the same field.
      if (form.Get(*name) != nullptr) return std::nullopt;
      if (form.fields_.size() >= maxFields) return std::nullopt;
      form.fields_.emplace_back(std::move(*name), std::move(*value));
    }
    start = end + 1;
  }
  return form;
}

const std::string* Form::Get(std::string_view name) const {
  for (const auto& field : fields_) {
    if (field.first == name) return &field.second;
  }
  return nullptr;
}

void Form::Set(std::string name, std::string value) {
  for (auto& field : fields_) {
    if (field.first == name) {
      field.second = std::move(value);
      return;
    }
  }
  fields_.emplace_back(std::move(name), std::move(value));
}

}  // namespace mz::server
