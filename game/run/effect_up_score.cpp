/*
 * Animates a number label in fixed steps. StartEffect works out the change per step and sets
 * mesEffect; FixedUpdate then counts up while runUp and runTime lead it through growing, one
 * turning step and shrinking, until a last step writes the exact values and clears mesEffect.
 */
#include "game/run/effect_up_score.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/text.h"

using namespace mz;

namespace {
int Round(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

void EffectUpScore::Start() {
  if (!started_) Remember();
}

// Runs once per component, so a later effect, even one started while the label is swollen, still
// returns to the original colour and size.
void EffectUpScore::Remember() {
  started_ = true;
  if (!myText) myText = GetComponent<Text>();
  // Fewer than two steps would leave the phases no step to divide the change over.
  timeEffect = std::max(2, timeEffect);
  // Whole-number half: 5 steps give phases of 2. With the minimum of 2 above it is at least 1, so
  // StartEffect can divide by it.
  timeHalfEffect = timeEffect / 2;
  if (Text* t = myText.Get()) {
    oldColor = t->color;
    oldSize = static_cast<float>(t->fontSize);
  }
}

void EffectUpScore::StartEffect(float score) {
  // A label started before its first frame remembers its look now.
  if (!started_) Remember();
  scoreNew = score;
  stepScore = score / static_cast<float>(timeEffect);
  const float half = static_cast<float>(timeHalfEffect);
  stepColor = Color((colorEffect.r - oldColor.r) / half, (colorEffect.g - oldColor.g) / half,
                    (colorEffect.b - oldColor.b) / half, (colorEffect.a - oldColor.a) / half);
  stepSize = static_cast<float>(addSizeFont) / half;
  scoreRun = 0;
  runTime = 0;
  mesEffect = true;
  runUp = true;
}

void EffectUpScore::FixedUpdate() {
  if (!mesEffect) return;
  Text* t = myText.Get();
  // A score of 200 over 10 steps adds 20 each time: 100 at the peak, 220 on the 11th step, then
  // exactly 200.
  scoreRun += stepScore;
  if (t) t->text = std::to_string(Round(scoreRun));
  if (runTime < timeHalfEffect) {
    ++runTime;
    if (!t) return;
    const float sign = runUp ? 1.0f : -1.0f;
    t->color = Color(t->color.r + sign * stepColor.r, t->color.g + sign * stepColor.g, t->color.b + sign * stepColor.b,
                     t->color.a + sign * stepColor.a);
    t->fontSize = Round(static_cast<float>(t->fontSize) + sign * stepSize);
  } else if (runUp) {
    runUp = false;
    runTime = 0;
  } else {
    mesEffect = false;
    if (!t) return;
    t->text = std::to_string(Round(scoreNew));
    // Setting the remembered look outright removes any rounding drift from the steps.
    t->color = oldColor;
    t->fontSize = Round(oldSize);
  }
}

void EffectUpScore::Visit(FieldVisitor& v) {
  v("timeEffect", timeEffect);
  v("timeHalfEffect", timeHalfEffect);
  v("colorEffect", colorEffect);
  v("addSizeFont", addSizeFont);
  v("myText", myText);
  v("mesEffect", mesEffect);
  v("oldColor", oldColor);
  v("oldSize", oldSize);
  v("stepScore", stepScore);
  v("stepColor", stepColor);
  v("stepSize", stepSize);
  v("runUp", runUp);
  v("scoreNew", scoreNew);
  v("scoreRun", scoreRun);
  v("runTime", runTime);
}
