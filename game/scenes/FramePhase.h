#pragma once
// The phase a frame belongs to, for the frame statistics: the scene, the flow state's screen, and
// the pop-up over it, e.g. "Game: lobby + PanelTools" or "Game: transition".
#include <string>

namespace game {

std::string FramePhase();

}  // namespace game
