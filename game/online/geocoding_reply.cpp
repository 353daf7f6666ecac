/*
 * Builds the query text for a reverse-geocoding request and reads the country code out of the XML
 * reply. Elements are looked up by name at any depth, and the reader gives nullopt as soon as a
 * piece it needs is absent.
 */
#include "game/online/geocoding_reply.h"

#include <charconv>
#include <cstring>

#include <pugixml.hpp>

namespace online {
namespace {

pugi::xml_node FirstByName(const pugi::xml_node& root, const char* name) {
  return root.find_node([name](const pugi::xml_node& n) { return std::strcmp(n.name(), name) == 0; });
}

std::string ShortestNumber(double v) {
  char buf[64];
  // to_chars ignores the locale, so the decimal mark stays a point and cannot be confused with the
  // comma between the coordinates.
  auto res = std::to_chars(buf, buf + sizeof(buf), v);
  return std::string(buf, res.ptr);
}

}  // namespace

std::optional<std::string> CountryFromGeocodingReply(const std::string& xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return std::nullopt;
  pugi::xml_node status = FirstByName(doc, "status");
  if (!status || std::strcmp(status.first_child().value(), "OK") != 0) return std::nullopt;
  pugi::xml_node result = FirstByName(doc, "result");
  if (!result) return std::nullopt;
  std::string candidate;
  bool found = false;
  for (pugi::xml_node child : result.children()) {
    if (std::strcmp(child.name(), "address_component") != 0) continue;
    for (pugi::xml_node part : child.children()) {
      if (std::strcmp(part.name(), "short_name") == 0) {
        // Held until a type of "country" confirms it: short_name "FR" followed by type "country"
        // gives "FR". The scan stops at that type, so short_name has to come before it.
        candidate = part.first_child().value();
      } else if (std::strcmp(part.name(), "type") == 0 && std::strcmp(part.first_child().value(), "country") == 0) {
        found = true;
        break;
      }
    }
    if (found) break;
  }
  if (!found || candidate.empty()) return std::nullopt;
  return candidate;
}

std::string GeocodingQuery(double latitude, double longitude) {
  return "latlng=" + ShortestNumber(latitude) + "," + ShortestNumber(longitude) + "&sensor=true";
}

}  // namespace online
