// The effect and scenery files: what they give the builders, and one clear line for each fault.
#include <gtest/gtest.h>

#include "game/core/ContentReader.h"
#include "game/play/WorldContent.h"

namespace {

using game::ContentError;
using game::TypeEffect;
using game::WorldContent;
using json = nlohmann::ordered_json;

// The smallest valid effects file: every kind, one emitter on the first.
json Effects() {
  // Only the first kind carries an emitter, and that emitter gives no startSpeed, coneAngle or
  // duration, so the defaults test has fields to find untouched. Its startColor has three channels
  // and no alpha for the same reason. The fault cases below reach into it by position, such as
  // emitters[0] and bursts[0], so a change of layout here has to be followed there.
  return json::parse(R"({"effects": {
    "Eff_Screw": {"pool": 2, "emitters": [{"name": "Sparks", "sprite": "sparkle", "loop": true,
                  "startColor": [1, 0.5, 0], "bursts": [{"time": 0.5, "count": 3}]}]},
    "Eff_Circle_Glow": {"pool": 1, "emitters": []},
    "Eff_Circle_Glow_End": {"pool": 1, "emitters": []},
    "Eff_Win": {"pool": 1, "emitters": []}}})");
}

// Holds one entry per list, apart from the twinkles: the first leaves "intro" out and the second
// sets it, which shows both outcomes. The island has no "period" and there is no "ground" section,
// because later tests check what happens without them or add them themselves.
json Scenery() {
  return json::parse(R"({
    "clouds": [{"bearing": 45, "distance": 10, "height": -3, "size": 7, "drift": 2, "period": 20, "tinted": true}],
    "decorations": [{"kind": "washer", "bearing": 0, "distance": 5, "height": -4, "size": 0.7, "axis": [0, 1, 0],
                     "speed": 30}],
    "twinkles": [{"position": [1, 2, 3]}, {"position": [0, 1, 0], "intro": true}],
    "chapters": [{"name": "Meadow", "sky": {"top": [0.8, 0.9, 1], "haze": "#FFF0D0", "hazeBlend": 0.5},
                  "colors": {"rock": "#CCBBAA", "grass": "#AADD88", "leaves": "#77CC66", "trunk": "#AA7755",
                             "walls": "#FFFFFF", "roofs": "#DD7766"},
                  "islands": [{"bearing": 20, "distance": 30, "height": -18, "size": 2, "bob": 0.3,
                               "items": ["tree", "house"]}]}]})");
}

// Returns the text of the ContentError, or an empty string when the parse succeeds. Each expected
// text is non-empty, so a fault that slips through fails the comparison. An exception of another
// type is not caught here and fails the calling test.
std::string EffectsError(const json& j) {
  try {
    WorldContent::ParseEffects(j, "content/effects.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

// Works as EffectsError does, but ParseScenery fills the object it is called on, so each call gets
// a new WorldContent and nothing carries over between cases.
std::string SceneryError(const json& j) {
  try {
    WorldContent w;
    w.ParseScenery(j, "content/scenery.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(WorldContent, FieldsLeftOutKeepTheEngineDefaults) {
  auto effects = WorldContent::ParseEffects(Effects(), "effects.json");
  const auto& screw = effects[static_cast<size_t>(TypeEffect::Eff_Screw)];
  EXPECT_EQ(screw.pool, 2);
  ASSERT_EQ(screw.emitters.size(), 1u);
  // This one never goes through ApplyTo. Comparing against it, rather than against written
  // numbers, keeps the test valid when the engine's defaults change.
  engine::ParticleSystem defaults;
  engine::ParticleSystem ps;
  screw.emitters[0].ApplyTo(ps);
  EXPECT_TRUE(ps.loop);
  EXPECT_FLOAT_EQ(ps.startColor.g, 0.5f);
  // The file gives [1, 0.5, 0], so the alpha of 1 is not read from it.
  EXPECT_FLOAT_EQ(ps.startColor.a, 1.f);
  ASSERT_EQ(ps.bursts.size(), 1u);
  EXPECT_EQ(ps.bursts[0].count, 3);
  EXPECT_FLOAT_EQ(ps.startSpeed, defaults.startSpeed);
  EXPECT_FLOAT_EQ(ps.coneAngle, defaults.coneAngle);
  EXPECT_FLOAT_EQ(ps.duration, defaults.duration);

  WorldContent w;
  w.ParseScenery(Scenery(), "scenery.json");
  ASSERT_EQ(w.clouds.size(), 1u);
  EXPECT_TRUE(w.clouds[0].tinted);
  EXPECT_EQ(w.decorations[0].kind, game::DecorationDef::Kind::Washer);
  ASSERT_EQ(w.twinkles.size(), 2u);
  EXPECT_FALSE(w.twinkles[0].intro);
  EXPECT_TRUE(w.twinkles[1].intro);
  ASSERT_EQ(w.chapters.size(), 1u);
  EXPECT_EQ(w.chapters[0].name, "Meadow");
  EXPECT_FLOAT_EQ(w.chapters[0].skyHazeBlend, 0.5f);
  ASSERT_EQ(w.chapters[0].islands.size(), 1u);
  EXPECT_FLOAT_EQ(w.chapters[0].islands[0].period, 8.f) << "the default bob period";
  EXPECT_EQ(w.chapters[0].islands[0].items,
            (std::vector<game::IslandDef::Item>{game::IslandDef::Item::Tree, game::IslandDef::Item::House}));

  // Older content without chapters keeps a plain sky.
  json plain = Scenery();
  plain.erase("chapters");
  // Parses into the object that already holds "Meadow", so the empty list also shows that a second
  // parse replaces the earlier chapters and does not add to them.
  w.ParseScenery(plain, "scenery.json");
  EXPECT_TRUE(w.chapters.empty());
}

TEST(WorldContent, EachFaultNamesTheFileAndTheField) {
  // `spoil` edits a valid document in place, `error` is the whole expected message, compared
  // exactly, and `what` only labels a failure.
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* error;
  };
  // A message is the file, the path to the field and the reason. Setting startColor[1] to 2, for
  // example, must be reported at effects.Eff_Screw.emitters[0].startColor[1]. An unknown kind is
  // reported against its parent, "effects", with the allowed names listed.
  const Case effects[] = {
      {"kind missing", [](json& j) { j["effects"].erase("Eff_Win"); },
       "content/effects.json: effects.Eff_Win: is missing"},
      {"unknown kind", [](json& j) { j["effects"]["Eff_Smoke"] = json::object(); },
       "content/effects.json: effects: \"Eff_Smoke\" is not one of Eff_Screw, Eff_Circle_Glow, Eff_Circle_Glow_End, "
       "Eff_Win"},
      {"pool of none", [](json& j) { j["effects"]["Eff_Win"]["pool"] = 0; },
       "content/effects.json: effects.Eff_Win.pool: must be between 1 and 16"},
      {"unknown sprite", [](json& j) { j["effects"]["Eff_Screw"]["emitters"][0]["sprite"] = "star"; },
       "content/effects.json: effects.Eff_Screw.emitters[0].sprite: \"star\" is not one of dot, ring, confetti, "
       "sparkle, spark, halo"},
      {"channel above 1", [](json& j) { j["effects"]["Eff_Screw"]["emitters"][0]["startColor"][1] = 2; },
       "content/effects.json: effects.Eff_Screw.emitters[0].startColor[1]: must be a number between 0 and 1"},
      {"burst too big", [](json& j) { j["effects"]["Eff_Screw"]["emitters"][0]["bursts"][0]["count"] = 100000; },
       "content/effects.json: effects.Eff_Screw.emitters[0].bursts[0].count: must be between 0 and 500"},
      {"negative lifetime", [](json& j) { j["effects"]["Eff_Screw"]["emitters"][0]["startLifetime"] = -1; },
       "content/effects.json: effects.Eff_Screw.emitters[0].startLifetime: must be between 0 and 60"},
  };
  // Each case starts from a fresh valid document, so the one fault it adds is the only one that
  // can be reported.
  for (const Case& c : effects) {
    json j = Effects();
    c.spoil(j);
    EXPECT_EQ(EffectsError(j), c.error) << c.what;
  }
  // The ground case adds a section the sample lacks, so an optional setting is still range-checked
  // once present. The crowded island has seven items against a limit of six.
  const Case scenery[] = {
      {"no clouds", [](json& j) { j.erase("clouds"); }, "content/scenery.json: clouds: is missing"},
      {"cloud of no size", [](json& j) { j["clouds"][0]["size"] = 0; },
       "content/scenery.json: clouds[0].size: must be between 0.01 and 100"},
      {"unknown decoration", [](json& j) { j["decorations"][0]["kind"] = "bolt"; },
       "content/scenery.json: decorations[0].kind: \"bolt\" is not one of screw, washer"},
      {"no spin axis", [](json& j) { j["decorations"][0]["axis"] = json::array({0, 0, 0}); },
       "content/scenery.json: decorations[0].axis: must not be [0, 0, 0]"},
      {"twinkle off in the distance", [](json& j) { j["twinkles"][0]["position"][2] = 1e9; },
       "content/scenery.json: twinkles[0].position[2]: must be a number between -100 and 100"},
      {"ground brighter than white", [](json& j) { j["ground"] = {{"minLight", 2}}; },
       "content/scenery.json: ground.minLight: must be between 0 and 1"},
      {"chapter without a sky", [](json& j) { j["chapters"][0].erase("sky"); },
       "content/scenery.json: chapters[0].sky: is missing"},
      {"haze past 1", [](json& j) { j["chapters"][0]["sky"]["hazeBlend"] = 1.5; },
       "content/scenery.json: chapters[0].sky.hazeBlend: must be between 0 and 1"},
      {"roof colour missing", [](json& j) { j["chapters"][0]["colors"].erase("roofs"); },
       "content/scenery.json: chapters[0].colors.roofs: is missing"},
      {"unknown island item", [](json& j) { j["chapters"][0]["islands"][0]["items"][1] = "castle"; },
       "content/scenery.json: chapters[0].islands[0].items[1]: must be one of tree, pine, house, tower"},
      {"crowded island", [](json& j) { j["chapters"][0]["islands"][0]["items"] = json::array({"tree", "tree", "tree", "tree", "tree", "tree", "tree"}); },
       "content/scenery.json: chapters[0].islands[0].items: holds at most 6 items"},
      {"island past the far clouds", [](json& j) { j["chapters"][0]["islands"][0]["distance"] = 500; },
       "content/scenery.json: chapters[0].islands[0].distance: must be between 0 and 150"},
  };
  for (const Case& c : scenery) {
    json j = Scenery();
    c.spoil(j);
    EXPECT_EQ(SceneryError(j), c.error) << c.what;
  }
}

// A dark ground is lifted to the least light the file asks for (so a shadow shows on it); a light
// one, and every ground of a file without the setting, stays as authored.
TEST(WorldContent, TheGroundIsLiftedToTheLeastLightAndNoFurther) {
  WorldContent w;
  const engine::Color dark{0.2f, 0.2f, 0.2f, 1.f}, light{0.9f, 0.8f, 0.7f, 1.f};
  // Compares red, green and blue only; alpha is not checked.
  auto same = [](engine::Color a, engine::Color b) {
    EXPECT_FLOAT_EQ(a.r, b.r);
    EXPECT_FLOAT_EQ(a.g, b.g);
    EXPECT_FLOAT_EQ(a.b, b.b);
  };
  // Nothing has been parsed yet, so no least light is set and the colour must come back unchanged.
  same(w.GroundColor(dark), dark);
  json j = Scenery();
  j["ground"] = {{"minLight", 0.4}};
  w.ParseScenery(j, "scenery.json");
  // The light weights used below add up to 1, so a grey's light equals its channel value: 0.2 is
  // under 0.4 and rises to exactly 0.4.
  same(w.GroundColor(dark), {0.4f, 0.4f, 0.4f, 1.f});
  // Its weighted light is about 0.81, already above 0.4.
  same(w.GroundColor(light), light);
  // Starts at a weighted light of about 0.255, so it has to be lifted. The sum must land on 0.4
  // while blue, the stronger channel at the start, stays above red.
  const engine::Color purple = w.GroundColor({0.29f, 0.23f, 0.4f, 1.f});
  EXPECT_NEAR(0.2126f * purple.r + 0.7152f * purple.g + 0.0722f * purple.b, 0.4f, 1e-5f);
  EXPECT_GT(purple.b, purple.r) << "keeps its hue";
}

TEST(WorldContent, AFailedLoadKeepsTheContentThatWasThere) {
  std::string error;
  ASSERT_TRUE(WorldContent::Load(PT_SOURCE_DIR "/content", error)) << error;
  // Taken before the failing load for comparison afterwards. It must be above zero, or a failed
  // load that emptied the content would go unnoticed.
  const size_t clouds = WorldContent::Current().clouds.size();
  ASSERT_GT(clouds, 0u);
  // Load reports failure through its return value and `error`, and Current() must still give the
  // content of the first load.
  EXPECT_FALSE(WorldContent::Load(PT_SOURCE_DIR "/no-such-folder", error));
  EXPECT_EQ(error, PT_SOURCE_DIR "/no-such-folder/effects.json: cannot be read");
  EXPECT_EQ(WorldContent::Current().clouds.size(), clouds);
}

}  // namespace
