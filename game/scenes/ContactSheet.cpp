/*
 * Draws each level's product and each tool off screen, one at a time, and pastes the pictures with
 * captions into one pixel buffer saved as a PNG. Write drives it all: it loads the catalogues,
 * opens the window and loads the play content, then runs one loop for products and one for tools.
 * Each pass instantiates a prefab, measures it, places a camera, reads the pixels back and removes
 * what it made before the next begins. Sheet is plain memory, so only the shooting depends on the
 * window.
 */
#include "game/scenes/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include <stb_image_write.h>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"
#include "game/core/GameContent.h"
#include "game/core/PrefabLibrary.h"
#include "game/play/ModelGame.h"
#include "game/play/PlayContent.h"
#include "game/play/Screw.h"

namespace game {

namespace {

using engine::Vector3;

// Both grids come to the same width, 6 * 200 = 10 * 120 = 1200 pixels. Changing one leaves an
// empty strip beside the other.
constexpr int kColumns = 6, kCellW = 200, kPictureH = 250, kLabelH = 26;
constexpr int kToolColumns = 10, kToolW = 120, kToolPictureH = 130;

struct Sheet {
  int width, height;
  std::vector<uint8_t> px;
  // Starts as an opaque dark background, which is what a cell keeps when nothing is drawn in it.
  Sheet(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * h * 4, 0) {
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 34, px[i + 1] = 36, px[i + 2] = 42, px[i + 3] = 255;
  }
  // Expects w * h tightly packed RGBA pixels. What runs past the right or bottom edge is cut off,
  // but x0 and y0 are not checked: they must not be negative, and x0 must not exceed width.
  void Blit(const std::vector<uint8_t>& src, int w, int h, int x0, int y0) {
    for (int y = 0; y < h && y0 + y < height; ++y)
      std::copy_n(src.begin() + static_cast<long>(y) * w * 4, std::min(w, width - x0) * 4,
                  px.begin() + (static_cast<long>(y0 + y) * width + x0) * 4);
  }
  /// White text from the pen position (x, baseline y), clipped to `maxX`.
  void Text(const std::string& s, int x, int y, int size, int maxX) {
    engine::ui::Font& font = engine::ui::Font::Get(true);
    float pen = static_cast<float>(x);
    // Works byte by byte, one glyph per byte, so captions should stay in ASCII. The unsigned type
    // keeps high bytes from turning negative.
    for (unsigned char c : s) {
      engine::ui::GlyphBitmap g = font.Render(c, size);
      for (int gy = 0; gy < g.height; ++gy)
        for (int gx = 0; gx < g.width; ++gx) {
          int px0 = static_cast<int>(pen) + g.left + gx, py0 = y - g.top + gy;
          if (px0 < 0 || px0 >= maxX || py0 < 0 || py0 >= height) continue;
          uint8_t a = g.alpha[static_cast<size_t>(gy) * g.width + gx];
          uint8_t* d = &px[(static_cast<size_t>(py0) * width + px0) * 4];
          // Blends towards white by the glyph's coverage: a = 128 over a channel of 34 gives (34 *
          // 127 + 255 * 128) / 255 = 144. The sheet's own alpha is left at 255.
          for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((d[k] * (255 - a) + 255 * a) / 255);
        }
      // The advance is stored per unit of text size. The pen stays a float so fractions add up
      // along the line instead of being lost at each letter.
      pen += font.Metrics(c).advance * static_cast<float>(size);
    }
  }
};

/// Draws what the camera sees into a w x h picture (rows top to bottom, RGBA).
std::vector<uint8_t> Shoot(engine::Camera& cam, int w, int h) {
  auto target = std::make_shared<engine::RenderTexture>(w, h);
  cam.SetTargetTexture(target);
  cam.SetEnabled(false);
  // A failed render gives an empty vector. Callers test for it and skip the blit, so the cell
  // still gets its caption.
  if (!engine::Renderer::RenderCamera(cam)) return {};
  return target->ReadPixels();
}

// Each call creates a new game object for the camera, and the caller has to remove it through
// gameObject().
engine::Camera* MakeCamera(const Vector3& eye, const Vector3& at, float fov, const engine::Color& sky) {
  auto* go = engine::GameObject::Create("ContactSheetCamera");
  go->transform()->SetPosition(eye);
  go->transform()->LookAt(at);
  auto* cam = go->AddComponent<engine::Camera>();
  cam->SetFieldOfView(fov);
  cam->SetNearClipPlane(0.05f);
  cam->SetFarClipPlane(200.f);
  cam->SetBackgroundColor(sky);
  return cam;
}

// Switches the object off before destroying it, so the next picture does not depend on when
// Destroy takes effect. Null is accepted.
void Remove(engine::GameObject* go) {
  if (!go) return;
  go->SetActive(false);
  engine::Object::Destroy(go);
}

}  // namespace

int ContactSheet::Write(const std::string& contentDir, const std::string& outPng) {
  std::string error;
  GameContent& content = GameContent::Current();
  if (!content.Load(contentDir, error)) {
    std::cerr << error << "\n";
    return 2;
  }
  engine::ui::Font::SetContentDir(contentDir);
  engine::Engine::Reset();
  engine::SdlBackend window;
  engine::AppConfig config;
  // The window's size does not limit the pictures, because each camera draws into a render texture
  // of its own size.
  config.width = 64;
  config.height = 64;
  config.contentDir = contentDir;
  if (!window.Open(config)) return 3;
  if (!PlayContent::Load(contentDir, error)) {
    std::cerr << error << "\n";
    return 2;
  }
  // Made once and kept through both loops, so products and tools share the same lighting.
  auto* lightGo = engine::GameObject::Create("Directional Light");
  lightGo->transform()->SetEulerAngles({50.f, -30.f, 0.f});
  lightGo->AddComponent<engine::Light>()->SetColor({1.f, 0.97f, 0.92f, 1.f});

  const auto& levels = content.levels.levels;
  const auto& tools = content.tools.tools;
  // Division rounded up: 13 levels in 6 columns give (13 + 5) / 6 = 3 rows, 12 give 2, and none
  // gives 0.
  int productRows = (static_cast<int>(levels.size()) + kColumns - 1) / kColumns;
  int toolRows = (static_cast<int>(tools.size()) + kToolColumns - 1) / kToolColumns;
  int productsH = productRows * (kPictureH + kLabelH);
  // The 8 extra pixels separate the two grids. With 3 product rows, productsH is 3 * 276 = 828 and
  // the tools start at 836.
  Sheet sheet(std::max(kColumns * kCellW, kToolColumns * kToolW), productsH + 8 + toolRows * (kToolPictureH + kLabelH));

  for (size_t i = 0; i < levels.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(PrefabLibrary::Find(levels[i].modelGame));
    auto* model = go ? go->GetComponent<ModelGame>() : nullptr;
    if (!model) continue;
    // Screws are hidden so that the product is pictured without them.
    for (const auto& s : model->ObjectGameStates())
      if (s.screw) s.screw->gameObject()->SetActive(false);
    // The ground the game puts under the product's lowest point, in the product's colour.
    Vector3 lo{1e30f}, hi{-1e30f};
    // The box starts inside out, lo huge and hi hugely negative, so the first mesh sets both
    // corners.
    engine::EncloseMeshRenderers(*go, lo, hi);
    auto* ground = engine::GameObject::Create("Ground");
    ground->transform()->SetPosition({0.f, lo.y, 0.f});
    ground->AddComponent<engine::MeshRenderer>(engine::primitives::Plane({40.f, 40.f}),
                                               engine::Material::Make(model->_planeColor, "Ground"));
    // Only the position of _posCamWin is used; the camera is always aimed at the origin, whatever
    // that transform's rotation.
    Vector3 eye = model->_posCamWin ? model->_posCamWin->position() : Vector3{0.f, 2.3f, -3.f};
    engine::Camera* cam = MakeCamera(eye, Vector3{0.f}, 60.f, model->_skyColor);
    // The lobby camera frames a tall phone screen; the cell keeps its middle.
    std::vector<uint8_t> px = Shoot(*cam, kCellW, kPictureH);
    // Cells fill left to right, then down: i = 7 lands in column 1, row 1, at x = 200, y = 276.
    int x = static_cast<int>(i % kColumns) * kCellW, y = static_cast<int>(i / kColumns) * (kPictureH + kLabelH);
    if (!px.empty()) sheet.Blit(px, kCellW, kPictureH, x, y);
    // Products are numbered from 1 and tools, further down, from 0. A star marks a special level.
    std::string label = std::to_string(i + 1) + " " + levels[i].modelGame + (levels[i].isSpecialLevel ? " *" : "");
    sheet.Text(label, x + 6, y + kPictureH + 18, 14, x + kCellW - 2);
    Remove(go);
    Remove(ground);
    Remove(cam->gameObject());
  }

  for (size_t i = 0; i < tools.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(PrefabLibrary::Find(tools[i]._toolDrill));
    // A skipped tool leaves its cell blank. Places come from i, so the later tools keep theirs.
    if (!go) continue;
    Vector3 lo{1e30f}, hi{-1e30f};
    engine::EncloseMeshRenderers(*go, lo, hi);
    Vector3 centre = (lo + hi) * 0.5f;
    // The floor of 0.05 keeps a tiny tool from pulling the camera onto it: the distance is then
    // still about 0.2, beyond the 0.05 near plane.
    float radius = std::max(glm::length(hi - lo) * 0.5f, 0.05f);
    Vector3 dir = glm::normalize(Vector3{0.7f, 0.45f, -1.f});
    // A sphere of this radius just fills a 30 degree view from radius / sin(15°), 15 being half
    // the angle, and 1.05 adds a margin. Radius 1 gives 1 / 0.2588 * 1.05, about 4.06.
    float distance = radius / std::sin(15.f * engine::mathf::Deg2Rad) * 1.05f;
    engine::Camera* cam = MakeCamera(centre + dir * distance, centre, 30.f, engine::Color(0.9f, 0.92f, 0.95f, 1.f));
    std::vector<uint8_t> px = Shoot(*cam, kToolW, kToolPictureH);
    int x = static_cast<int>(i % kToolColumns) * kToolW;
    int y = productsH + 8 + static_cast<int>(i / kToolColumns) * (kToolPictureH + kLabelH);
    if (!px.empty()) sheet.Blit(px, kToolW, kToolPictureH, x, y);
    std::string label = std::to_string(i) + " " + ToString(tools[i]._typeTool) + " +" + std::to_string(tools[i]._percentPerfectPlus) + "%";
    sheet.Text(label, x + 4, y + kToolPictureH + 18, 12, x + kToolW - 2);
    Remove(go);
    Remove(cam->gameObject());
  }
  window.Close();
  // The last argument is the row length in bytes, four per pixel with no padding. A zero result
  // means the file was not written.
  if (!stbi_write_png(outPng.c_str(), sheet.width, sheet.height, 4, sheet.px.data(), sheet.width * 4)) {
    std::cerr << outPng << ": cannot be written\n";
    return 3;
  }
  // These are the catalogue sizes, so skipped entries are counted too.
  std::cout << outPng << ": " << levels.size() << " products, " << tools.size() << " tools\n";
  return 0;
}

}  // namespace game
