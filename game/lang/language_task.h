#pragma once
// The texts of the task ladder, in the 11 languages of the text table:
//
//   label->text = AllLanguages::Text(LanguageTask::taskContent()[n], Modules::indexLanguage);
#include <array>
#include <vector>

#include "game/lang/all_languages.h"

namespace LanguageTask {

using AllLanguages::kLanguageCount;
using AllLanguages::LangText;
inline constexpr int kTaskCount = 160;

extern const LangText taskTitle;       // the task list's title; also the menu's task button
extern const LangText taskNote;        // how the list pays out
extern const LangText taskMessage;     // the toast of a finished task
extern const LangText taskSkipNote;    // after the price of a skip
extern const LangText taskCantSkip;    // a task that cannot be skipped
extern const LangText taskNotEnough;   // too few diamonds for a skip
extern const LangText taskTitleBonus;  // title of the reward for a finished page of tasks
extern const LangText taskButSkip;     // the skip button

/// The fields above with their keys.
const std::vector<AllLanguages::NamedText>& EveryText();

/// The text of every task, `taskContent()[task][language]`; each holds its target, the task's first
/// number. Made on the first call.
const std::array<LangText, kTaskCount>& taskContent();

}  // namespace LanguageTask
