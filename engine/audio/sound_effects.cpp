/*
 * Builds the game's sound effects in code instead of loading them from files. Each recipe mixes
 * tones and noise bursts into its own SynthBuffer; MakeSoundEffect picks the recipe for an effect,
 * levels the result and turns it into a named clip. SoundEffectClip keeps one clip per effect,
 * made on first request, and RegisterSynthesisedClips puts those clips and the tunes into the
 * AudioLibrary under their names. Within a recipe the volumes only set the balance between layers,
 * since the level of the whole is fixed afterwards.
 */
#include "engine/audio/sound_effects.h"

#include <array>

#include "engine/audio/audio_library.h"
#include "engine/audio/synth.h"
#include "engine/audio/tunes.h"

namespace mz {
namespace {

// The list of effects for AllSoundEffects and registration, and also the size of the cache in
// SoundEffectClip. That cache is indexed by the enum value, so the values must run from 0 without
// gaps and each must be listed here: with 27 entries the largest usable value is 26. A new effect
// needs an entry here, a name in SoundEffectName and a case in MakeSoundEffect.
constexpr SoundEffect kAll[] = {SoundEffect::kCoin,  SoundEffect::kSwipe, SoundEffect::kSwipeUp,
                                SoundEffect::kSwipeDown, SoundEffect::kJump,  SoundEffect::kLand,
                                SoundEffect::kCrash, SoundEffect::kHorn,  SoundEffect::kPowerUp,
                                SoundEffect::kButton, SoundEffect::kStingMagnet, SoundEffect::kStingDoubleCoin,
                                SoundEffect::kStingMultiplier, SoundEffect::kUpgrade, SoundEffect::kBuy,
                                SoundEffect::kStingSneaker, SoundEffect::kStingJetpack,
                                SoundEffect::kStingHoverbike, SoundEffect::kStingJetBall, SoundEffect::kStingTrampoline,
                                SoundEffect::kStingKey, SoundEffect::kStingBlueArrow, SoundEffect::kStingSecretBox,
                                SoundEffect::kBoom, SoundEffect::kLoopJetpack, SoundEffect::kLoopHoverbike,
                                SoundEffect::kLoopJetBall};

// Effects peak a little under full scale, so a few at once rarely add up to clipping.
constexpr float kEffectPeak = 0.8f;

// Takes a MIDI note number, where 12 steps double the frequency: 69 is A4 at 440 Hz and 81 is A5
// at 880 Hz.
float Hz(float midi) { return SynthBuffer::MidiToHz(midi); }

// Times are in seconds and sustain is a level. The values are passed on by position, so their
// order must match that of Envelope.
Envelope Env(float attack, float decay, float sustain, float release) { return {attack, decay, sustain, release}; }

// A bell-like note: the fundamental with a quieter octave and a faint, fast-fading twelfth. Pure
// partials keep it sweet when the game plays it a fifth lower.
void Chime(SynthBuffer& b, float freq, float start, float length, float volume) {
  // One Tone is reused for the three partials; whatever is not set again (wave, hold, attack,
  // decay, sustain) carries over to the next.
  Tone t;
  t.wave = Wave::kSine;
  t.frequency = freq;
  // The hold is only a strike. The sound lives in the release, so `length` is the time the note
  // takes to ring out, not its total duration.
  t.held = 0.01f;
  t.envelope = Env(0.003f, 0.01f, 1.0f, length);
  t.volume = volume;
  b.AddTone(t, start);
  // For B5 (about 988 Hz) with length 0.12 and volume 0.5, this layer is at about 1976 Hz, volume
  // 0.175, fading in 0.072 s; the next is at about 2963 Hz, volume 0.06, fading in 0.03 s.
  t.frequency = freq * 2;
  t.envelope.release = length * 0.6f;
  t.volume = volume * 0.35f;
  b.AddTone(t, start);
  t.frequency = freq * 3;
  t.envelope.release = length * 0.25f;
  t.volume = volume * 0.12f;
  b.AddTone(t, start);
}

// Two chimes a fourth apart, the second entering while the first still rings. It starts at 0.055,
// holds 0.01 and rings 0.34, ending at 0.405 s, just inside the 0.42 s buffer; a longer ring needs
// a longer buffer.
SynthBuffer Coin() {
  SynthBuffer b(0.42f);
  Chime(b, Hz(83), 0.0f, 0.12f, 0.5f);   // B5
  Chime(b, Hz(88), 0.055f, 0.34f, 0.6f); // E6
  // Comes after all layers are in, so the last samples run down to silence and the clip does not
  // end in a click. The other one-shot recipes end the same way.
  b.FadeOut(0.02f);
  return b;
}

// The three whooshes are told apart by ear as a player's three moves: the sideways one is short
// and level in pitch, the one for up rises and is bright, the one for down falls and is dark and
// long. Noise through a band (or low-pass) filter is the air; the filter's glide is the pitch.

// Sideways: a short, level swish in the middle of the range.
SynthBuffer SwipeSide() {
  // Hold and release (0.07 + 0.1) fill the buffer exactly, so lengthening either means lengthening
  // the buffer too.
  SynthBuffer b(0.17f);
  NoiseBurst n;
  n.held = 0.07f;
  n.envelope = Env(0.05f, 0.02f, 0.85f, 0.1f);
  n.volume = 1.0f;
  n.filter = FilterKind::kBandPass;
  n.cutoff = 1500;
  n.resonance = 1.2f;
  n.seed = 3;
  b.AddNoise(n, 0);
  // A little air above it.
  n.cutoff = 2600;
  n.volume = 0.3f;
  // A different seed gives this layer its own noise. With the same seed both layers would filter
  // the same samples and sound like one.
  n.seed = 31;
  b.AddNoise(n, 0);
  b.FadeOut(0.02f);
  return b;
}

// Up: swells as it rises, whistling a little, and ends bright.
SynthBuffer SwipeRising() {
  // The attack takes 0.18 s of the 0.22 s hold, which makes the swell: the sound is loudest near
  // the end of the filter's climb rather than at the start.
  SynthBuffer b(0.32f);
  NoiseBurst n;
  n.held = 0.22f;
  n.envelope = Env(0.18f, 0.03f, 0.9f, 0.1f);
  n.volume = 1.0f;
  n.filter = FilterKind::kBandPass;
  n.cutoff = 500;
  n.endCutoff = 5000;
  n.resonance = 3.2f;
  n.seed = 5;
  b.AddNoise(n, 0);
  // Its octave, rising with it.
  n.cutoff = 1000;
  // Both ends of the glide are twice those of the first layer (500 to 5000), so the two stay an
  // octave apart all the way up.
  n.endCutoff = 10000;
  n.volume = 0.25f;
  n.seed = 53;
  b.AddNoise(n, 0);
  b.FadeOut(0.02f);
  return b;
}

// Down: hits at once and sinks, dark, with a low body under it.
SynthBuffer SwipeFalling() {
  // The opposite shape to SwipeRising: a 0.02 s attack puts the loudest moment first, and the long
  // release carries the falling cutoff.
  SynthBuffer b(0.42f);
  NoiseBurst n;
  n.held = 0.1f;
  n.envelope = Env(0.02f, 0.08f, 0.7f, 0.32f);
  n.volume = 1.0f;
  n.filter = FilterKind::kLowPass;
  n.cutoff = 2400;
  n.endCutoff = 150;
  n.resonance = 1.6f;
  n.seed = 7;
  b.AddNoise(n, 0);
  // The body reuses the burst's hold, envelope and resonance, and changes only the filter, its
  // glide, the volume and the seed.
  n.filter = FilterKind::kBandPass;
  n.cutoff = 600;
  n.endCutoff = 90;
  n.volume = 0.6f;
  n.seed = 71;
  b.AddNoise(n, 0.01f);
  b.FadeOut(0.03f);
  return b;
}

// A square wave sweeping up from 260 to 720 Hz, with a triangle exactly an octave below (130 to
// 360) for weight and a short puff of noise for the take-off.
SynthBuffer Jump() {
  SynthBuffer b(0.3f);
  Tone t;
  t.wave = Wave::kSquare;
  t.duty = 0.25f;
  t.frequency = 260;
  t.endFrequency = 720;
  t.held = 0.16f;
  t.envelope = Env(0.004f, 0.12f, 0.35f, 0.1f);
  t.volume = 0.45f;
  b.AddTone(t, 0);
  // Hold and envelope stay as set for the square, so both layers rise and fade as one sound.
  t.wave = Wave::kTriangle;
  t.frequency = 130;
  t.endFrequency = 360;
  t.volume = 0.4f;
  b.AddTone(t, 0);
  NoiseBurst puff;
  puff.held = 0.02f;
  puff.envelope = Env(0.002f, 0.02f, 0.5f, 0.05f);
  puff.volume = 0.35f;
  puff.cutoff = 1800;
  puff.endCutoff = 900;
  b.AddNoise(puff, 0);
  // Applied to the whole mix, so it rounds off the square's upper harmonics and the puff together.
  b.LowPass(5000);
  b.FadeOut(0.02f);
  return b;
}

// A sine dropping from 150 to 48 Hz gives the weight, and a brief dull scrape of noise gives the
// contact with the ground.
SynthBuffer Land() {
  SynthBuffer b(0.24f);
  Tone thump;
  thump.wave = Wave::kSine;
  thump.frequency = 150;
  thump.endFrequency = 48;
  thump.held = 0.09f;
  thump.envelope = Env(0.002f, 0.08f, 0.4f, 0.12f);
  thump.volume = 0.9f;
  b.AddTone(thump, 0);
  NoiseBurst scuff;
  scuff.held = 0.03f;
  scuff.envelope = Env(0.001f, 0.03f, 0.3f, 0.07f);
  scuff.volume = 0.5f;
  scuff.filter = FilterKind::kLowPass;
  scuff.cutoff = 1200;
  scuff.endCutoff = 300;
  scuff.seed = 11;
  b.AddNoise(scuff, 0);
  b.FadeOut(0.02f);
  return b;
}

// Four layers: a noise bang that darkens as it fades, a falling low sine, a metallic clang and a
// few late rattles. The bang's 0.75 s release sets the length; the others are over sooner.
SynthBuffer Crash() {
  SynthBuffer b(0.95f);
  NoiseBurst bang;
  bang.held = 0.05f;
  bang.envelope = Env(0.001f, 0.1f, 0.5f, 0.75f);
  bang.volume = 1.0f;
  bang.filter = FilterKind::kLowPass;
  bang.cutoff = 7000;
  bang.endCutoff = 300;
  bang.resonance = 0.9f;
  bang.seed = 23;
  b.AddNoise(bang, 0);
  Tone low;
  low.wave = Wave::kSine;
  low.frequency = 95;
  low.endFrequency = 38;
  low.held = 0.12f;
  low.envelope = Env(0.001f, 0.1f, 0.6f, 0.3f);
  low.volume = 0.9f;
  b.AddTone(low, 0);
  // Clang: inharmonic partials of a struck panel, each fading at its own pace.
  const float partials[][3] = {{410, 0.7f, 0.18f}, {633, 0.55f, 0.14f}, {1017, 0.4f, 0.1f}, {1466, 0.3f, 0.07f}};
  // Each row is frequency in Hz, fade time in seconds, volume. The higher partials are quieter and
  // fade faster, as in struck metal.
  for (const auto& p : partials) {
    Tone c;
    c.wave = Wave::kSine;
    c.frequency = p[0];
    c.held = 0.005f;
    c.envelope = Env(0.001f, 0.005f, 1.0f, p[1]);
    c.volume = p[2];
    b.AddTone(c, 0.005f);
  }
  // Rattle of loose bits just after the hit.
  for (int i = 0; i < 5; ++i) {
    // The hits come 0.07 s apart, from 0.09 to 0.37 s, each brighter and quieter than the last:
    // volume goes from 0.35 to 0.15. It would reach 0 at i = 7, so more hits need a gentler slope.
    NoiseBurst r;
    r.held = 0.01f;
    r.envelope = Env(0.001f, 0.01f, 0.5f, 0.04f);
    r.volume = 0.35f - 0.05f * i;
    r.cutoff = 2500 + 400.0f * i;
    r.resonance = 2;
    r.seed = 101 + static_cast<uint32_t>(i);
    b.AddNoise(r, 0.09f + 0.07f * i);
  }
  b.FadeOut(0.05f);
  return b;
}

// Four saws in all, two per note. For D#4 (about 311 Hz) the detuned pair lies near 310.2 and
// 312.1 Hz, so the fundamentals beat a little under twice a second.
SynthBuffer Horn() {
  SynthBuffer b(1.35f);
  // Two reeds a minor third apart, each doubled a hair off pitch so they beat like a real horn.
  for (float note : {Hz(63), Hz(66)}) {  // D#4, F#4
    for (float detune : {0.997f, 1.003f}) {
      Tone t;
      t.wave = Wave::kSaw;
      // Starts 1.5% flat, about a quarter of a semitone. The detune is in both ends of the glide,
      // so the pair keeps its beating while it settles.
      t.frequency = note * detune * 0.985f;
      t.endFrequency = note * detune;  // the horn settles up to pitch as the air comes
      t.held = 1.05f;
      t.envelope = Env(0.06f, 0.1f, 0.85f, 0.22f);
      t.volume = 0.25f;
      t.vibratoDepth = 0.04f;
      t.vibratoRate = 5.0f;
      t.vibratoDelay = 0.2f;
      b.AddTone(t, 0);
    }
  }
  // The two filters run over the finished mix: this one dulls the saws' buzz, the next removes
  // what lies below the notes.
  b.LowPass(2000);
  b.HighPass(120);
  b.FadeOut(0.03f);
  return b;
}

// A quick C major run, 0.065 s a step, over a sine sliding up two octaves. The top G6 enters at
// 0.33 s, where a sixth step would fall (5 × 0.065 = 0.325), and so completes the run; change the
// spacing and its start must move too.
SynthBuffer PowerUp() {
  SynthBuffer b(0.9f);
  const float notes[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
  for (int i = 0; i < 5; ++i) {
    Tone t;
    t.wave = Wave::kSquare;
    t.duty = 0.5f;
    t.frequency = Hz(notes[i]);
    t.held = 0.06f;
    t.envelope = Env(0.003f, 0.05f, 0.5f, 0.06f);
    t.volume = 0.28f;
    b.AddTone(t, 0.065f * i);
  }
  Tone top;
  top.wave = Wave::kTriangle;
  top.frequency = Hz(91);  // G6
  top.held = 0.3f;
  top.envelope = Env(0.01f, 0.1f, 0.7f, 0.25f);
  top.volume = 0.45f;
  top.vibratoDepth = 0.25f;
  top.vibratoRate = 9;
  top.vibratoDelay = 0.05f;
  b.AddTone(top, 0.33f);
  Tone rise;
  rise.wave = Wave::kSine;
  rise.frequency = Hz(60);
  rise.endFrequency = Hz(84);
  rise.held = 0.32f;
  rise.envelope = Env(0.02f, 0.1f, 0.8f, 0.2f);
  rise.volume = 0.25f;
  b.AddTone(rise, 0);
  b.LowPass(7000);
  b.FadeOut(0.03f);
  return b;
}

// The power-up stings: short, and each with a shape of its own so the ear tells the kind.
SynthBuffer StingMagnet() {
  // The hum slides up two octaves, G2 to G4, and is held until 0.22 s. The ringing pair starts at
  // 0.2 s, so the two overlap and no gap is heard.
  SynthBuffer b(0.6f);
  Tone hum;
  hum.wave = Wave::kSaw;
  hum.frequency = Hz(43);
  hum.endFrequency = Hz(67);
  hum.held = 0.22f;
  hum.envelope = Env(0.01f, 0.05f, 0.8f, 0.08f);
  hum.volume = 0.3f;
  b.AddTone(hum, 0);
  for (float note : {79.0f, 86.0f}) {  // G5 and D6 ring together once the pull arrives
    Tone ring;
    ring.wave = Wave::kTriangle;
    ring.frequency = Hz(note);
    ring.held = 0.12f;
    ring.envelope = Env(0.004f, 0.08f, 0.5f, 0.2f);
    ring.volume = 0.35f;
    ring.vibratoDepth = 0.15f;
    ring.vibratoRate = 11;
    b.AddTone(ring, 0.2f);
  }
  b.LowPass(6000);
  b.FadeOut(0.03f);
  return b;
}

// ---- the power-up items' stings, the barrel's boom and the flight loops --------------------------

Tone Note(Wave w, float midi, float held, float volume, Envelope e) {
  // Fills in only the fields most tones need. Glide, duty and vibrato keep Tone's defaults until
  // the caller sets them on the returned copy, which must happen before AddTone.
  Tone t;
  t.wave = w;
  t.frequency = Hz(midi);
  t.held = held;
  t.envelope = e;
  t.volume = volume;
  return t;
}

// Two springy hops, each gliding up an octave: C4 to C5 at once, then G4 to G5, a fifth higher, at
// 0.16 s. The fast, deep vibrato makes the wobble.
SynthBuffer StingSneaker() {
  SynthBuffer b(0.55f);
  for (int i = 0; i < 2; ++i) {
    Tone t = Note(Wave::kTriangle, 60.0f + 7 * i, 0.08f, 0.5f, Env(0.002f, 0.05f, 0.6f, 0.12f));
    t.endFrequency = Hz(72.0f + 7 * i);
    t.vibratoDepth = 0.6f;
    t.vibratoRate = 16;
    b.AddTone(t, 0.16f * i);
  }
  b.FadeOut(0.03f);
  return b;
}

// An ignition: the low-pass opens from 400 to 3500 Hz while a saw climbs two octaves beneath it.
// Both are held 0.45 s, so noise and pitch arrive together.
SynthBuffer StingJetpack() {
  SynthBuffer b(0.8f);
  NoiseBurst roar;
  roar.held = 0.45f;
  roar.envelope = Env(0.02f, 0.1f, 0.8f, 0.3f);
  roar.volume = 0.8f;
  roar.filter = FilterKind::kLowPass;
  roar.cutoff = 400;
  roar.endCutoff = 3500;
  roar.seed = 41;
  b.AddNoise(roar, 0);
  Tone rise = Note(Wave::kSaw, 40, 0.45f, 0.25f, Env(0.02f, 0.1f, 0.7f, 0.25f));
  rise.endFrequency = Hz(64);
  b.AddTone(rise, 0);
  b.FadeOut(0.05f);
  return b;
}

// A rising square whine over a steady low saw. The vibrato at 22 a second is too fast to follow as
// pitch and is heard as an engine's roughness.
SynthBuffer StingHoverbike() {
  SynthBuffer b(0.7f);
  Tone whine = Note(Wave::kSquare, 64, 0.4f, 0.22f, Env(0.01f, 0.1f, 0.7f, 0.2f));
  whine.endFrequency = Hz(83);
  whine.duty = 0.3f;
  b.AddTone(whine, 0);
  Tone hum = Note(Wave::kSaw, 40, 0.45f, 0.3f, Env(0.01f, 0.05f, 0.8f, 0.2f));
  hum.vibratoDepth = 0.4f;
  hum.vibratoRate = 22;
  b.AddTone(hum, 0);
  b.LowPass(5000);
  b.FadeOut(0.04f);
  return b;
}

// A short upward pop, then a resonant swirl of noise that starts 0.08 s later, so the pop is heard
// clear of it.
SynthBuffer StingJetBall() {
  SynthBuffer b(0.7f);
  Tone pop = Note(Wave::kSine, 72, 0.03f, 0.6f, Env(0.001f, 0.04f, 0.3f, 0.08f));
  pop.endFrequency = Hz(88);
  b.AddTone(pop, 0);
  NoiseBurst swirl;
  swirl.held = 0.3f;
  swirl.envelope = Env(0.05f, 0.1f, 0.7f, 0.2f);
  swirl.volume = 0.5f;
  swirl.cutoff = 600;
  swirl.endCutoff = 4000;
  swirl.resonance = 3;
  swirl.seed = 57;
  b.AddNoise(swirl, 0.08f);
  b.FadeOut(0.04f);
  return b;
}

// A single triangle bent up from G2 to D4. The wide vibrato, 12 swings a second, carries on
// through the 0.3 s release and gives the spring's quiver.
SynthBuffer StingTrampoline() {
  SynthBuffer b(0.7f);
  Tone boing = Note(Wave::kTriangle, 43, 0.2f, 0.6f, Env(0.002f, 0.1f, 0.6f, 0.3f));
  boing.endFrequency = Hz(62);
  boing.vibratoDepth = 0.8f;
  boing.vibratoRate = 12;
  b.AddTone(boing, 0);
  b.FadeOut(0.04f);
  return b;
}

// An E major arpeggio of chimes 0.06 s apart. Each rings for 0.2 s, so all three sound together as
// a chord by the end.
SynthBuffer StingKey() {
  SynthBuffer b(0.5f);
  const float notes[] = {88, 92, 95};  // E6 G#6 B6
  for (int i = 0; i < 3; ++i) Chime(b, Hz(notes[i]), 0.06f * i, 0.2f, 0.4f);
  b.FadeOut(0.03f);
  return b;
}

// A saw shooting up three octaves, C4 to C7, with a hiss whose high-pass climbs along with it,
// thinning the noise as it goes.
SynthBuffer StingBlueArrow() {
  SynthBuffer b(0.4f);
  Tone zip = Note(Wave::kSaw, 60, 0.14f, 0.35f, Env(0.002f, 0.04f, 0.7f, 0.12f));
  zip.endFrequency = Hz(96);
  b.AddTone(zip, 0);
  NoiseBurst air;
  air.held = 0.12f;
  air.envelope = Env(0.01f, 0.05f, 0.6f, 0.1f);
  air.volume = 0.35f;
  air.filter = FilterKind::kHighPass;
  air.cutoff = 2000;
  air.endCutoff = 7000;
  air.seed = 77;
  b.AddNoise(air, 0);
  // Caps the hiss from above, leaving the air as a band that narrows towards 8000 Hz rather than
  // open noise.
  b.LowPass(8000);
  b.FadeOut(0.03f);
  return b;
}

// A question and its answer: an A minor arpeggio at 0, 0.08 and 0.16 s, then an A major chord at
// 0.3 s. The C turning to C# is what brightens it, so transpose both note lists together.
SynthBuffer StingSecretBox() {
  SynthBuffer b(1.0f);
  const float minor[] = {69, 72, 76};  // A4 C5 E5, softly
  for (int i = 0; i < 3; ++i)
    b.AddTone(Note(Wave::kTriangle, minor[i], 0.06f, 0.3f, Env(0.005f, 0.05f, 0.5f, 0.12f)), 0.08f * i);
  for (float note : {81.0f, 85.0f, 88.0f}) {  // A5 C#6 E6 together: the bright answer
    Tone t = Note(Wave::kSine, note, 0.25f, 0.3f, Env(0.004f, 0.1f, 0.6f, 0.35f));
    t.vibratoDepth = 0.1f;
    t.vibratoRate = 6;
    b.AddTone(t, 0.3f);
  }
  b.FadeOut(0.04f);
  return b;
}

SynthBuffer Boom() {
  SynthBuffer b(1.3f);
  // The note number 0 is only a filler; the next two lines give the pitch directly in Hz, falling
  // from 70 to 28.
  Tone thud = Note(Wave::kSine, 0, 0.15f, 1.0f, Env(0.001f, 0.15f, 0.6f, 0.5f));
  thud.frequency = 70;
  thud.endFrequency = 28;
  b.AddTone(thud, 0);
  NoiseBurst rumble;
  rumble.held = 0.2f;
  rumble.envelope = Env(0.001f, 0.2f, 0.6f, 0.9f);
  rumble.volume = 1.0f;
  rumble.filter = FilterKind::kLowPass;
  rumble.cutoff = 5000;
  rumble.endCutoff = 150;
  rumble.seed = 91;
  b.AddNoise(rumble, 0);
  for (int i = 0; i < 6; ++i) {  // debris pattering down
    NoiseBurst bit;
    bit.held = 0.008f;
    bit.envelope = Env(0.001f, 0.01f, 0.4f, 0.03f);
    // Falls from 0.3 to 0.1 over the six bits and would drop below zero from i = 8. The last bit
    // starts at 0.8 s, while the rumble is still fading.
    bit.volume = 0.3f - 0.04f * i;
    bit.cutoff = 3000 + 300.0f * i;
    bit.resonance = 2;
    bit.seed = 131 + static_cast<uint32_t>(i);
    b.AddNoise(bit, 0.25f + 0.11f * i);
  }
  b.FadeOut(0.05f);
  return b;
}

// The flight loops wrap around their end (the last notes ring into the start), so they loop without
// a click.
SynthBuffer LoopJetpack() {
  // The hold equals the buffer length and the envelope is flat (no attack or release, full
  // sustain), so the level is the same on both sides of the seam. There is no FadeOut in the
  // loops: it would be heard as a dip once every round.
  SynthBuffer b(1.0f);
  NoiseBurst roar;
  roar.held = 1.0f;
  roar.envelope = Env(0, 0, 1, 0);
  roar.volume = 0.7f;
  roar.filter = FilterKind::kLowPass;
  roar.cutoff = 900;
  roar.seed = 43;
  b.AddNoise(roar, 0, true);
  // The filter has to wrap as well; started from rest it would give the first samples a different
  // sound from the last.
  b.LowPass(1200, true);
  return b;
}

// The pitches suit a one-second loop: G2 is about 98.00 Hz and G5 about 783.99 Hz, so each makes
// very nearly a whole number of cycles, and the vibrato makes exactly 4. Another note, vibrato
// rate or buffer length should be checked for the same, or the wave will not meet itself at the
// seam.
SynthBuffer LoopHoverbike() {
  SynthBuffer b(1.0f);
  Tone hum = Note(Wave::kSaw, 43, 1.0f, 0.35f, Env(0, 0, 1, 0));
  hum.vibratoDepth = 0.15f;
  hum.vibratoRate = 4;
  b.AddTone(hum, 0, true);
  Tone top = Note(Wave::kSine, 79, 1.0f, 0.08f, Env(0, 0, 1, 0));
  b.AddTone(top, 0, true);
  b.LowPass(3000, true);
  return b;
}

// As in LoopJetpack, hold and buffer are both one second with a flat envelope. The cutoff stays
// fixed, since a glide would jump back at every repeat.
SynthBuffer LoopJetBall() {
  SynthBuffer b(1.0f);
  NoiseBurst swirl;
  swirl.held = 1.0f;
  swirl.envelope = Env(0, 0, 1, 0);
  swirl.volume = 0.6f;
  swirl.cutoff = 1400;
  swirl.resonance = 2;
  swirl.seed = 59;
  b.AddNoise(swirl, 0, true);
  return b;
}

// The same rising fifth twice, the second time an octave up. The wait between the pairs (0.1 s) is
// longer than the step inside one (0.07 s), so the ear hears two coins, not a run of four notes.
SynthBuffer StingDoubleCoin() {
  SynthBuffer b(0.55f);
  const float notes[] = {81, 88, 93, 100};  // A5 E6, then A6 E7
  const float at[] = {0, 0.07f, 0.17f, 0.24f};
  for (int i = 0; i < 4; ++i) {
    Tone t;
    t.wave = Wave::kSine;
    t.frequency = Hz(notes[i]);
    t.held = 0.04f;
    t.envelope = Env(0.002f, 0.06f, 0.3f, 0.18f);
    t.volume = 0.42f;
    b.AddTone(t, at[i]);
    // Copied once pitch, hold and envelope are set, so the faint square edge follows its sine
    // exactly.
    Tone sparkle = t;
    sparkle.wave = Wave::kSquare;
    sparkle.duty = 0.25f;
    sparkle.volume = 0.08f;
    b.AddTone(sparkle, at[i]);
  }
  b.FadeOut(0.03f);
  return b;
}

// The shop's two: an upgrade is a mechanism clicking up a notch into a bell, a purchase a till.
SynthBuffer Upgrade() {
  SynthBuffer b(0.5f);
  const float notes[] = {64, 68, 71};  // E4 G#4 B4
  for (int i = 0; i < 3; ++i) {
    Tone click;
    click.wave = Wave::kSquare;
    click.duty = 0.3f;
    click.frequency = Hz(notes[i]);
    click.held = 0.02f;
    click.envelope = Env(0.001f, 0.02f, 0.2f, 0.03f);
    click.volume = 0.3f;
    b.AddTone(click, 0.055f * static_cast<float>(i));
  }
  Chime(b, Hz(88), 0.17f, 0.3f, 0.6f);  // E6
  b.FadeOut(0.03f);
  return b;
}

// A tick of noise for the drawer, then two chimes a fifth apart. The first starts at 0.04 s, after
// the tick has died away.
SynthBuffer Buy() {
  SynthBuffer b(0.5f);
  NoiseBurst n;
  n.held = 0.01f;
  n.envelope = Env(0.001f, 0.015f, 0.3f, 0.02f);
  n.volume = 0.6f;
  n.filter = FilterKind::kBandPass;
  n.cutoff = 3200;
  n.resonance = 2;
  n.seed = 11;
  b.AddNoise(n, 0);
  Chime(b, Hz(84), 0.04f, 0.16f, 0.5f);   // C6
  Chime(b, Hz(91), 0.12f, 0.32f, 0.55f);  // G6
  b.FadeOut(0.03f);
  return b;
}

// Two brassy notes, the second bent up a tone. It enters at 0.11 s, while the first is in its
// release (0.08 to 0.13 s), which joins them.
SynthBuffer StingMultiplier() {
  SynthBuffer b(0.6f);
  Tone first;
  first.wave = Wave::kSaw;
  first.frequency = Hz(67);  // G4
  first.held = 0.08f;
  first.envelope = Env(0.005f, 0.04f, 0.7f, 0.05f);
  first.volume = 0.32f;
  b.AddTone(first, 0);
  Tone second = first;
  second.frequency = Hz(74);  // D5, bent up to E5
  second.endFrequency = Hz(76);
  second.held = 0.28f;
  second.envelope = Env(0.005f, 0.05f, 0.75f, 0.12f);
  second.vibratoDepth = 0.2f;
  second.vibratoRate = 7;
  second.vibratoDelay = 0.12f;
  b.AddTone(second, 0.11f);
  // Copied after the second note is complete, so it shares the hold, envelope and vibrato; its
  // bend is the same one 12 semitones higher, and the two move as one.
  Tone octave = second;
  octave.wave = Wave::kSquare;
  octave.frequency = Hz(86);
  octave.endFrequency = Hz(88);
  octave.volume = 0.12f;
  b.AddTone(octave, 0.11f);
  b.LowPass(5000);
  b.FadeOut(0.03f);
  return b;
}

// A very short click: a sine falling a fourth (1760 to 1320 Hz), a triangle an octave below with
// the same envelope, and a 2 ms tick. The tones end at 0.055 s, before the 0.01 s fade begins at
// 0.06 s.
SynthBuffer Button() {
  SynthBuffer b(0.07f);
  Tone t;
  t.wave = Wave::kSine;
  t.frequency = 1760;
  t.endFrequency = 1320;
  t.held = 0.01f;
  t.envelope = Env(0.001f, 0.01f, 0.6f, 0.045f);
  t.volume = 0.6f;
  b.AddTone(t, 0);
  t.wave = Wave::kTriangle;
  t.frequency = 880;
  t.endFrequency = 660;
  t.volume = 0.3f;
  b.AddTone(t, 0);
  NoiseBurst tick;
  tick.held = 0.002f;
  tick.envelope = Env(0.0005f, 0.002f, 0.5f, 0.006f);
  tick.volume = 0.4f;
  tick.filter = FilterKind::kHighPass;
  tick.cutoff = 4000;
  tick.seed = 5;
  b.AddNoise(tick, 0);
  b.FadeOut(0.01f);
  return b;
}

}  // namespace

std::span<const SoundEffect> AllSoundEffects() { return kAll; }

// These become the clip names, and so the keys in the AudioLibrary by which prefabs find a sound.
// They must differ from one another, as adding a clip replaces one of the same name, and renaming
// one breaks the prefabs that use it.
const char* SoundEffectName(SoundEffect e) {
  switch (e) {
    case SoundEffect::kCoin: return "Coin";
    case SoundEffect::kSwipe: return "Swipe";
    case SoundEffect::kSwipeUp: return "SwipeUp";
    case SoundEffect::kSwipeDown: return "SwipeDown";
    case SoundEffect::kJump: return "Jump";
    case SoundEffect::kLand: return "Land";
    case SoundEffect::kCrash: return "Crash";
    case SoundEffect::kHorn: return "Horn";
    case SoundEffect::kPowerUp: return "PowerUp";
    case SoundEffect::kButton: return "Button";
    case SoundEffect::kStingMagnet: return "StingMagnet";
    case SoundEffect::kStingDoubleCoin: return "StingDoubleCoin";
    case SoundEffect::kStingMultiplier: return "StingMultiplier";
    case SoundEffect::kUpgrade: return "Upgrade";
    case SoundEffect::kBuy: return "Buy";
    case SoundEffect::kStingSneaker: return "StingSneaker";
    case SoundEffect::kStingJetpack: return "StingJetpack";
    case SoundEffect::kStingHoverbike: return "StingHoverbike";
    case SoundEffect::kStingJetBall: return "StingJetBall";
    case SoundEffect::kStingTrampoline: return "StingTrampoline";
    case SoundEffect::kStingKey: return "StingKey";
    case SoundEffect::kStingBlueArrow: return "StingBlueArrow";
    case SoundEffect::kStingSecretBox: return "StingSecretBox";
    case SoundEffect::kBoom: return "Boom";
    case SoundEffect::kLoopJetpack: return "LoopJetpack";
    case SoundEffect::kLoopHoverbike: return "LoopHoverbike";
    case SoundEffect::kLoopJetBall: return "LoopJetBall";
  }
  // Reached only by a value that is no enumerator. Leaving out a default case lets compilers warn
  // when a new effect has no name.
  return "Effect";
}

// Synthesises anew on each call and returns a separate clip with its own id; SoundEffectClip is
// the way to get the shared one.
AudioClipHandle MakeSoundEffect(SoundEffect e) {
  // A lambda called on the spot, so the buffer is initialised straight from the chosen recipe. An
  // unknown value falls through to a zero-length buffer.
  SynthBuffer b = [&] {
    switch (e) {
      case SoundEffect::kCoin: return Coin();
      case SoundEffect::kSwipe: return SwipeSide();
      case SoundEffect::kSwipeUp: return SwipeRising();
      case SoundEffect::kSwipeDown: return SwipeFalling();
      case SoundEffect::kJump: return Jump();
      case SoundEffect::kLand: return Land();
      case SoundEffect::kCrash: return Crash();
      case SoundEffect::kHorn: return Horn();
      case SoundEffect::kPowerUp: return PowerUp();
      case SoundEffect::kButton: return Button();
      case SoundEffect::kStingMagnet: return StingMagnet();
      case SoundEffect::kStingDoubleCoin: return StingDoubleCoin();
      case SoundEffect::kStingMultiplier: return StingMultiplier();
      case SoundEffect::kUpgrade: return Upgrade();
      case SoundEffect::kBuy: return Buy();
      case SoundEffect::kStingSneaker: return StingSneaker();
      case SoundEffect::kStingJetpack: return StingJetpack();
      case SoundEffect::kStingHoverbike: return StingHoverbike();
      case SoundEffect::kStingJetBall: return StingJetBall();
      case SoundEffect::kStingTrampoline: return StingTrampoline();
      case SoundEffect::kStingKey: return StingKey();
      case SoundEffect::kStingBlueArrow: return StingBlueArrow();
      case SoundEffect::kStingSecretBox: return StingSecretBox();
      case SoundEffect::kBoom: return Boom();
      case SoundEffect::kLoopJetpack: return LoopJetpack();
      case SoundEffect::kLoopHoverbike: return LoopHoverbike();
      case SoundEffect::kLoopJetBall: return LoopJetBall();
    }
    return SynthBuffer(0);
  }();
  // Done last, on the finished mix, so filters and fades inside a recipe cannot shift the final
  // peak.
  b.Normalize(kEffectPeak);
  return b.ToClip(SoundEffectName(e));
}

AudioClipHandle SoundEffectClip(SoundEffect e) {
  // Holds a handle to each clip until the process ends, so clearing the AudioLibrary does not free
  // them. Since the clip and its id stay the same, a back-end that keys its copies by id needs
  // just one per effect.
  static std::array<AudioClipHandle, std::size(kAll)> made;
  AudioClipHandle& slot = made[static_cast<size_t>(e)];
  if (!slot) slot = MakeSoundEffect(e);
  return slot;
}

// Makes whatever effects have not been made yet, so the synthesis cost falls here rather than at
// first play. Add replaces clips of the same name: a clip meant to override one of these must be
// added afterwards.
void RegisterSynthesisedClips() {
  for (SoundEffect e : kAll) AudioLibrary::Add(SoundEffectClip(e));
  for (TuneId t : AllTunes()) AudioLibrary::Add(TuneClip(t));
}

}  // namespace mz
