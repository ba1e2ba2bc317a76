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
  return json::parse(R"({"effects": {
    "Eff_Screw": {"pool": 2, "emitters": [{"name": "Sparks", "sprite": "sparkle", "loop": true,
                  "startColor": [1, 0.5, 0], "bursts": [{"time": 0.5, "count": 3}]}]},
    "Eff_Circle_Glow": {"pool": 1, "emitters": []},
    "Eff_Circle_Glow_End": {"pool": 1, "emitters": []},
    "Eff_Win": {"pool": 1, "emitters": []}}})");
}

json Scenery() {
  return json::parse(R"({
    "clouds": [{"bearing": 45, "distance": 10, "height": -3, "size": 7, "drift": 2, "period": 20, "tinted": true}],
    "decorations": [{"kind": "washer", "bearing": 0, "distance": 5, "height": -4, "size": 0.7, "axis": [0, 1, 0],
                     "speed": 30}],
    "twinkles": [{"position": [1, 2, 3]}, {"position": [0, 1, 0], "intro": true}]})");
}

std::string EffectsError(const json& j) {
  try {
    WorldContent::ParseEffects(j, "content/effects.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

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
  engine::ParticleSystem defaults;
  engine::ParticleSystem ps;
  screw.emitters[0].ApplyTo(ps);
  EXPECT_TRUE(ps.loop);
  EXPECT_FLOAT_EQ(ps.startColor.g, 0.5f);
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
}

TEST(WorldContent, EachFaultNamesTheFileAndTheField) {
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* error;
  };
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
       "sparkle"},
      {"channel above 1", [](json& j) { j["effects"]["Eff_Screw"]["emitters"][0]["startColor"][1] = 2; },
       "content/effects.json: effects.Eff_Screw.emitters[0].startColor[1]: must be a number between 0 and 1"},
      {"burst too big", [](json& j) { j["effects"]["Eff_Screw"]["emitters"][0]["bursts"][0]["count"] = 100000; },
       "content/effects.json: effects.Eff_Screw.emitters[0].bursts[0].count: must be between 0 and 500"},
      {"negative lifetime", [](json& j) { j["effects"]["Eff_Screw"]["emitters"][0]["startLifetime"] = -1; },
       "content/effects.json: effects.Eff_Screw.emitters[0].startLifetime: must be between 0 and 60"},
  };
  for (const Case& c : effects) {
    json j = Effects();
    c.spoil(j);
    EXPECT_EQ(EffectsError(j), c.error) << c.what;
  }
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
  };
  for (const Case& c : scenery) {
    json j = Scenery();
    c.spoil(j);
    EXPECT_EQ(SceneryError(j), c.error) << c.what;
  }
}

TEST(WorldContent, AFailedLoadKeepsTheContentThatWasThere) {
  std::string error;
  ASSERT_TRUE(WorldContent::Load(PT_SOURCE_DIR "/content", error)) << error;
  const size_t clouds = WorldContent::Current().clouds.size();
  ASSERT_GT(clouds, 0u);
  EXPECT_FALSE(WorldContent::Load(PT_SOURCE_DIR "/no-such-folder", error));
  EXPECT_EQ(error, PT_SOURCE_DIR "/no-such-folder/effects.json: cannot be read");
  EXPECT_EQ(WorldContent::Current().clouds.size(), clouds);
}

}  // namespace
