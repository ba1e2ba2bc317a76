#pragma once
// Internal to the toolkit: drawing of the canvases. The CPU half (layout walk, meshes, glyph
// atlas, vertex batches) runs without GL too, so benchmarks and headless runs can measure it; the
// GL half draws the batches when the render library's context exists (Render phase, order 100).
#include <cstddef>

namespace engine::ui::detail {

struct UIDrawStats {
  size_t items = 0;
  size_t quads = 0;
  size_t batches = 0;
  double area = 0;  // drawable pixels the quads cover, overdraw counted
  bool rebuilt = false;  // the vertices were made anew (something changed)
  int atlasHeight = 0;   // texels of the glyph atlas now (it grows with the text drawn)
};

/// Walks the canvases and brings the vertex batches up to date; rebuilds only when an element's
/// mesh, placement or clip changed since the last call.
UIDrawStats PrepareUI();

/// PrepareUI before the cameras draw (Render phase, order -500), telling the scene which parts of
/// the screen the interface hides with opaque fills, so that it leaves them unshaded.
void PrepareUIForScene();

/// The GL draw when a context exists (PrepareUI first unless PrepareUIForScene ran this frame).
void RenderUI();

/// Rounded rectangles drawn as one quad of the shape program instead of bands with a plain
/// middle (the same pixels; tests compare the two).
void SetSplitShapes(bool on);

/// Quads hidden by later opaque fills left out, fills partly under them cut to what is seen
/// (the default; the same pixels either way, tests compare the two).
void SetCutHidden(bool on);

/// Full-screen dimmers drawn as one pass, and that pass made over a scene drawn below the frame's
/// size before it is scaled up (the default; pixels may differ by a level or two of 255 from drawing
/// each, by rounding).
void SetFoldDimmer(bool on);

/// Drops every cached mesh, batch and GPU object (next call starts afresh).
void ResetRenderer();

}  // namespace engine::ui::detail
