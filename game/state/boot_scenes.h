#pragma once
// The builders behind the scenes "Boot", "LoadData" and "MainGame", for modules and tests that
// register a variant of a scene on top of them.
#include "engine/core/scene.h"

void BuildBootScene(mz::Scene& scene);
void BuildLoadDataScene(mz::Scene& scene);
void BuildMainGameScene(mz::Scene& scene);
