#pragma once
// How a hit on an obstacle part is treated, and which way a run-ending hit throws the runner. The
// collision rules of the runner read both; the values are stored in content files as integers.

enum class TypeBarrier { normal = 0, alwaysFall = 1, neverFall = 2, slowSpeed = 3 };

enum class TypeFalling { front = 0, back = 1, backScene = 2, policeCatch = 3 };

