/*
 * Turns an image's sprite, shape, colour and fill settings into a single quad. BuildMesh takes the
 * area left by drawRect after aspect fitting, gives the quad its texture region and shape, then
 * either cuts it down or sets an angle for a partial fill. The property setters just store values;
 * nothing is computed until BuildMesh runs, and meshKey hashes the stored settings so that a
 * change in them shows as a different key.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/ui/UIMesh.h"

namespace engine::ui {

void Image::SetFillAmount(float f) { fillAmount_ = mathf::Clamp01(f); }

// uv holds two corners, (x, y) and (z, w), as fractions of the texture: with a texture 512 pixels
// wide, x = 0.25 and z = 0.5 give a width of 128. Without a sprite, texture or rectangle the size
// stays as it was.
void Image::SetNativeSize() {
  if (!sprite_ || !sprite_->texture || !rectTransform()) return;
  const Vector4& uv = sprite_->uv;
  rectTransform()->SetSize({sprite_->texture->width() * (uv.z - uv.x), sprite_->texture->height() * (uv.w - uv.y)});
}

Rect Image::drawRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  if (!preserveAspect_ || !sprite_ || !sprite_->texture || r.width <= 0.f || r.height <= 0.f) return r;
  const Vector4& uv = sprite_->uv;
  float sw = sprite_->texture->width() * (uv.z - uv.x), sh = sprite_->texture->height() * (uv.w - uv.y);
  if (sw <= 0.f || sh <= 0.f) return r;
  float aspect = sw / sh;
  // A 2:1 sprite in a 300 x 100 rectangle: 3 is more than 2, so the width drops to 200 and x moves
  // in by 50.
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

void Image::BuildMesh(UIMesh& mesh) const {
  Color c = drawColor();
  if (c.a <= 0.f) return;
  if (fillMethod_ != FillMethod::None && fillAmount_ <= 0.f) return;
  Rect r = drawRect();
  if (r.width <= 0.f || r.height <= 0.f) return;
  mesh.texture = sprite_ ? sprite_->texture : nullptr;
  UIQuad q;
  q.rect = r;
  // shapeRect keeps the full rectangle while the linear fills below narrow rect.
  q.shapeRect = r;
  q.color = c;
  if (sprite_) {
    const Vector4& uv = sprite_->uv;
    q.uv = {uv.x, uv.y, uv.z - uv.x, uv.w - uv.y};
  } else {
    q.uv = {0.f, 0.f, 1.f, 1.f};
  }
  switch (shape_) {
    case ImageShape::Rectangle: q.kind = QuadKind::Solid; break;
    case ImageShape::RoundedRectangle: q.kind = QuadKind::RoundedRect; break;
    case ImageShape::Circle: q.kind = QuadKind::Circle; break;
    case ImageShape::Ring: q.kind = QuadKind::Ring; break;
  }
  // Half the shorter side is the limit: a 100 x 20 bar with radius 16 gets 10.
  q.radius = std::min(cornerRadius_, std::min(r.width, r.height) * 0.5f);
  q.thickness = ringThickness_;
  float a = fillAmount_;
  switch (fillMethod_) {
    case FillMethod::None: break;
    case FillMethod::Horizontal: {
      // Rectangle and uv shrink by the same share, so the picture is cut, not squeezed. At 0.25 of
      // a 200 wide bar, 50 units remain, showing a quarter of the region.
      float w = r.width * a, uw = q.uv.width * a;
      if (fillOrigin_ == fill_origin::Right) {
        q.rect = {r.xMax() - w, r.y, w, r.height};
        q.uv = {q.uv.xMax() - uw, q.uv.y, uw, q.uv.height};
      } else {
        q.rect = {r.x, r.y, w, r.height};
        q.uv.width = uw;
      }
      break;
    }
    case FillMethod::Vertical: {
      // v runs from the top of the picture, y from the bottom of the rectangle.
      float h = r.height * a, vh = q.uv.height * a;
      if (fillOrigin_ == fill_origin::Top) {
        q.rect = {r.x, r.yMax() - h, r.width, h};
        q.uv.height = vh;
      } else {
        q.rect = {r.x, r.y, r.width, h};
        q.uv = {q.uv.x, q.uv.yMax() - vh, q.uv.width, vh};
      }
      break;
    }
    case FillMethod::Radial360: {
      static constexpr float kStart[4] = {-mathf::PI * 0.5f, 0.f, mathf::PI * 0.5f, mathf::PI};
      q.radialAmount = a;
      // The clamp keeps any stored origin inside the four-entry table of start angles.
      q.radialStart = kStart[std::clamp(fillOrigin_, 0, 3)];
      q.radialClockwise = fillClockwise_;
      break;
    }
  }
  mesh.quads.push_back(q);
}

uint64_t Image::meshKey() const {
  // Everything that shapes the quads, hashed; the renderer compares keys frame to frame.
  struct Key {
    const void* sprite;
    int shape, fill, origin, flags;
    float radius, thickness, amount;
    Color color;
  } k{sprite_.get(), static_cast<int>(shape_), static_cast<int>(fillMethod_), fillOrigin_,
      (fillClockwise_ ? 1 : 0) | (preserveAspect_ ? 2 : 0), cornerRadius_, ringThickness_, fillAmount_, drawColor()};
  uint64_t h = kHashSeed;
  HashBytes(h, &k, sizeof(k));
  if (sprite_) {  // sprite fields are public and may change in place
    HashBytes(h, &sprite_->uv, sizeof(sprite_->uv));
    // The texture's address is hashed, not its pixels: swapping the texture changes the key, new
    // pixels in the same one do not.
    const void* tex = sprite_->texture.get();
    HashBytes(h, &tex, sizeof(tex));
  }
  return h;
}

}  // namespace engine::ui
