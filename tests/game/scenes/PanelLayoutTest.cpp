// Every panel of the game scene, opened in turn in each window shape: no visible text runs out of
// its box.
#include "engine/ui/Label.h"
#include "tests/game/economy/EconomyScreensFixture.h"

namespace economytest {
namespace {

class PanelLayout : public EconomyScreensFixture {
 protected:
  /// Why a visible label does not fit, or "" when it does. A line wider than the box is drawn past
  /// its sides whatever the overflow mode; lines below the box only when the mode lets them.
  static std::string Misfit(const engine::ui::Label& l) {
    const auto box = l.rectTransform()->rect();
    const auto& shaped = l.layout();
    const float slack = 0.5f;
    if (shaped.width > box.width + slack)
      return "line " + std::to_string(shaped.width) + " wide in " + std::to_string(box.width);
    if (l.overflow() == engine::ui::TextOverflow::Overflow && shaped.lineCount > 1 &&
        shaped.height > box.height + slack)
      return std::to_string(shaped.lineCount) + " lines " + std::to_string(shaped.height) + " high in " +
             std::to_string(box.height);
    return "";
  }
  /// The misfits among the visible labels under `root`; `seen` counts the labels looked at.
  static std::vector<std::string> Misfits(const engine::GameObject& root, size_t* seen = nullptr) {
    std::vector<std::string> out;
    for (auto* l : root.GetComponentsInChildren<engine::ui::Label>()) {
      if (!l->enabled() || l->plainText().empty()) continue;
      if (seen) ++*seen;
      if (auto why = Misfit(*l); !why.empty())
        out.push_back(l->gameObject()->name() + " \"" + l->plainText() + "\": " + why);
    }
    return out;
  }
};

TEST_F(PanelLayout, NoPanelsTextRunsOutOfItsBox) {
  for (auto [w, h] : {std::pair{540, 960}, {540, 1170}, {720, 960}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Fresh();
    engine::Engine::Reset();
    engine::Screen::SetSize(w, h);
    // A rich save, so that the money and prices are at their widest.
    Saved(7, 999990000000);
    LoadEconomy(EconomyCatalogue(24, {9}));
    Frames(2);
    auto* ui = UIManager::I();
    std::vector<TypePanelUI> types;
    for (const auto& row : ui->_panelDTOs) types.push_back(row.type);
    ASSERT_GE(types.size(), 15u);
    size_t seen = 0;
    for (TypePanelUI type : types) {
      SCOPED_TRACE(ToString(type));
      auto* panel = ui->GetPanel<PanelBase>(type);
      ASSERT_NE(panel, nullptr);
      ui->Show(type, nullptr, 0.f);
      Seconds(2.f);
      size_t before = seen;
      EXPECT_EQ(Misfits(*panel->gameObject(), &seen), std::vector<std::string>{});
      EXPECT_GT(seen, before) << "nothing to read on the panel";
      ui->Hide(type, nullptr);
      Seconds(1.f);
    }
    // The check itself: a start label too long for its button, and a wrapped text too tall.
    ui->Show(TypePanelUI::PanelStart, nullptr, 0.f);
    Seconds(1.f);
    auto* start = Home()->_btnStart->GetComponentInChildren<engine::ui::Label>();
    ASSERT_NE(start, nullptr);
    start->SetText("START THE NEXT LEVEL NOW");
    EXPECT_EQ(Misfits(*start->gameObject()).size(), 1u);
    start->SetText("START THE NEXT LEVEL NOW START THE NEXT LEVEL NOW START THE NEXT LEVEL NOW START");
    start->SetWordWrap(true);
    EXPECT_EQ(Misfits(*start->gameObject()).size(), 1u);
  }
}

}  // namespace
}  // namespace economytest
