#pragma once
// The sounds of a run for the clips the resource list left empty: synthesised effects and tunes,
// so a build without sound files still clicks, jumps, crashes and plays its music.
void FillMissingRunSounds();
