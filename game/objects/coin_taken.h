#pragma once
// A coin (a diamond, to the player) counted into the run, by whoever takes it: the runner touching
// it, or a magnet delivering it. Both credit the same amount; the two report to slightly different
// sets of coin tasks.
//
//   const int added = TakeCoin(CoinTaker::runner);   // 2, 4 with double coins, times the box factor

#include <functional>

/// Who took the coin.
enum class CoinTaker { runner, magnet };

/// What a coin is worth now: 2, twice that while double coins run, times the secret box's coin
/// factor (`xDiamondSecretBox`, 1 normally).
int CoinValue();

/// Adds one coin to `coinPlayer`, shows the total on the coin label, reports the amount to the coin
/// tasks and ends the no-diamond streak. Returns the amount added.
int TakeCoin(CoinTaker taker);

/// Told of every coin counted into a run and its amount (the run ledger, soak checks).
inline std::function<void(int amount)> onCoinTaken;
/// Told of the run's coins taken away again (a barrel, a trap, a quick-buy paid from the run), with
/// the amount really lost.
inline std::function<void(int amount)> onCoinLost;
