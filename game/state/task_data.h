#pragma once
// The task ladder: 160 built-in tasks on 16 pages of 10. The player works on one page at a time;
// finishing its ten tasks gives a scratch card and opens the next page. Every module that counts an
// event reports it here:
//
//   TaskData::HandleTask(3, 1, TaskData::targetTask[3], 0);                 // a jump (additive)
//   TaskData::HandleTaskStay(11, secondsInLane, TaskData::targetTask[11]);  // a streak
//
// Task n lies on page n / 10 at position n % 10; a task off the current page never changes.
#include <array>
#include <functional>

namespace TaskData {

inline constexpr int kTaskCount = 160;
inline constexpr int kTasksPerPage = 10;

/// How a task's counter moves.
enum class TaskKind {
  kAdd,       // HandleTask: the amounts add up to the target
  kSave,      // HandleTaskSave: additive, and the counter is saved after each report
  kStay,      // HandleTaskStay: a streak value reaches the target
  kLess,      // HandleTaskLess: a value at or below the limit
  kSkipOnly,  // no event counts it; only skipping finishes it
};

/// The target of every task: the first number of its text (1 where the text has none; 6 for 121).
extern const std::array<float, kTaskCount> targetTask;
TaskKind KindOf(int indexTask);
/// Tasks whose counter starts again from 0 at each run while their page is the current one.
bool IsOneRunTask(int indexTask);

// ---- ladder state -----------------------------------------------------------------------------
inline int pageTask = 0;      // current page, 0..maxPage; saved as "SaveTaskPage"
inline int pageTaskShow = 0;  // page shown in the task list
inline std::array<int, kTasksPerPage> listTask{};  // 1 = done, for the current page; "SaveTaskList"
inline int maxPage = 15;
inline std::array<float, kTaskCount> countVar{};  // progress of every task
// Streak values kept by the run and passed to the streak tasks.
inline float countTimeStay = 0;
inline float countTimeRun = 0;
inline float countScoreNoDiamond = 0;
inline float countScoreNoJump = 0;
inline float countScoreNoItem = 0;
inline int diamondSkip = 5000;    // coin price of skipping a task
inline int newTaskDone = -1;      // a task finished while its toast could not show; -1 for none
inline bool newTaskPage = false;  // a page finished while its reward could not be given

// ---- reports ----------------------------------------------------------------------------------
/// Adds `numX` to the task's counter (kept at `minValue` or above); reaching `maxValue` finishes it.
void HandleTask(int indexTask, float numX, float maxValue, float minValue = 0);
/// HandleTask, then the counter is saved under "SaveTask" + index.
void HandleTaskSave(int indexTask, float numX, float maxValue, float minValue = 0);
/// Finishes the task when the streak `numX` reaches `maxValue`.
void HandleTaskStay(int indexTask, float numX, float maxValue);
/// Finishes the task when `numX` is at or below `minValue`.
void HandleTaskLess(int indexTask, float numX, float minValue);
/// True when the task is done or lies on another page than the current one.
bool CheckTaskDone(int indexTask);
/// Marks the task done; a page whose ten tasks are done moves the ladder on.
void UpdateTaskDone(int indexTask);
/// A purchase paid in diamonds: the price counts towards the six tasks of diamonds spent.
void ReportSpending(int price);
/// At the start of every run: the run timer and the one-run counters of the current page go to 0.
void ResetOneRun();
/// Reads the page, its ten flags and the saved counter of task 114 (once per launch).
void LoadDataTask();
/// Saves the page and its ten flags.
void SaveTaskData();
/// Saves one task's counter.
void SaveTaskValue(int indexTask);

/// Back to the state of a process that has just started (tests, and the state reset of Modules).
void ResetToInitialValues();

// ---- hooks the main page sets -----------------------------------------------------------------
/// The main page with its in-run display is on screen, so a finished task's toast can show now.
inline std::function<bool()> canShowTaskToast;
/// Shows the toast of a finished task.
inline std::function<void(int indexTask)> showMessageTask;
/// The main page is on screen, so the scratch card of a finished page can be given now.
inline std::function<bool()> mainPageVisible;

}  // namespace TaskData
