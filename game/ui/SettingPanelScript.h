#pragma once
// Settings: the sound-effects and vibration switches (CustomToogle over "Data_SF" and
// "Data_Vibration", 0 or missing = on) and the privacy-policy link.
#include <string>

#include "game/ui/PanelBase.h"

namespace game {

class SettingPanelScript : public PanelBase {
 public:
  static constexpr const char* kKeySound = "Data_SF";
  static constexpr const char* kKeyVibration = "Data_Vibration";

  /// The privacy-policy page: configuration, set by the scene builder.
  std::string _privacyUrl;

  void ActiveMe(Action callBack) override;
  void DeActiveMe(Action callBack) override;
  void ClickClose();
  void ClickOpenPrivacy();
};

}  // namespace game
