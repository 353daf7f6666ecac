// The task ladder: progress of the four counting kinds, finishing a page, the last page, the
// per-run counters and what is saved.
#include "game/state/task_data.h"

#include "state_fixture.h"

namespace {

using statetest::StateTest;

// Each test begins with the device key in use, set after the base SetUp. A test that relaunches
// the game has to call UseDeviceKey again before it loads, as the one for task 114 does.
class TaskDataTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    UseDeviceKey();
  }
  /// Finishes every task of the current page except `keep` by skipping them.
  void FinishPageExcept(int keep) {
    // pageTask is read again on every pass, so the page must not turn before i is 9. With a `keep`
    // of -1 all ten tasks are finished and the page turns on the last pass, after which nothing
    // touches the new page.
    for (int i = 0; i < 10; ++i)
      if (TaskData::pageTask * 10 + i != keep) TaskData::UpdateTaskDone(TaskData::pageTask * 10 + i);
  }
};

TEST(TaskTargets, FirstNumberOfEachTaskText) {
  const std::pair<int, float> cases[] = {{0, 100},    {1, 1000},     {24, 1},      {29, 10},      {38, 5},
                                         {47, 100000}, {59, 1},      {66, 1},      {70, 15000},   {94, 2000000},
                                         {102, 10000}, {108, 5},      {121, 6},     {134, 15000},  {148, 1500000},
                                         {157, 2000000}, {159, 30}};
  for (auto [task, target] : cases) EXPECT_FLOAT_EQ(TaskData::targetTask[static_cast<size_t>(task)], target) << task;
}

TEST(TaskTargets, CountingKindOfEachTask) {
  const std::pair<int, TaskData::TaskKind> cases[] = {
      {0, TaskData::TaskKind::kAdd},       {11, TaskData::TaskKind::kStay},      {153, TaskData::TaskKind::kStay},
      {29, TaskData::TaskKind::kLess},     {108, TaskData::TaskKind::kLess},     {95, TaskData::TaskKind::kSave},
      {114, TaskData::TaskKind::kSave},    {33, TaskData::TaskKind::kSkipOnly},  {149, TaskData::TaskKind::kSkipOnly},
      {121, TaskData::TaskKind::kAdd}};
  for (auto [task, kind] : cases) EXPECT_EQ(TaskData::KindOf(task), kind) << task;
  int stays = 0;
  // Each comparison adds 0 or 1. The total catches a task that slips into or out of this kind
  // without being among the samples above.
  for (int i = 0; i < TaskData::kTaskCount; ++i) stays += TaskData::KindOf(i) == TaskData::TaskKind::kStay;
  EXPECT_EQ(stays, 18);
}

// The counter goes 60, then 60 - 80 = -20, which is raised to the minimum 0, then 100. Being equal
// to the target is enough to finish.
TEST_F(TaskDataTest, AdditiveTaskFinishesWhenItsCounterReachesTheTarget) {
  TaskData::HandleTask(0, 60, 100, 0);
  EXPECT_FALSE(TaskData::CheckTaskDone(0));
  TaskData::HandleTask(0, -80, 100, 0);
  EXPECT_FLOAT_EQ(TaskData::countVar[0], 0) << "kept at the minimum";
  TaskData::HandleTask(0, 100, 100, 0);
  EXPECT_TRUE(TaskData::CheckTaskDone(0));
  EXPECT_EQ(TaskData::listTask[0], 1);
  // Finishing the task saves the list by itself; the test calls no save routine.
  EXPECT_EQ(SaveLoadData::LoadData("SaveTaskList", true), "1;0;0;0;0;0;0;0;0;0");
  TaskData::HandleTask(0, 5, 100, 0);
  EXPECT_FLOAT_EQ(TaskData::countVar[0], 100) << "a done task stops counting";
}

// Each value given here would finish its task if page 1 or 2 were open. CheckTaskDone answers true
// for a task off the current page, so its answer alone does not prove that the task was finished;
// the counter and the list show that nothing was recorded.
TEST_F(TaskDataTest, TasksOffTheCurrentPageNeverChange) {
  TaskData::HandleTask(12, 5000, 200, 0);
  TaskData::HandleTaskStay(11, 60, 6);
  TaskData::HandleTaskLess(29, 0, 10);
  EXPECT_TRUE(TaskData::CheckTaskDone(12));
  EXPECT_FLOAT_EQ(TaskData::countVar[12], 0);
  EXPECT_EQ(TaskData::listTask, (std::array<int, 10>{}));
}

TEST_F(TaskDataTest, DiamondsSpentCountOnTheSpendingTasksOfTheCurrentPage) {
  TaskData::pageTask = 5;  // task 53: spend 50000 diamonds
  TaskData::ReportSpending(30000);
  EXPECT_FLOAT_EQ(TaskData::countVar[53], 30000);
  EXPECT_FALSE(TaskData::CheckTaskDone(53));
  TaskData::ReportSpending(20000);
  EXPECT_TRUE(TaskData::CheckTaskDone(53));
  EXPECT_FLOAT_EQ(TaskData::countVar[64], 0) << "task 64 lies on the next page";
}

// These two kinds judge each report by itself, and both bounds are inclusive: 5.9 misses a streak
// of 6 and 6 meets it, while 10.5 breaks a limit of 10 and 10 keeps it.
TEST_F(TaskDataTest, StreakAndLimitTasksCompareTheValueGiven) {
  TaskData::pageTask = 1;
  TaskData::HandleTaskStay(11, 5.9f, 6);
  EXPECT_FALSE(TaskData::CheckTaskDone(11));
  TaskData::HandleTaskStay(11, 6, 6);
  EXPECT_TRUE(TaskData::CheckTaskDone(11));

  TaskData::pageTask = 2;
  TaskData::HandleTaskLess(29, 10.5f, 10);
  EXPECT_FALSE(TaskData::CheckTaskDone(29));
  TaskData::HandleTaskLess(29, 10, 10);
  EXPECT_TRUE(TaskData::CheckTaskDone(29));
}

// Nine tasks leave the page open; task 7 is the tenth. Turning the page clears the ten marks and
// saves both the new page number and the cleared list. With none of the main page's callbacks set,
// the toast and the reward stay pending in newTaskDone and newTaskPage.
TEST_F(TaskDataTest, TenthTaskOpensTheNextPageAndKeepsTheRewardForTheMainPage) {
  FinishPageExcept(7);
  EXPECT_EQ(TaskData::pageTask, 0);
  EXPECT_FALSE(TaskData::newTaskPage);
  TaskData::HandleTask(7, 5, 5, 0);
  EXPECT_EQ(TaskData::pageTask, 1);
  EXPECT_EQ(TaskData::listTask, (std::array<int, 10>{}));
  EXPECT_TRUE(TaskData::newTaskPage) << "no main page shown: the scratch card waits";
  EXPECT_EQ(TaskData::newTaskDone, 7) << "and so does the toast";
  EXPECT_EQ(SaveLoadData::LoadData("SaveTaskPage", true), "1");
  EXPECT_EQ(SaveLoadData::LoadData("SaveTaskList", true), "0;0;0;0;0;0;0;0;0;0");
}

TEST_F(TaskDataTest, ToastAndPageRewardGoToTheMainPageWhenItIsShown) {
  std::vector<int> toasts;
  TaskData::canShowTaskToast = [] { return true; };
  // The callback holds a reference to the local vector but is stored in TaskData, which outlives
  // this test. It therefore has to be cleared below before the vector goes away.
  TaskData::showMessageTask = [&toasts](int task) { toasts.push_back(task); };
  TaskData::mainPageVisible = [] { return true; };
  // -1 matches no task number, so all ten are finished, and the toast of task 9 still arrives
  // although that task also turns the page.
  FinishPageExcept(-1);
  EXPECT_EQ(toasts, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(TaskData::newTaskDone, -1);
  EXPECT_FALSE(TaskData::newTaskPage);
  TaskData::canShowTaskToast = nullptr;
  TaskData::showMessageTask = nullptr;
  TaskData::mainPageVisible = nullptr;
}

// Page 15 has no successor, so finishing it clears the marks and stays there. The counter of task
// 150 is not cleared: 1500 + 1 is still past 1000, and a single report finishes the task again.
TEST_F(TaskDataTest, LastPageStartsOverWithItsCountersKept) {
  TaskData::pageTask = 15;
  TaskData::HandleTask(150, 1500, 1000, 0);  // done, counter past the target
  FinishPageExcept(150);
  EXPECT_EQ(TaskData::pageTask, 15);
  EXPECT_EQ(TaskData::listTask, (std::array<int, 10>{}));
  EXPECT_FLOAT_EQ(TaskData::countVar[150], 1500);
  TaskData::HandleTask(150, 1, 1000, 0);
  EXPECT_TRUE(TaskData::CheckTaskDone(150)) << "already at its target: done again on the next report";
}

// A counter is reset only if its task is both a one-run task and on the current page. Tasks 10 and
// 1 each fail one of the two conditions and keep their values.
TEST_F(TaskDataTest, OneRunCountersOfTheCurrentPageStartOverEachRun) {
  TaskData::pageTask = 1;
  TaskData::countVar[12] = 150;  // one run
  TaskData::countVar[10] = 80;   // over all runs
  TaskData::countVar[1] = 900;   // one run, but another page
  TaskData::countTimeRun = 33;
  TaskData::ResetOneRun();
  EXPECT_FLOAT_EQ(TaskData::countVar[12], 0);
  EXPECT_FLOAT_EQ(TaskData::countVar[10], 80);
  EXPECT_FLOAT_EQ(TaskData::countVar[1], 900);
  EXPECT_FLOAT_EQ(TaskData::countTimeRun, 0);
  int oneRun = 0;
  for (int i = 0; i < TaskData::kTaskCount; ++i) oneRun += TaskData::IsOneRunTask(i);
  EXPECT_EQ(oneRun, 40);
  for (int i = 30; i < 40; ++i) EXPECT_FALSE(TaskData::IsOneRunTask(i)) << "page 3 has none";
}

TEST_F(TaskDataTest, SavedCounterOfTask114ComesBackAtStartUp) {
  // A task counts only while its page is open, so the page is moved to 9 for task 95 and to 11 for
  // task 114. Each report stores the counter at once; SaveTaskData is still needed for the page
  // number expected after the relaunch.
  TaskData::pageTask = 9;
  TaskData::HandleTaskSave(95, 1, 5, 0);
  TaskData::pageTask = 11;
  TaskData::HandleTaskSave(114, 1, 20, 0);
  TaskData::HandleTaskSave(114, 1, 20, 0);
  EXPECT_EQ(SaveLoadData::LoadData("SaveTask114", true), "2");
  EXPECT_EQ(SaveLoadData::LoadData("SaveTask95", true), "1");
  TaskData::SaveTaskData();

  Relaunch();
  UseDeviceKey();
  TaskData::LoadDataTask();
  EXPECT_EQ(TaskData::pageTask, 11);
  EXPECT_FLOAT_EQ(TaskData::countVar[114], 2);
  EXPECT_FLOAT_EQ(TaskData::countVar[95], 0) << "only task 114's counter is read back";
}

TEST_F(TaskDataTest, EmptyStoreStartsOnTheFirstPage) {
  // Values left in memory must be overwritten by the load even when the store holds nothing, so
  // the fields are first filled with something other than the defaults.
  TaskData::pageTask = 4;
  TaskData::listTask.fill(1);
  TaskData::LoadDataTask();
  EXPECT_EQ(TaskData::pageTask, 0);
  EXPECT_EQ(TaskData::listTask, (std::array<int, 10>{}));
}

}  // namespace
