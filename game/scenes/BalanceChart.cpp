#include "game/scenes/BalanceChart.h"

#include <algorithm>
#include <cstdint>

#include <stb_image_write.h>

#ifdef PT_HAS_PLPLOT
#include <plplot.h>
#endif

namespace game {

bool BalanceChart::Write(const std::vector<AutoPlayer::Row>& rows, const std::string& pngPath, std::string& error) {
  if (rows.empty()) {
    error = "no attempts to chart";
    return false;
  }
#ifndef PT_HAS_PLPLOT
  (void)pngPath;
  error = "this build has no PLplot: no chart";
  return false;
#else
  constexpr int kW = 1200, kH = 800;
  std::vector<uint8_t> rgb(static_cast<size_t>(kW) * kH * 3, 255);
  std::vector<PLFLT> attempt, minutes, money, level;
  for (const auto& r : rows) {
    attempt.push_back(r.attempt);
    minutes.push_back(r.minutes);
    money.push_back(static_cast<PLFLT>(r.money));
    level.push_back(r.level + 1);  // as the game shows it
  }
  auto top = [](const std::vector<PLFLT>& v) { return std::max<PLFLT>(1.0, *std::max_element(v.begin(), v.end()) * 1.05); };
  plsdev("mem");  // the device first: the memory set before it is not taken up
  plsmem(kW, kH, rgb.data());
  plscolbg(255, 255, 255);
  plssub(2, 2);
  plinit();
  plscol0(1, 30, 30, 30);
  plscol0(2, 214, 39, 40);
  plscol0(3, 31, 119, 180);
  struct Panel {
    const std::vector<PLFLT>* x;
    const std::vector<PLFLT>* y;
    const char* xLabel;
    const char* yLabel;
    int colour;
  } panels[] = {
      {&attempt, &money, "attempt", "money (coins)", 2},
      {&attempt, &level, "attempt", "level reached", 3},
      {&minutes, &money, "minutes played", "money (coins)", 2},
      {&minutes, &level, "minutes played", "level reached", 3},
  };
  for (const Panel& p : panels) {
    pladv(0);
    plcol0(1);
    // The viewport and box by hand: plenv's own layout makes the memory device write outside
    // its picture (a crash) for some ranges.
    plvsta();
    plwind(0.0, top(*p.x), 0.0, top(*p.y));
    plbox("bcnst", 0.0, 0, "bcnstv", 0.0, 0);
    pllab(p.xLabel, p.yLabel, "");
    plcol0(p.colour);
    plwidth(2.0);
    plline(static_cast<PLINT>(p.x->size()), p.x->data(), p.y->data());
    plwidth(1.0);
  }
  plend();
  if (!stbi_write_png(pngPath.c_str(), kW, kH, 3, rgb.data(), kW * 3)) {
    error = pngPath + ": cannot be written";
    return false;
  }
  return true;
#endif
}

}  // namespace game
