#pragma once
// Routines of the run that every dialog of the run shares, beside those Modules declares for the
// whole game.
namespace Modules {

/// The end of a run that declined or lost the save-me offer: the first-run bonus once per profile,
/// else game over, else the record box when a record was beaten in this run.
void EndRunSequence();
/// The key price of the next save-me of this run: 1, 2, 4, 8 ... (2 to the power timeSaveMe).
int SaveMePrice();
/// Keeps what a run earned when it is left without the pages after it (home from the pause box, or
/// the record box's okay): the track order moves on, a better score becomes the best, and the run's
/// coins go to the wallet.
void BankRun();

}  // namespace Modules
