/*
 * Runs a self-renewing timer that rewrites a caption: CallStart fetches the word, and UpdateText
 * schedules its own next call.
 */
#include "game/state/text_loading.h"

#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/state/modules.h"

void TextLoading::Visit(mz::FieldVisitor& v) {
  v("textLoading", textLoading);
  v("originText", originText);
  v("numDots", numDots);
}

void TextLoading::CallStart() {
  originText = AllLanguages::Text(AllLanguages::topLoading, Modules::indexLanguage);
  // Drops a pending tick, so a repeated CallStart does not leave two timer chains running.
  CancelInvoke(&TextLoading::UpdateText);
  numDots = 0;
  Invoke(&TextLoading::UpdateText, 0.25f);
}

void TextLoading::UpdateText() {
  // Counts 1, 2, 3, 0, so the first tick already shows one dot.
  numDots = (numDots + 1) % 4;
  if (mz::Text* label = textLoading.Get()) label->text = originText + std::string(static_cast<size_t>(numDots), '.');
  Invoke(&TextLoading::UpdateText, 1.0f);
}
