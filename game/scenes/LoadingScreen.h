#pragma once
// The loading scene's screen and the persistent curtain over every scene.
namespace engine {
class Transform;
}

namespace game {

class UIAllGame;

/// Loading scene: sky backdrop, title and the loading bar driven by PreLoadingControl.
void BuildLoadingUI();

/// The persistent curtain (and consent overlay), unless one exists already.
UIAllGame* BuildCurtain();
/// The developer's frame-statistics overlay (--dev; F3 shows and hides it).
void BuildStatsOverlay(engine::Transform* persistentRoot);

/// The local ad network's full-screen video with its countdown ring and close button, as a layer
/// above everything under `persistentRoot`.
void BuildSponsoredVideo(engine::Transform* persistentRoot);

}  // namespace game
