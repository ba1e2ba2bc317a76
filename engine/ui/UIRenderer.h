#pragma once
// Internal to the toolkit: the GL drawing of the canvases (Render phase, order 100), a no-op when
// no GL context exists.
namespace engine::ui::detail {

void RenderUI();

}  // namespace engine::ui::detail
