/*
 * Names the silent player's settings to a visitor, leaving out clip and playCount.
 */
#include "game/state/sound_player.h"

void SilentSoundPlayer::Visit(mz::FieldVisitor& v) {
  v("pitch", pitch);
  v("volume", volume);
  v("loop", loop);
  v("playOnAwake", playOnAwake);
  v("music", music);
}
