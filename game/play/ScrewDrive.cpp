#include "game/play/ScrewDrive.h"

namespace game {

double BandMiddle(TypeCombo band, double percentBad, double percentGood) {
  switch (band) {
    case TypeCombo::Bad: return percentBad / 2.0;
    case TypeCombo::Good: return percentBad + percentGood / 2.0;
    case TypeCombo::Perfect: return (percentBad + percentGood + 1.0) / 2.0;
    case TypeCombo::None: break;
  }
  return 1.0;
}

}  // namespace game
