#pragma once
// The texts of the task ladder, in the 11 languages of the text table.
#include "game/lang/all_languages.h"

namespace LanguageTask {

using AllLanguages::LangText;

extern const LangText taskTitleBonus;  // title of the reward for a finished page of tasks

}  // namespace LanguageTask
