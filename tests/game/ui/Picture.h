#pragma once
// A PNG read back for checks on what the window showed.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <stb_image.h>

namespace screenstest {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  bool Load(const std::filesystem::path& path) {
    int n = 0;
    uint8_t* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!data) return false;
    rgb.assign(data, data + static_cast<size_t>(w) * h * 3);
    stbi_image_free(data);
    return true;
  }
  // Share of the pixels of a box (fractions of the picture, y down) close to a colour.
  double Share(double x0, double y0, double x1, double y1, int r, int g, int b, int tol = 40) const {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        ++all;
        if (std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol) ++hits;
      }
    return all ? static_cast<double>(hits) / all : 0.0;
  }
  // Distinct colours, coarsely binned: a blank or flat picture has a handful.
  size_t Colours() const {
    std::vector<bool> seen(4096);
    size_t n = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
      size_t key = (rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | (rgb[i + 2] >> 4);
      if (!seen[key]) seen[key] = true, ++n;
    }
    return n;
  }
  // Share of the pixels in the commonest coarse colour: near 1 for a flat picture.
  double Commonest() const {
    std::vector<size_t> count(4096);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
      ++count[(rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | (rgb[i + 2] >> 4)];
    size_t top = 0;
    for (size_t c : count) top = c > top ? c : top;
    return rgb.empty() ? 1.0 : static_cast<double>(top) * 3 / static_cast<double>(rgb.size());
  }
};

}  // namespace screenstest
