/*
 * Checks textures made in code and loaded from PNG files by reading single pixels back. Failed
 * loads must return null and leave a log line instead of stopping the program. The file tests
 * write their own small files to the temporary directory first, so they depend on no assets.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

TEST(Texture, GeneratedPicturesHaveTheirShape) {
  auto circle = Texture::SoftCircle(64);
  EXPECT_GT(circle->GetPixel(32, 32).a, 0.9f);
  EXPECT_LT(circle->GetPixel(0, 0).a, 0.01f);
  auto ring = Texture::Ring(64);
  EXPECT_LT(ring->GetPixel(32, 32).a, 0.01f);  // hollow
  // Pixel (32, 3) is 29 from the centre, close to the edge of the 64 pixel picture, where the band
  // lies.
  EXPECT_GT(ring->GetPixel(32, 3).a, 0.5f);
  auto rect = Texture::RoundedRect(64, 32, 12);
  EXPECT_LT(rect->GetPixel(0, 0).a, 0.05f);  // rounded corner
  EXPECT_GT(rect->GetPixel(32, 16).a, 0.99f);
  auto grad = Texture::Gradient(2, 10, Color::white(), Color::black());
  EXPECT_GT(grad->GetPixel(0, 0).r, grad->GetPixel(0, 9).r);
  auto cloud = Texture::Cloud(128, 3);
  EXPECT_EQ(cloud->pixels(), Texture::Cloud(128, 3)->pixels());  // same seed, same cloud
  EXPECT_NE(cloud->pixels(), Texture::Cloud(128, 4)->pixels());
}

TEST(Texture, BadPixelsAndUnreadableFilesGiveNullWithALogLine) {
  LogCapture log;
  // A 4 by 4 picture needs 64 bytes at four per pixel, so 10 are refused.
  EXPECT_EQ(Texture::FromPixels(4, 4, std::vector<uint8_t>(10)), nullptr);
  EXPECT_EQ(Texture::FromPixels(0, 4, {}), nullptr);
  EXPECT_EQ(Texture::LoadPNG("/nonexistent/picture.png"), nullptr);
  auto bogus = std::filesystem::temp_directory_path() / "pt_render_not_a.png";
  std::FILE* f = std::fopen(bogus.c_str(), "wb");
  std::fputs("not a picture", f);
  std::fclose(f);
  EXPECT_EQ(Texture::LoadPNG(bogus.string()), nullptr);
  // One line for each failure above: short data, zero width, missing file and a file that is no
  // picture.
  EXPECT_EQ(log.Count("Texture:"), 4u);
}

TEST(Texture, PngFilesLoadWithTheirPixelsAndName) {
  auto path = std::filesystem::temp_directory_path() / "pt_render_tile.png";
  const uint8_t px[2 * 1 * 4] = {255, 0, 0, 255, 0, 0, 255, 128};
  // The last argument is the row length in bytes, two pixels of four bytes.
  ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 1, 4, px, 8));
  auto t = Texture::LoadPNG(path.string());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name(), "pt_render_tile");
  EXPECT_EQ(t->width(), 2);
  EXPECT_EQ(t->GetPixel(1, 0), Color(0.f, 0.f, 1.f, 128.f / 255.f));
  // No GL here: nothing is uploaded and nothing fails.
  EXPECT_EQ(t->glHandle(), 0u);
  // At 2 pixels per unit, 2 by 1 pixels become 1 by 0.5 units.
  auto sprite = Sprite::Make(t, "", 2.f);
  EXPECT_EQ(sprite->size(), Vector2(1.f, 0.5f));
}

}  // namespace
