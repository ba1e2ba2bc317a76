/*
 * Checks that JSON content turns into working models and tools, and that faulty content is refused
 * with a message naming the file and the field. Some tests load the shipped content, some hand
 * edited JSON to the parsers or write small trees under the build directory, and others build a
 * product in code and call the model's authoring methods. The catalogues in GameContent::Current()
 * must be filled before PlayContent::Load runs, because it looks up a product file for the levels
 * listed there.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/platform/Log.h"
#include "game/core/AuthorCommands.h"
#include "game/core/ContentReader.h"
#include "game/core/GameContent.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/ObjectMove.h"
#include "tests/game/play/PlayFixture.h"

namespace playtest {
namespace {

using json = nlohmann::ordered_json;

class ModelContentTest : public PlayFixture {
 protected:
  // PlayFixture::SetUp would also load the shipped content. Here each test chooses what to load,
  // so only the engine start and the state reset are kept.
  void SetUp() override {
    enginetest::EngineTest::SetUp();  // NOLINT(bugprone-parent-virtual-call): the play fixture's level is not wanted
    Fresh();
  }
  /// The sliding part as a shape built from points, with one member set.
  static json Shaped(const char* shape, const char* key, json value) {
    // The part keeps the name Lid because it replaces parts[1] of Product(), whose stage slides in
    // a part of that name. Under another name the stage's reference would no longer resolve.
    json n = json::parse(R"({"name": "Lid", "size": [1, 0.1, 1], "position": [0, 0.3, 0], "color": "#FFFFFF"})");
    n["shape"] = shape;
    // Written last, the key can replace a member already there or add a new one. Shaped("lathe",
    // "size", ...) thus gives a lathe with no profile, which is the fault that case wants.
    n[key] = std::move(value);
    return n;
  }
  // A valid product with one sliding part. Order matters: parts[0] is the base, which may not
  // slide in, and the only stage slides in parts[1]. The bad cases each change one value in a
  // fresh copy, so this JSON has to parse without errors on its own.
  static json Product() {
    return json::parse(R"({
      "skyColor": "#112233", "planeColor": "#445566",
      "posCamWin": [0, 2, -3], "posCamLose": [0, 3, -4],
      "parts": [{"name": "Base", "shape": "box", "size": [1, 0.2, 1], "color": "#FFFFFF"},
                {"name": "Lid", "shape": "box", "size": [1, 0.1, 1], "position": [0, 0.3, 0], "color": "#FFFFFF"}],
      "stages": [{"screw": {"position": [0, 0.55, 0], "objectMove": {"part": "Lid", "posStart": [0, 1, 0]}}}]
    })");
  }
};

// Every level's product builds with 3 to 10 screws seated 0.19 body lengths down their axis, at
// least a third slide parts in, and the chapters grow: more screws on average, and bigger.
TEST_F(ModelContentTest, ShippedProductsAndRigsLoadAndBuild) {
  std::string error;
  // The level list must be loaded first, since PlayContent::Load checks its model names against
  // the product files.
  ASSERT_TRUE(GameContent::Current().Load(PT_SOURCE_DIR "/content", error)) << error;
  ASSERT_TRUE(PlayContent::Load(PT_SOURCE_DIR "/content", error)) << error;
  const auto& levels = GameContent::Current().levels.levels;
  int sliding = 0;
  float screws[3] = {0, 0, 0}, size[3] = {0, 0, 0};
  std::set<std::string> distinct;
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string& name = levels[i].modelGame;
    SCOPED_TRACE(name);
    distinct.insert(name);
    auto prefab = PrefabLibrary::Find(name);
    ASSERT_TRUE(prefab);
    auto* model = engine::Instantiate(prefab)->GetComponent<ModelGame>();
    ASSERT_NE(model, nullptr);
    size_t stages = model->ObjectGameStates().size();
    EXPECT_GE(stages, 3u);
    EXPECT_LE(stages, 10u);
    bool slides = false;
    for (const auto& s : model->ObjectGameStates()) {
      ASSERT_TRUE(s.screw);
      slides = slides || s.screw->ObjectMove();
      // The length of the offset is tested, not its y part, so a tilted screw is held to the same
      // 0.19 as an upright one.
      Vector3 drop = s.screw->transform()->position() - s.screw->_posDone;
      EXPECT_NEAR(glm::length(drop), 0.19f, 1e-4f);
    }
    // Adds at most one per level, however many of its stages slide a part in.
    sliding += slides;
    EXPECT_TRUE(model->_posCamWin && model->_posCamLose);
    // The box starts inside out, so the first renderer enclosed replaces both corners.
    Vector3 lo{1e30f}, hi{-1e30f};
    engine::EncloseMeshRenderers(*model->gameObject(), lo, hi);
    // Level indices fall into three groups: 0 to 11, 12 to 23, and 24 onward. Index 13 gives 13 /
    // 12 = 1, while index 40 gives 3 and is clamped to 2 to stay inside the arrays. Dividing each
    // term by 12 makes the sum of a twelve-level group its average.
    screws[std::min<size_t>(i / 12, 2)] += static_cast<float>(stages) / 12.f;
    size[std::min<size_t>(i / 12, 2)] += glm::length(hi - lo) / 12.f;
    engine::Object::Destroy(model->gameObject());
  }
  EXPECT_GE(distinct.size(), 24u);
  // One third is tested by multiplying, which avoids the rounding of an integer division: 36
  // levels need at least 12 with a sliding part.
  EXPECT_GE(sliding * 3, static_cast<int>(levels.size()));
  EXPECT_LT(screws[0], screws[1]);
  EXPECT_LT(screws[1], screws[2]);
  EXPECT_LT(size[0], size[1]);
  EXPECT_LT(size[1], size[2]);
  for (const char* rig : {"robot_arm", "tuvit", "drill_machine"}) {
    SCOPED_TRACE(rig);
    auto* tool = engine::Instantiate(PrefabLibrary::Find(rig))->GetComponent<ToolDrill>();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->Root() && tool->ObjectMove() && tool->ObjectRotate());
  }
}

// Points drawn away from the origin (a profile from y = 3 to 5, an outline in centimetres) still
// give a shape that fills `size` around the node, as the unit shapes do: screws and colliders
// are placed by that box.
TEST_F(ModelContentTest, ProfileAndOutlineShapesFillTheirSizeAroundTheNode) {
  struct Case {
    // Both point sets lie off centre and differ in scale from the wanted size, so a mesh that is
    // only moved or only scaled fails the bounds check.
    const char* shape;
    std::vector<engine::Vector2> points;
  } cases[] = {{"lathe", {{0.5f, 3.f}, {0.8f, 4.f}, {0.2f, 5.f}}}, {"extrude", {{40.f, 10.f}, {90.f, 10.f}, {60.f, 70.f}}}};
  const Vector3 size{1.f, 2.f, 0.5f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    engine::MeshPtr m = PlayContent::ShapeMesh(c.shape, size, 0.f, c.points);
    ASSERT_NE(m, nullptr);
    for (int k = 0; k < 3; ++k) {
      // Half the size must lie on either side of the node on each axis. For the size used here
      // that is 0.5 in x, 1 in y and 0.25 in z.
      EXPECT_NEAR(m->boundsMin()[k], -size[k] / 2, 1e-3f) << "axis " << k;
      EXPECT_NEAR(m->boundsMax()[k], size[k] / 2, 1e-3f) << "axis " << k;
    }
    EXPECT_TRUE(m->closed());
  }
}

// Each case writes one value into a fresh valid product and expects the parser to throw a
// ContentError that begins with the given text. The JSON pointer says where to write; the message
// says where the parser must place the fault, which can lie deeper, as with a single bad number in
// an array.
TEST_F(ModelContentTest, BadFilesNameTheFileAndTheField) {
  struct Case {
    const char* pointer;
    json value;
    const char* message;
  } cases[] = {
      {"/skyColor", "blue", "f.json: skyColor: must be a colour"},
      {"/posCamWin", json::array({0, 1}), "f.json: posCamWin: must be an array of 3 numbers"},
      {"/parts", json::array(), "f.json: parts: must hold at least 1 entry"},
      {"/parts/1/shape", "blob", "f.json: parts[1].shape: \"blob\" is not a known shape"},
      {"/parts/1/size", json::array({1, 0, 1}), "f.json: parts[1].size: must be greater than 0 on every axis"},
      {"/parts/1/name", "Base", "f.json: parts[1].name: \"Base\" is used twice"},
      {"/stages", json::array(), "f.json: stages: must hold at least 1 entry"},
      {"/stages/0/screw/objectMove/part", "Nope", "f.json: stages[0].screw.objectMove.part: no part is named \"Nope\""},
      {"/stages/0/screw/objectMove/part", "Base", "f.json: stages[0].screw.objectMove.part: the base part cannot slide in"},
      {"/stages/0/screw/bodyScale", -1, "f.json: stages[0].screw.bodyScale: must be between"},
      // Numbers the physics and the camera cannot hold.
      {"/parts/1/size", json::array({1e30, 1, 1}), "f.json: parts[1].size[0]: must be between 0 and 100"},
      {"/parts/1/position", json::array({0, -5000, 0}), "f.json: parts[1].position[1]: must be between -1000 and 1000"},
      {"/parts/1/scale", json::array({1, 1, 0}), "f.json: parts[1].scale[2]: must be at least 0.001 away from 0"},
      {"/parts/1/rotation", json::array({0, 1e9, 0}), "f.json: parts[1].rotation[1]: must be between -3600 and 3600"},
      {"/posCamWin", json::array({0, 1e20, 0}), "f.json: posCamWin[1]: must be between -1000 and 1000"},
      {"/parts/2", json::parse(R"({"name": "Extra", "shape": "box", "size": [1, 1, 1], "color": "#FFFFFF"})"),
       "f.json: parts[2]: no stage slides \"Extra\" in, so it is never shown"},
      {"/parts/1", Shaped("lathe", "size", {1, 1, 1}), "f.json: parts[1].profile: is missing"},
      {"/parts/1", Shaped("lathe", "profile", {json::array({0.5})}), "f.json: parts[1].profile: must hold at least 2 entries"},
      {"/parts/1", Shaped("lathe", "profile", {json::array({0.5}), json::array({0.5, 1})}), "f.json: parts[1].profile[0]: must be an array of 2 numbers"},
      {"/parts/1", Shaped("lathe", "profile", {json::array({-0.1, 0}), json::array({0.5, 1})}), "f.json: parts[1].profile[0]: a radius must not be below 0"},
      {"/parts/1", Shaped("lathe", "profile", {json::array({0, 0}), json::array({0, 1})}), "f.json: parts[1].profile: must span some radius and some height"},
      {"/parts/1", Shaped("extrude", "outline", {json::array({0, 0}), json::array({1, 1}), json::array({2, 2})}), "f.json: parts[1].outline: must enclose an area"},
      {"/parts/1", Shaped("extrude", "outline", {json::array({0, 0}), json::array({1, 1e9}), json::array({2, 0})}), "f.json: parts[1].outline[1]: must be an array of 2 numbers between"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    json j = Product();
    // A non-const lookup by JSON pointer creates a missing last element. That is how bodyScale,
    // scale and rotation are added to objects, and how /parts/2 appends a third part to an array
    // of two.
    j[json::json_pointer(c.pointer)] = c.value;
    try {
      PlayContent::ParseProduct(j, "f.json");
      // Without this line a product that parses would let the case pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      // rfind with position 0 can match only at the start, so this is a prefix test. Messages cut
      // short in the table, such as "must be between", leave the rest of the text unchecked.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  json twice = Product();
  // The second stage is a copy and so slides in the same Lid again. Only the type of the exception
  // is checked here, not its text.
  twice["stages"].push_back(twice["stages"][0]);
  EXPECT_THROW(PlayContent::ParseProduct(twice, "f.json"), ContentError);

  // The rig has the root and objectMove roles but no node for objectRotate, so the role count for
  // that one is zero.
  json rig = json::parse(R"({"kind": "Tuvit", "dirRotate": [0, 1, 0],
    "rig": {"name": "T", "children": [{"name": "R", "role": "root"}, {"name": "M", "role": "objectMove"}]}})");
  try {
    PlayContent::ParseTool(rig, "t.json");
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "t.json: rig: needs exactly one node with \"role\": \"objectRotate\"");
  }
}

TEST_F(ModelContentTest, MissingFilesOfTheCataloguesAreReported) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(PT_BINARY_DIR) / "model_content_test";
  // Clears what an aborted earlier run may have left, since a stray product or tool file would
  // change the error reported.
  fs::remove_all(dir);
  fs::create_directories(dir / "products");
  fs::create_directories(dir / "tools");
  // The temporary stream is destroyed at the end of the statement, which closes the file, so its
  // text is on disk before Load reads it.
  std::ofstream(dir / "products" / "box.json") << Product().dump();
  GameContent& content = GameContent::Current();
  // The catalogues are shared by the whole process. They are copied here and put back at the end,
  // and the checks between use EXPECT so that a failed one still reaches the restore.
  GameContent saved = content;
  LevelDTO level;
  level.modelGame = "crate";
  // The only level asks for crate while the only product on disk is box, so the lookup has to
  // fail.
  content.levels.levels = {level};
  content.tools.tools.clear();
  std::string error;
  EXPECT_FALSE(PlayContent::Load(dir.string(), error));
  EXPECT_EQ(error, (dir / "levels.json").string() + ": levels[0].modelGame: no product file products/crate.json");
  // A rig may not take a product's name: it would replace the product unseen.
  fs::copy_file(PT_SOURCE_DIR "/content/tools/tuvit.json", dir / "tools" / "box.json");
  // The level still names the missing crate, yet the name clash is what gets reported, so that
  // check must come before the level lookup.
  EXPECT_FALSE(PlayContent::Load(dir.string(), error));
  EXPECT_EQ(error, (dir / "tools" / "box.json").string() + ": (root): the name \"box\" is taken by products/box.json");
  content = saved;
  fs::remove_all(dir);
}

// The command must read and check the whole directory before it writes. If it saved each file as
// it went, a_box.json would already be changed when b_box.json failed.
TEST_F(ModelContentTest, AProductCommandWritesNothingWhenOneFileIsBroken) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(PT_BINARY_DIR) / "model_author_test";
  fs::remove_all(dir);
  fs::create_directories(dir / "products");
  std::ofstream(dir / "products" / "a_box.json") << Product().dump(2);
  // An empty parts list is refused by the product parser, which makes this the broken file.
  std::ofstream(dir / "products" / "b_box.json") << R"({"parts": []})";
  auto text = [&] {
    std::ifstream in(dir / "products" / "a_box.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = text();
  const auto* command = game::AuthorCommands::Find("auto-pos-done");
  ASSERT_NE(command, nullptr);
  // The command returns 2 when a product cannot be read and 0 once only good files remain.
  EXPECT_EQ(command->run(dir.string(), {}), 2);
  EXPECT_EQ(text(), before);  // the good file, read first, is left as it was
  fs::remove(dir / "products" / "b_box.json");
  EXPECT_EQ(command->run(dir.string(), {}), 0);
  EXPECT_NE(text(), before);  // now its seat is written
  fs::remove_all(dir);
}

TEST_F(ModelContentTest, AuthoringRulesForToolRotations) {
  struct Case {
    // The rotation given to a stage, then the y angles expected for the robot arm and the drill
    // machine. In this table the drill turns by 180 just where the arm turns by 90; elsewhere it
    // stays at 0.
    Vector3 euler;
    float arm, drill;
  } cases[] = {{{0.f, 0.f, 0.f}, 0.f, 0.f},     {{90.f, 0.f, 0.f}, 90.f, 180.f}, {{-90.f, 0.f, 0.f}, -90.f, 0.f},
               {{0.f, 0.f, 90.f}, -90.f, 0.f},  {{45.f, 30.f, 0.f}, 90.f, 180.f}, {{180.f, 0.f, 0.f}, -90.f, 0.f}};
  ProductDef def = MakeProduct(static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) def.stages[i].rotation = cases[i].euler;
  auto* model = engine::Instantiate(PlayContent::ProductPrefab("m", def))->GetComponent<ModelGame>();
  // Both calls work through the whole model, reading each stage's screw rotation and storing the
  // result on that screw.
  model->AutoSetRotRobotArm();
  model->AutoSetRotDrillMachine();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    Screw* screw = model->ObjectGameStates()[i].screw.Get();
    EXPECT_EQ(screw->RotRobotArm(), Vector3(0.f, cases[i].arm, 0.f));
    EXPECT_EQ(screw->RotDrillMachine(), Vector3(0.f, cases[i].drill, 0.f));
  }
}

TEST_F(ModelContentTest, StoredRotationsLoadWhenTheyParse) {
  ProductDef def = MakeProduct(3);
  auto* model = engine::Instantiate(PlayContent::ProductPrefab("m", def))->GetComponent<ModelGame>();
  // A stored rotation is found by prefix plus the instance ID of the screw's object, so the keys
  // can be formed only after the model has been instantiated. An empty prefix gives the bare ID,
  // as the log line prints it.
  auto key = [&](const char* prefix, int i) {
    return prefix + std::to_string(model->ObjectGameStates()[static_cast<size_t>(i)].screw->gameObject()->GetInstanceID());
  };
  // A non-zero start value tells a rotation left alone from one reset to zero by a failed parse.
  for (int i = 0; i < 3; ++i) model->ObjectGameStates()[static_cast<size_t>(i)].screw->SetRotRobotArm({1.f, 2.f, 3.f});
  engine::PlayerPrefs::SetString(key("SaveRotRobotArm", 0), "(10.0, 20.5, -30.0)");
  engine::PlayerPrefs::SetString(key("SaveRotRobotArm", 1), "(not, a, vector)");
  engine::LogCapture log;
  model->LoadRotRobotArm();
  EXPECT_EQ(model->ObjectGameStates()[0].screw->RotRobotArm(), Vector3(10.f, 20.5f, -30.f));
  EXPECT_EQ(model->ObjectGameStates()[1].screw->RotRobotArm(), Vector3(1.f, 2.f, 3.f));  // malformed
  EXPECT_EQ(model->ObjectGameStates()[2].screw->RotRobotArm(), Vector3(1.f, 2.f, 3.f));  // absent
  EXPECT_TRUE(log.Contains("Load Pos Arm :" + key("", 0) + "-(10.0, 20.5, -30.0)"));
  // One line is logged per screw, including those whose entry is malformed or absent.
  EXPECT_EQ(log.Count("Load Pos Arm :"), 3u);
}

TEST_F(ModelContentTest, AlignPutsTheScrewOnTheSurfaceBelowIt) {
  ProductDef def = MakeProduct(2);
  def.stages[0].position = {0.f, 1.0f, 0.f};  // 0.3 above the base's top (0.7)
  // The base is 1 wide and centred on x = 0, so it ends at 0.5 and a screw at x = 3 has nothing
  // under it.
  def.stages[1].position = {3.f, 1.0f, 0.f};  // nothing below
  auto* model = engine::Instantiate(PlayContent::ProductPrefab("m", def))->GetComponent<ModelGame>();
  Screw* on = model->ObjectGameStates()[0].screw.Get();
  Screw* off = model->ObjectGameStates()[1].screw.Get();
  EXPECT_TRUE(on->AutoAlignWithModel());
  // The base's top is 0.6 + 0.1 = 0.7 and the screw comes to rest 0.2 above it, so it drops from
  // 1.0 to 0.9.
  EXPECT_NEAR(on->transform()->position().y, 0.7f + 0.2f, 0.01f);
  EXPECT_FALSE(off->AutoAlignWithModel());
  // Compared exactly, because a failed alignment must not move the screw at all.
  EXPECT_EQ(off->transform()->position().y, 1.0f);
  // The seat is worked out from the screw's current position, so it is taken after aligning: 0.9 -
  // 0.19 = 0.71.
  on->GetAutoPosDone();
  EXPECT_NEAR(on->_posDone.y, on->transform()->position().y - 0.19f, 1e-6f);
}

}  // namespace
}  // namespace playtest
