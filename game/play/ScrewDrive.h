#pragma once
// How a hold maps onto a screw's drive: the bands' shares of it.
#include "game/core/Enums.h"

namespace game {

/// The share of the drive (0..1) at the middle of a band: Bad is [0, percentBad), Good the next
/// percentGood, Perfect the rest (empty when the first two fill the drive). None gives 1.
double BandMiddle(TypeCombo band, double percentBad, double percentGood);

}  // namespace game
