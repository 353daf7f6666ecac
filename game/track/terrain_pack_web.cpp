/*
 * Adapts the engine's web requests and download cache to the loader's seam: EngineWeb starts a
 * request and wraps it in an EngineRequest, which forwards the polling calls.
 */
#include "game/track/terrain_pack_web.h"

#include "engine/net/download_cache.h"
#include "engine/net/web_request.h"

namespace {

class EngineRequest final : public TerrainPackWeb::Request {
 public:
  explicit EngineRequest(std::shared_ptr<mz::WebRequest> r) : r_(std::move(r)) {}
  // A null request reads as finished, failed and unanswered, so a routine waiting on done() does
  // not wait forever.
  bool done() const override { return !r_ || r_->done(); }
  bool isError() const override { return !r_ || r_->isError(); }
  std::string error() const override { return r_ ? r_->error() : "no request"; }
  std::string text() const override { return r_ ? r_->text() : std::string(); }
  float progress() const override { return r_ ? r_->downloadProgress() : 1.0f; }
  // Asks the engine request itself; under the base rule a request that ended in an error would not
  // count as answered.
  bool answered() const override { return r_ && r_->answered(); }

 private:
  std::shared_ptr<mz::WebRequest> r_;
};

class EngineWeb final : public TerrainPackWeb {
 public:
  std::shared_ptr<Request> Get(const std::string& url) override {
    return std::make_shared<EngineRequest>(mz::WebRequest::Get(url));
  }
  bool CacheReady() override { return mz::DownloadCache::ready(); }
  void ClearCache() override { mz::DownloadCache::ClearCache(); }
  std::shared_ptr<Request> GetCached(const std::string& url, int version) override {
    return std::make_shared<EngineRequest>(mz::DownloadCache::Get(url, version));
  }
};

}  // namespace

std::shared_ptr<TerrainPackWeb> TerrainPackWeb::Engine() { return std::make_shared<EngineWeb>(); }
