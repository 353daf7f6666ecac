#pragma once
// A versioned cache of downloaded packs on disk: a request made through it is served from the cache
// when a copy of the same address and version is there, and otherwise downloaded and stored.
#include <memory>
#include <string>

#include "engine/net/web_request.h"

namespace mz {

class DownloadCache {
 public:
  /// Sets the folder (the platform puts it under the data folder); the cache is ready afterwards.
  static void SetFolder(std::string folder);
  static bool ready();
  /// Empties the cache. True when everything could be removed.
  static bool ClearCache();
  /// A request for `url` at `version`; the reply is stored once it completes without error.
  static std::shared_ptr<WebRequest> Get(const std::string& url, int version);
  /// Call once a frame (the web module does) so finished downloads are written to the cache.
  static void Poll();
  static bool Has(const std::string& url, int version);
};

}  // namespace mz
