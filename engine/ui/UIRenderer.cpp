#include "engine/ui/UIRenderer.h"

namespace engine::ui::detail {

void RenderUI() {}

}  // namespace engine::ui::detail
