#pragma once
// The two downloads of the terrain pack loader (the version reply and the pack through the download
// cache) behind one small seam, so the loader can be driven by a stand-in server in tests. The
// default goes through the engine's web requests and download cache.
#include <memory>
#include <string>

class TerrainPackWeb {
 public:
  /// One request in flight; polled by the loader's routines.
  class Request {
   public:
    virtual ~Request() = default;
    virtual bool done() const = 0;
    virtual bool isError() const = 0;
    virtual std::string error() const = 0;
    virtual std::string text() const = 0;
    virtual float progress() const = 0;
    /// A whole reply came in (of any status), as opposed to none: refused, stalled, cut off.
    virtual bool answered() const { return done() && !isError(); }
  };

  virtual ~TerrainPackWeb() = default;
  /// A plain GET whose reply is read as text.
  virtual std::shared_ptr<Request> Get(const std::string& url) = 0;
  virtual bool CacheReady() = 0;
  virtual void ClearCache() = 0;
  /// A GET served from the download cache when a copy at `version` is kept there.
  virtual std::shared_ptr<Request> GetCached(const std::string& url, int version) = 0;

  /// The engine's web requests and download cache.
  static std::shared_ptr<TerrainPackWeb> Engine();
};
