#pragma once
// The guided first run after its four moves (the runner's commands advance steps 0 to 3): catching
// the drone (step 4), the first board (step 5) and the head start (step 6), and the end of the guide.
// Each of these steps is advanced by the module that teaches it: the flying camera, the board ride,
// the head-start button. A step whose module is not in the game yet is passed over as if the player
// had done it, so the guide always ends and the first real run (obstacles, score, a crash) follows.
//
//   GameGuide::CatchFlyCamDone();     // the drone's catch, at step 4
//   GameGuide::UseSkisDone();         // the board ride's start, at step 5
//   GameGuide::HeadStartDone();       // the head-start button, at step 6

namespace GameGuide {

/// The drone was caught at step 4: the board is taught next.
void CatchFlyCamDone();
/// The first board at step 5: the head start is taught next when one is in stock, else the guide ends.
void UseSkisDone();
/// The head start used at step 6 ends the guide.
void HeadStartDone();

/// Whether the module that advances `step` is in the game: 4 the flying camera, 5 the board ride,
/// 6 the head-start button on screen. The runner's own steps (0 to 3) always are.
bool StepCanBeDone(int step);
/// Passes over, from the current step on, every step whose module is not there.
void PassOverMissingSteps();

}  // namespace GameGuide
