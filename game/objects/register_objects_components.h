#pragma once

/// Registers the track object components (obstacles, obstacle parts, pickups, traps) for prefab loading
/// and copying. Safe to call more than once.
void RegisterObjectsComponents();

