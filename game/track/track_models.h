#pragma once
// The hand-built models and materials of the track: rails, buildings, trains, barriers, pickups and
// the temple and sky-road pieces. Chunk prefabs name them ("CityTower", "TrainCar", "CoinGem"), so
// the included chunks and a downloaded pack draw the same city. Every model is built from the
// engine's procedural shapes, with its surfaces split into parts so one renderer paints walls,
// windows and trim in different colours.
//
// Natural sizes (x wide, y tall, z long; the pivot sits at the bottom centre unless said):
//   Rails40 ... Rails120   one lane of track, 3.6 wide, as long as the number says, centred in z
//   Slab                   a unit box cut into 8 pieces along z, scaled to any long straight part
//   CityTower 10x24x10, CityShop 10x10x12, CityBlock 12x16x14, HarbourHouse 7x11x8,
//   Warehouse 14x8x20, HarbourCrane 6x16x6, StationCanopy 4x5x20
//   Lamppost 1.6x6.2 (arm towards +x), TreeRound 3x5.5, TreePine 3x7, Bush 2.4x1.4
//   TrainCar 3x4.2x12, TramCar 2.8x3.8x10 (parts: 0 dark, 1 livery, 2 trim)
//   BarrierLow 4.4x1.4x0.6, BarrierHigh 4.4x3.2x0.6 (opening below 2.2), BarrierWall 4.4x3.6x1.2
//   PowerBox 1.4 cube (centred), KeyModel 1.2 tall (centred), Barrel 1.2x1.6, Trampoline 3x0.8x3
//   TempleColumn 1.8x8x1.8, TempleArch 20x11x2.4, TempleRuin 4x3x2, TempleIdol 2x3.4x2
//   SkyIsland 8x6x8 (top at y 0), Cloud 9x3x5 (centred), Buoy 1.2x1.8, FloatingLog 4.4x1x1.2
// Materials: CoinGem, LampGlow, GlowRed, GlowBlue, GlowGreen, GlowPurple, GlowOrange, TrackWater,
// TempleWater, FogWater, and the skies SkyCity, SkyRoad, SkyTemple.
#include <string>
#include <vector>

/// Registers the models and materials above with the renderer's resources. Safe to call again.
void RegisterTrackModels();
/// Names of every model RegisterTrackModels provides, so content checks can tell a typo from a model.
const std::vector<std::string>& TrackModelNames();
const std::vector<std::string>& TrackMaterialNames();
