// The back-end for machines without a sound device, headless runs and tests: voices are numbers and
// nothing is rendered. Sources keep their own time, so they play, loop and finish exactly as they
// would with sound.
#include "engine/audio/audio_backend.h"

namespace mz {
namespace {

class SilentBackend final : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  bool audible() const override { return false; }
  VoiceId Start(const AudioClipHandle&, double, const VoiceSettings&) override {
    if (++next_ == 0) ++next_;
    return next_;
  }
  void Update(VoiceId, const VoiceSettings&) override {}
  void SetPaused(VoiceId, bool) override {}
  void Stop(VoiceId) override {}
  void SetListener(Vector3, Vector3, Vector3) override {}

 private:
  VoiceId next_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace mz
