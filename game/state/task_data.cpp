/*
 * Runs a ladder of tasks in pages of ten, of which only the current page counts. Reports reach the
 * Handle functions, which ask CheckTaskDone, then add to a counter or compare one value, and call
 * UpdateTaskDone when the target is met. That sets the task's flag, announces it and, once no flag
 * is 0, moves on a page. Page and flags are saved as a pair, while counters have keys of their
 * own. LoadDataTask has to come before the first report, or reports are judged against the wrong
 * page.
 */
#include "game/state/task_data.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "game/lang/language_task.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace TaskData {

static_assert(kTaskCount == LanguageTask::kTaskCount, "a text for every task");

// The first number of each task's text, in task order, ten to a line (one line per page).
const std::array<float, kTaskCount> targetTask = {
    100, 1000, 2, 20, 1, 2, 10, 5, 2000, 30,                                  // page 0
    100, 6, 200, 500, 20, 20, 6000, 1, 1000, 30,                              // page 1
    1, 3, 8, 2, 1, 2, 7, 3, 50, 10,                                           // page 2
    1, 2, 3, 10, 12, 10, 1000, 10, 5, 4,                                      // page 3
    30, 200, 5, 5, 40, 400, 10, 100000, 5, 10,                                // page 4
    3, 30, 50000, 50000, 30, 6, 3, 2, 250000, 1,                              // page 5
    15, 3, 250, 80, 80000, 4, 1, 15, 8, 200,                                  // page 6
    15000, 500000, 1500, 6, 15, 5, 15, 25, 250000, 25,                        // page 7
    1, 2000, 5000, 25, 1, 50000, 50, 200, 10, 5,                              // page 8
    10, 2000, 100, 3000, 2000000, 5, 15, 200, 60000, 300,                     // page 9
    1, 500, 10000, 10, 20000, 2, 4000, 250, 5, 80000,                         // page 10
    120, 4000, 500, 500, 20, 4000, 500, 6000, 4, 100,                         // page 11
    1000, 6, 30, 50000, 400000, 8, 10, 5000, 25, 50,                          // page 12
    20, 3, 240, 80, 15000, 800000, 30, 300, 80, 200,                          // page 13
    120000, 10, 500000, 12000, 20, 6, 24, 300, 1500000, 100,                  // page 14
    1000, 70, 15, 120000, 20, 12, 900000, 2000000, 25000, 30,                 // page 15
};

namespace {

// These lists hold indices over the whole ladder: 36 is page 3, position 6, both counted from 0.
// An index belongs in at most one of the first four lists, as KindOf answers with the first hit;
// one found in none of them is kAdd. The one-run list is independent and may overlap them, as 149
// does.
constexpr int kStayTasks[] = {11, 13, 22, 36, 46, 72, 79, 81, 82, 83, 102, 111, 134, 143, 153, 154, 158, 159};
constexpr int kLessTasks[] = {29, 108};
constexpr int kSaveTasks[] = {95, 114};
constexpr int kSkipOnlyTasks[] = {33, 51, 112, 147, 149};
constexpr int kOneRunTasks[] = {1,   7,   8,   12,  16,  18,  19,  25,  26,  27,  42,  43,  44,  45,  49,
                                50,  52,  55,  65,  74,  76,  78,  85,  99,  107, 109, 119, 120, 122, 123,
                                125, 130, 136, 140, 148, 149, 151, 152, 155, 157};

template <size_t N>
bool Contains(const int (&list)[N], int value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

bool ValidTask(int indexTask) { return indexTask >= 0 && indexTask < kTaskCount; }

const char* const kDefaultTaskList = "0;0;0;0;0;0;0;0;0;0";

}  // namespace

TaskKind KindOf(int indexTask) {
  if (Contains(kStayTasks, indexTask)) return TaskKind::kStay;
  if (Contains(kLessTasks, indexTask)) return TaskKind::kLess;
  if (Contains(kSaveTasks, indexTask)) return TaskKind::kSave;
  if (Contains(kSkipOnlyTasks, indexTask)) return TaskKind::kSkipOnly;
  return TaskKind::kAdd;
}

bool IsOneRunTask(int indexTask) { return Contains(kOneRunTasks, indexTask); }

// True means there is nothing to count, not only that the task is finished: a task of another page
// gives true, which is how its reports are dropped. With pageTask at 3, index 36 looks at flag 6,
// while 46 returns at the page test.
bool CheckTaskDone(int indexTask) {
  assert(ValidTask(indexTask) && "task index out of range");
  if (!ValidTask(indexTask)) return true;
  if (indexTask / kTasksPerPage != pageTask) return true;
  return listTask[static_cast<size_t>(indexTask % kTasksPerPage)] == 1;
}

// numX is a step, not a total, and a negative one cannot take the count below minValue. The count
// is not reset at the target: 28 plus 5 against 30 leaves 33 and finishes the task, and while its
// flag is set further reports stop at the first check.
void HandleTask(int indexTask, float numX, float maxValue, float minValue) {
  if (CheckTaskDone(indexTask)) return;
  float& count = countVar[static_cast<size_t>(indexTask)];
  count += numX;
  if (count < minValue) count = minValue;
  if (count >= maxValue) UpdateTaskDone(indexTask);
}

// The counter is written after each report, even one that HandleTask turned away.
void HandleTaskSave(int indexTask, float numX, float maxValue, float minValue) {
  HandleTask(indexTask, numX, maxValue, minValue);
  SaveTaskValue(indexTask);
}

// numX is the whole value reached, not a step. Nothing is summed, so a single report has to meet
// the target alone.
void HandleTaskStay(int indexTask, float numX, float maxValue) {
  if (!CheckTaskDone(indexTask) && numX >= maxValue) UpdateTaskDone(indexTask);
}

// Report a value here only when it is final: one that is still small because it is early would
// finish the task.
void HandleTaskLess(int indexTask, float numX, float minValue) {
  if (!CheckTaskDone(indexTask) && numX <= minValue) UpdateTaskDone(indexTask);
}

void ReportSpending(int price) {
  struct SpentTask {
    int index;
    float target;
  };
  // The targets repeat those of targetTask at the same indices (53 holds 50000), so a change there
  // is needed here too. Each entry lies on a different page, and HandleTask accepts only the page
  // that is current when the entry's turn comes.
  static constexpr SpentTask kSpentTasks[] = {{53, 50000},   {64, 80000},   {94, 2000000},
                                              {124, 400000}, {135, 800000}, {156, 900000}};
  for (const SpentTask& task : kSpentTasks) HandleTask(task.index, static_cast<float>(price), task.target);
}

// The page is not checked here: index 36 sets flag 6 of whatever page is current. Callers
// therefore ask CheckTaskDone first.
void UpdateTaskDone(int indexTask) {
  assert(ValidTask(indexTask) && "task index out of range");
  if (!ValidTask(indexTask)) return;
  listTask[static_cast<size_t>(indexTask % kTasksPerPage)] = 1;
  Modules::PlayAudioClipFree(Modules::audioTaskDone, false);
  // When a toast cannot be shown, or either hook is null, the index waits in newTaskDone. It holds
  // one index, so a later task replaces an earlier one.
  if (canShowTaskToast && canShowTaskToast() && showMessageTask)
    showMessageTask(indexTask);
  else
    newTaskDone = indexTask;

  if (std::find(listTask.begin(), listTask.end(), 0) != listTask.end()) {
    SaveTaskData();
    return;
  }
  // The page is complete. The last page starts over with its flags cleared; its counters stay, so
  // a task already at its target finishes again on its next report.
  pageTask = std::min(pageTask + 1, maxPage);
  // Clearing has to come before the save: stored with the old flags, each task of the new page
  // would read as done.
  listTask.fill(0);
  SaveTaskData();
  // With the main page out of sight, or no hook set, the bonus is not shown now and newTaskPage
  // records that a page was completed.
  if (mainPageVisible && mainPageVisible())
    Modules::BonusMissionsChallenge(6, AllLanguages::Text(LanguageTask::taskTitleBonus, Modules::indexLanguage), 1,
                                    mz::Vector3{}, true);
  else
    newTaskPage = true;
}

// Only counters of the current page are cleared: on page 4 those are 42, 43, 44, 45 and 49. Done
// flags stay, so a task finished in an earlier run remains finished.
void ResetOneRun() {
  countTimeRun = 0;
  for (int position = 0; position < kTasksPerPage; ++position) {
    int indexTask = pageTask * kTasksPerPage + position;
    if (ValidTask(indexTask) && IsOneRunTask(indexTask)) countVar[static_cast<size_t>(indexTask)] = 0;
  }
}

void LoadDataTask() {
  std::string page = SaveLoadData::LoadData("SaveTaskPage", true);
  pageTask = Modules::IntParseFast(page.empty() ? "0" : page);

  std::string flags = SaveLoadData::LoadData("SaveTaskList", true);
  std::vector<std::string> parts = Modules::SplitList(flags.empty() ? kDefaultTaskList : flags);
  // A list of the wrong length is dropped whole for cleared flags, which keeps the loop below
  // within the parts.
  if (parts.size() != static_cast<size_t>(kTasksPerPage)) parts = Modules::SplitList(kDefaultTaskList);
  for (int i = 0; i < kTasksPerPage; ++i) listTask[static_cast<size_t>(i)] = Modules::IntParseFast(parts[static_cast<size_t>(i)]);

  // Of the counters, this pass restores the one for task 114; the others keep what they hold in
  // memory.
  std::string count114 = SaveLoadData::LoadData("SaveTask114", true);
  countVar[114] = static_cast<float>(Modules::IntParseFast(count114.empty() ? "0" : count114));
}

// The flags carry no page number, so they mean something only beside the page saved with them;
// write both or neither.
void SaveTaskData() {
  SaveLoadData::SaveData("SaveTaskPage", std::to_string(pageTask), true);
  std::vector<std::string> flags;
  for (int f : listTask) flags.push_back(std::to_string(f));
  SaveLoadData::SaveData("SaveTaskList", Modules::JoinList(flags), true);
}

// The index becomes part of the key: a count of 249.6 for task 114 is stored as "250" under
// "SaveTask114", where LoadDataTask looks for it.
void SaveTaskValue(int indexTask) {
  assert(ValidTask(indexTask) && "task index out of range");
  if (!ValidTask(indexTask)) return;
  // Counters are whole counts; the integer encoding of the store keeps them without a sign.
  int count = std::max(0, Modules::RoundToInt(countVar[static_cast<size_t>(indexTask)]));
  SaveLoadData::SaveData("SaveTask" + std::to_string(indexTask), std::to_string(count), true);
}

// Memory alone is reset; what is stored stays until the next save. maxPage is the last of sixteen
// pages counted from 0, and a newTaskDone of -1 means no task is waiting to be announced.
void ResetToInitialValues() {
  pageTask = 0;
  pageTaskShow = 0;
  listTask.fill(0);
  maxPage = 15;
  countVar.fill(0);
  countTimeStay = countTimeRun = countScoreNoDiamond = countScoreNoJump = countScoreNoItem = 0;
  diamondSkip = 5000;
  newTaskDone = -1;
  newTaskPage = false;
}

}  // namespace TaskData
