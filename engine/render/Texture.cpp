/*
 * Keeps pictures as RGBA8 bytes on the CPU and creates their GL copies when glHandle is asked for
 * one. A texture is in one of three states: plain pixels with a dirty flag, a PNG in memory that
 * is decoded at upload, or a bare GL name with no CPU copy. Each GL name is stored with the
 * context generation it was made in, and counts as valid only while the two match. Packed textures
 * also join a shared list, which ReleaseIdle walks to free GL copies that have gone unused. The
 * generators fill pixels from an alpha function and need no context.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

// Clamping first keeps the cast within a byte, and rounding takes 0.5 to 128 where truncation
// would give 127.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.f)); }

/// White pixels whose alpha comes from f(x, y) with x, y in 0..1 at pixel centres.
template <class F>
TexturePtr Generate(int w, int h, std::string name, F&& alpha) {
  // The cast comes first so that the product is computed in size_t and cannot overflow int.
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t i = (static_cast<size_t>(y) * w + x) * 4;
      px[i] = px[i + 1] = px[i + 2] = 255;
      px[i + 3] = ToByte(alpha((x + 0.5f) / w, (y + 0.5f) / h));
    }
  return std::make_shared<Texture>(w, h, std::move(px), std::move(name));
}

// Every packed texture alive, and the ReleaseIdle round (one a frame). Never destroyed: textures
// held by other statics leave it at exit.
std::vector<const Texture*>& Packs() {
  static auto* packs = new std::vector<const Texture*>();
  return *packs;
}
// Moves only in ReleaseIdle; UploadPacked stamps lastDrawn_ with it, so a difference between the
// two counts frames without use.
uint64_t idleRound = 1;

// llvmpipe builds its mipmap code for sides of a power of two and for other sides apart, about
// 100 ms on two cores each, the first time a texture of that kind gets its mips. A small texture
// of odd sides gets them with the first real mipmapped upload of a context (the home screen's first
// frame, which builds the other kind anyway), so that the first odd-sized picture seen later (the
// win's confetti) does not stall its frame. `bound` is bound again.
void WarmOddMipmaps(GLuint bound) {
  static uint32_t warmed = 0;  // the context generation done (generations count from 1)
  if (warmed == RenderContext::generation()) return;
  warmed = RenderContext::generation();
  // 12 x 7 halves through 6 x 3 and 3 x 1, the odd shapes a picture like 24 x 14 goes through.
  constexpr int kW = 12, kH = 7;
  const std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4, 0);
  GLuint odd = 0;
  glGenTextures(1, &odd);
  glBindTexture(GL_TEXTURE_2D, odd);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kW, kH, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glGenerateMipmap(GL_TEXTURE_2D);
  glDeleteTextures(1, &odd);
  // Deleting the bound texture leaves binding 0, while glHandle's caller expects its own texture
  // to be bound after an upload.
  glBindTexture(GL_TEXTURE_2D, bound);
}

// Smoothstep: 0 up to e0, 1 from e1 on, eased between; Smooth(0.7, 1, 0.85) has t = 0.5 and gives
// 0.5. The edges must differ, as their distance is the divisor.
float Smooth(float e0, float e1, float x) {
  float t = mathf::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.f - 2.f * t);
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), name_(std::move(name)), pixels_(std::move(rgba)) {}

Texture::Texture(int width, int height, std::string name, unsigned glTexture, uint32_t generation)
    : width_(width), height_(height), name_(std::move(name)), gl_(glTexture), glGeneration_(generation),
      dirty_(false), gpuOnly_(true) {}

// A name from an earlier context is left alone, since the same number may now belong to another
// texture. Packs holds raw pointers, so a packed texture has to leave it here or ReleaseIdle would
// read freed memory.
Texture::~Texture() {
  if (gl_ && RenderContext::available() && glGeneration_ == RenderContext::generation())
    glDeleteTextures(1, &gl_);
  if (!packed_.empty()) std::erase(Packs(), this);
}

TexturePtr Texture::Packed(int width, int height, const std::vector<uint8_t>& glRows, std::string name) {
  if (width <= 0 || height <= 0 || glRows.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Texture: packed pixel data of " + std::to_string(glRows.size()) + " bytes does not fit " +
               std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  auto t = std::make_shared<Texture>(width, height, std::vector<uint8_t>{}, std::move(name));
  auto append = [](void* out, void* data, int size) {
    auto* bytes = static_cast<uint8_t*>(data);
    static_cast<std::vector<uint8_t>*>(out)->insert(static_cast<std::vector<uint8_t>*>(out)->end(), bytes, bytes + size);
  };
  // PNG is lossless, so the decode in UploadPacked returns the same bytes in the same row order.
  if (!stbi_write_png_to_func(append, &t->packed_, width, height, 4, glRows.data(), width * 4) || t->packed_.empty()) {
    Log::Error("Texture: could not pack " + t->name_);
    return nullptr;
  }
  t->packed_.shrink_to_fit();
  t->linearFilter = true;
  t->dirty_ = false;
  Packs().push_back(t.get());
  return t;
}

// Stamps the use before anything else, so that a texture already in GL also counts as drawn this
// round. Otherwise it decodes the PNG and uploads it; the decoded pixels are freed at once and
// packed_ stays for the next time.
unsigned Texture::UploadPacked() const {
  lastDrawn_ = idleRound;
  if (gl_ && glGeneration_ == RenderContext::generation()) return gl_;
  gl_ = 0;
  int w = 0, h = 0, n = 0;
  stbi_uc* px = stbi_load_from_memory(packed_.data(), static_cast<int>(packed_.size()), &w, &h, &n, 4);
  // glTexImage2D will read width_ * height_ * 4 bytes, so a decode of another size must not reach
  // it. gl_ is already 0 here, so a later call tries again.
  if (!px || w != width_ || h != height_) {
    stbi_image_free(px);
    return 0;
  }
  glGenTextures(1, &gl_);
  glGeneration_ = RenderContext::generation();
  glBindTexture(GL_TEXTURE_2D, gl_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // GL's default minifying filter expects mipmaps; with only level 0 uploaded the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  stbi_image_free(px);
  return gl_;
}

void Texture::ReleaseIdle(int spare) {
  const uint64_t round = ++idleRound;
  if (!RenderContext::available()) return;
  std::vector<const Texture*> idle;
  // A texture last drawn in round 5 is kept when rounds 6 and 7 begin (5 + 2 < 7 is false) and
  // becomes idle at round 8, after two whole rounds without use.
  for (const Texture* t : Packs())
    if (t->gl_ && t->glGeneration_ == RenderContext::generation() && t->lastDrawn_ + 2 < round) idle.push_back(t);
  if (static_cast<int>(idle.size()) <= spare) return;
  std::sort(idle.begin(), idle.end(), [](const Texture* a, const Texture* b) { return a->lastDrawn_ > b->lastDrawn_; });
  // The list runs from newest to oldest, so with 11 idle and 8 spare, entries 8 to 10 go. A
  // negative spare is raised to 0 because as size_t it would be huge.
  for (size_t i = static_cast<size_t>(std::max(spare, 0)); i < idle.size(); ++i) {
    glDeleteTextures(1, &idle[i]->gl_);
    idle[i]->gl_ = 0;
  }
}

int Texture::residentPacked() {
  if (!RenderContext::available()) return 0;
  return static_cast<int>(std::count_if(Packs().begin(), Packs().end(), [](const Texture* t) {
    return t->gl_ && t->glGeneration_ == RenderContext::generation();
  }));
}

TexturePtr Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Texture: pixel data of " + std::to_string(rgba.size()) + " bytes does not fit " +
               std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
}

TexturePtr Texture::LoadPNG(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // The 4 asks stb for RGBA whatever the file holds; n only receives the file's own channel count.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    Log::Error("Texture: cannot read " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return nullptr;
  }
  std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, keeping the whole path.
  // "ui/icon.big.png" ends up as "icon.big".
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  return std::make_shared<Texture>(w, h, std::move(px), name.substr(0, name.rfind('.')));
}

TexturePtr Texture::SoftCircle(int size) {
  return Generate(size, size, "soft_circle", [](float x, float y) {
    float d = std::hypot(x - 0.5f, y - 0.5f) * 2.f;
    return 1.f - Smooth(0.f, 1.f, d);
  });
}

// Alpha depends on the distance from the circle at 1 - thickness, so the band reaches about
// `thickness` to either side. With size 64 and 0.18 the circle is at 0.82, solid within 0.149 of
// it and gone beyond 0.211.
TexturePtr Texture::Ring(int size, float thickness) {
  return Generate(size, size, "ring", [&](float x, float y) {
    float d = std::hypot(x - 0.5f, y - 0.5f) * 2.f;
    float mid = 1.f - thickness;
    float soft = 2.f / size;
    return 1.f - Smooth(thickness - soft, thickness + soft, std::fabs(d - mid));
  });
}

TexturePtr Texture::Cloud(int size, uint64_t seed) {
  // A few overlapping puffs along a flat base; the layout comes from the seed alone.
  uint64_t s = seed * 6364136223846793005ull + 1442695040888963407ull;
  auto next = [&] {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    // Takes the top 24 bits, the better mixed ones in this kind of generator; a float holds them
    // exactly, so the result stays below 1.
    return static_cast<float>((s >> 40) & 0xFFFFFF) / 16777216.f;
  };
  struct Puff { float x, y, r; };
  std::vector<Puff> puffs;
  puffs.reserve(6);
  // Braced initialisers run left to right, so x, y and r take their draws in a fixed order and a
  // seed gives the same cloud everywhere.
  for (int i = 0; i < 6; ++i) puffs.push_back({0.2f + 0.6f * next(), 0.45f + 0.15f * next(), 0.14f + 0.12f * next()});
  return Generate(size, size / 2 > 0 ? size / 2 : 1, "cloud", [&](float x, float y) {
    float a = 0.f;
    for (auto& p : puffs) {
      // The picture is half as high as wide, so y is halved to keep puffs round: 0.2 of 64 rows is
      // 12.8 pixels, as is 0.1 of 128 columns.
      float d = std::hypot(x - p.x, (y - p.y) * 0.5f) / p.r;
      a = std::max(a, 1.f - Smooth(0.7f, 1.f, d));
    }
    return a * (1.f - Smooth(0.82f, 0.95f, y));
  });
}

TexturePtr Texture::RoundedRect(int width, int height, int radius) {
  // Limited to half the shorter side, so the clamp bounds below never cross.
  float r = std::max(0, std::min(radius, std::min(width, height) / 2)) + 0.f;
  return Generate(width, height, "rounded_rect", [&](float x, float y) {
    float px = x * width, py = y * height;
    // The nearest point of the rectangle inset by r; the distance to it rounds the corners and
    // stays straight along the sides. At radius 16 an edge pixel centre is 15.5 away and gets
    // alpha 0.5.
    float cx = mathf::Clamp(px, r, width - r), cy = mathf::Clamp(py, r, height - r);
    float d = std::hypot(px - cx, py - cy);
    return r > 0.f ? 1.f - Smooth(r - 1.f, r, d) : 1.f;
  });
}

TexturePtr Texture::Gradient(int width, int height, const Color& top, const Color& bottom) {
  width = std::max(1, width);
  height = std::max(1, height);
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    // Dividing by height - 1 makes the last row exactly `bottom`: five rows give 0, 0.25, 0.5,
    // 0.75 and 1. A single row takes `top` and avoids dividing by zero.
    Color c = Color::Lerp(top, bottom, height > 1 ? static_cast<float>(y) / (height - 1) : 0.f);
    for (int x = 0; x < width; ++x) {
      size_t i = (static_cast<size_t>(y) * width + x) * 4;
      px[i] = ToByte(c.r);
      px[i + 1] = ToByte(c.g);
      px[i + 2] = ToByte(c.b);
      px[i + 3] = ToByte(c.a);
    }
  }
  return std::make_shared<Texture>(width, height, std::move(px), "gradient");
}

const TexturePtr& Texture::White() {
  static TexturePtr white = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, "white");
  return white;
}

// Reads the CPU pixels only, so packed and GPU-only textures give clear. Coordinates outside the
// picture take the nearest edge pixel.
Color Texture::GetPixel(int x, int y) const {
  if (pixels_.empty()) return Color::clear();
  x = mathf::Clamp(x, 0, width_ - 1);
  y = mathf::Clamp(y, 0, height_ - 1);
  size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  return {pixels_[i] / 255.f, pixels_[i + 1] / 255.f, pixels_[i + 2] / 255.f, pixels_[i + 3] / 255.f};
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
  // Packed and GPU-only textures are refused too, as glHandle returns for them before it looks at
  // dirty_. A refused call keeps the old pixels.
  if (gpuOnly_ || !packed_.empty() || rgba.size() != static_cast<size_t>(width_) * height_ * 4) {
    Log::Error("Texture: SetPixels with the wrong size on " + name_);
    return;
  }
  pixels_ = std::move(rgba);
  dirty_ = true;
}

// GPU-only textures cannot be rebuilt, so in another context they give 0; the other kinds are
// uploaded again from their CPU data. Only the plain path binds the texture every time, so callers
// should bind the returned name themselves.
unsigned Texture::glHandle() const {
  if (!RenderContext::available()) return 0;
  if (gpuOnly_) return glGeneration_ == RenderContext::generation() ? gl_ : 0;
  if (!packed_.empty()) return UploadPacked();
  if (glGeneration_ != RenderContext::generation()) {
    gl_ = 0;
    dirty_ = true;
  }
  if (!gl_) {
    glGenTextures(1, &gl_);
    glGeneration_ = RenderContext::generation();
  }
  glBindTexture(GL_TEXTURE_2D, gl_);
  // linearFilter and repeat are read only here, so a change after the first upload shows once
  // SetPixels or a new context sets dirty_.
  if (dirty_) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (linearFilter) glGenerateMipmap(GL_TEXTURE_2D);
    if (linearFilter && (width_ > 1 || height_ > 1)) WarmOddMipmaps(gl_);
    dirty_ = false;
  }
  return gl_;
}

}  // namespace engine
