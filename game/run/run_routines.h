#pragma once
// Routines of the run that every dialog of the run shares, beside those Modules declares for the
// whole game.
namespace Modules {

/// The end of a run that declined or lost the save-me offer: the first-run bonus once per profile,
/// else game over, else the record box when a record was beaten in this run.
void EndRunSequence();
/// The key price of the next save-me of this run: 1, 2, 4, 8 ... (2 to the power timeSaveMe).
int SaveMePrice();

}  // namespace Modules
