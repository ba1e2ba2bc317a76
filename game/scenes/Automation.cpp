/*
 * Gives scripted runs their game commands and gives the snapshot its game members. A command
 * checks its words, moves the game on through the ScriptContext until something is reached or a
 * time runs out, and reports trouble with ctx.Fail. A snapshot member is a function that looks up
 * the managers at the moment it is called and returns JSON, with null, an empty value or a
 * fallback where a manager is absent. RegisterGameAutomation hands both kinds to the engine, and
 * the order of its calls is the order of the members in the output.
 */
#include "game/scenes/Automation.h"

#include <string>

#include "engine/backend/App.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/Snapshot.h"
#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIAutomation.h"
#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/Static.h"
#include "game/play/AutoRotate.h"
#include "game/play/CameraFollow3D.h"
#include "game/play/CloudMoving.h"
#include "game/play/CloudScale.h"
#include "game/play/EffectController.h"
#include "game/play/ModelGame.h"
#include "game/play/SceneryPose.h"
#include "game/play/Screw.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/LocalNotificationScheduler.h"
#include "game/services/LocalServices.h"
#include "game/ui/UIManager.h"

namespace game {

using json = nlohmann::ordered_json;

namespace {

using engine::ScriptContext;
using engine::ScriptRunner;
using engine::Snapshot;

// Null without a flow, and also when the flow has no model, so callers need only one check.
ModelGame* CurrentModel() {
  auto* flow = GamePlayMananager::Current();
  return flow ? flow->ModelGame() : nullptr;
}

json Vec(const engine::Vector3& v) { return json::array({v.x, v.y, v.z}); }

// ---- commands ----

// The band a hold is aimed at; a bad word fails before any time passes.
TypeCombo ScrewBand(const std::string& band, ScriptContext& ctx) {
  if (band == "bad") return TypeCombo::Bad;
  if (band == "good") return TypeCombo::Good;
  if (band == "perfect") return TypeCombo::Perfect;
  // Fail must not return: no value follows it here, and the callers below go on to use what they
  // have just checked.
  ctx.Fail("screw: expected bad, good, perfect or over, got '" + band + "'");
}

// Plays one screw by hand: waits for an armed one, presses, holds for the frames the screw's drive
// gives for the band, lets go and waits for the judgement.
void ScrewCommand(const ScriptRunner::Args& args, ScriptContext& ctx) {
  if (args.size() != 1 && args.size() != 3) ctx.Fail("screw: expected BAND [X Y]");
  const std::string& band = args[0];
  float x = engine::Screen::width() * 0.5f, y = engine::Screen::height() * 0.5f;
  if (args.size() == 3) {
    x = static_cast<float>(ctx.Number(args[1], "X"));
    y = static_cast<float>(ctx.Number(args[2], "Y"));
  }
  const bool over = band == "over";
  // `over` is no band that ScrewBand knows, so it is sorted out first and carries None, which is
  // not used for a hold length.
  const TypeCombo target = over ? TypeCombo::None : ScrewBand(band, ctx);
  if (!ctx.AdvanceUntil([] { return ArmedScrew() != nullptr; }, 10.0)) ctx.Fail("screw: no screw was armed within 10 s");
  engine::Ref<Screw> screw(ArmedScrew());
  // Copied before the press, so the hold lengths can still be read if the screw goes away during
  // the hold.
  const ScrewDrive drive = screw->Drive();
  // A screw that is gone counts as judged, just like one that is no longer active; without the
  // null test the wait would read through an empty Ref.
  auto judged = [screw] { return !screw || !screw->IsActive(); };

  ctx.PointerDown(x, y);
  // The press frames come on top of the held frames counted further down; leaving them out would
  // shorten the hold and could miss the band.
  ctx.Frames(ScrewDrive::kPressFrames);
  if (over) {
    // Held on until the screw is taken as over-driven, then let go (nothing is judged then).
    bool lost = ctx.AdvanceUntil(judged, drive.OverHoldSeconds());
    // Let go before the result is looked at, so a failure here does not leave the pointer pressed.
    ctx.PointerUp();
    ctx.Frames(1);
    if (!lost) ctx.Fail("screw: the over-driven screw did not end the level");
    return;
  }
  if (target == TypeCombo::Perfect && !drive.HasPerfect()) ctx.Fail("screw: this level has no Perfect band");
  // Counted in frames, not seconds, so the length of the hold is exactly what the drive worked out
  // for this band.
  ctx.Frames(drive.HeldFrames(target));
  ctx.PointerUp();
  if (!ctx.AdvanceUntil(judged, 2.0)) ctx.Fail("screw: the release was not judged");
}

void UntilCommand(const ScriptRunner::Args& args, ScriptContext& ctx) {
  if (args.empty() || args.size() > 2) ctx.Fail("until: expected PANEL [S]");
  auto type = ParseEnum<TypePanelUI>(args[0]);
  if (!type) ctx.Fail("until: expected a TypePanelUI member, got '" + args[0] + "'");
  double seconds = args.size() == 2 ? ctx.Number(args[1], "seconds") : 10.0;
  // Written as a negated test so that NaN fails too. The default of 10 always passes, so args[1]
  // is read only when it was given.
  if (!(seconds >= 0.0)) ctx.Fail("until: expected seconds from 0, got '" + args[1] + "'");
  bool reached = ctx.AdvanceUntil(
      [t = *type] {
        // Looked up again on each check, so a UIManager that appears during the wait is still
        // found.
        auto* ui = UIManager::Current();
        return ui && ui->IsPanelOn(t);
      },
      seconds);
  // A wait cut short because the run itself ended is not reported as a failure.
  if (!reached && !ctx.ended())
    ctx.Fail("until: " + args[0] + " not on after " + (args.size() == 2 ? args[1] : std::string("10")) + " s");
}

// A picture of the window as it is now (windowed runs started with --screenshot, which keeps the
// last frame readable); headless there is no picture, and the command only says so.
void ScreenshotCommand(const ScriptRunner::Args& args, ScriptContext& ctx) {
  if (args.size() != 1) ctx.Fail("screenshot: expected FILE");
  if (engine::App::config().headless) {
    engine::Log::Info("screenshot " + args[0] + ": no picture headless");
    return;
  }
  if (!engine::Renderer::SaveFramePNG(args[0])) ctx.Fail("screenshot: could not save " + args[0]);
}

// ---- snapshot members ----

json ModelSnapshot() {
  ModelGame* model = CurrentModel();
  if (!model) return nullptr;
  json parts = json::array();
  // Positions come from the model parts, or from the rigidbodies when the model lists no parts. An
  // empty slot is written as null, so an index in the array stays the index in the model's list.
  if (!model->_modelParts.empty()) {
    for (const auto& p : model->_modelParts)
      parts.push_back(p ? Vec(p->transform()->position()) : json(nullptr));
  } else {
    for (const auto& rb : model->_rigidbodies)
      parts.push_back(rb ? Vec(rb->transform()->position()) : json(nullptr));
  }
  json j = json::object();
  j["current_state"] = model->CurrentState();
  j["stages"] = model->ObjectGameStates().size();
  j["done"] = model->IsDoneModel();
  j["fallen"] = model->IsFallen();
  j["parts"] = std::move(parts);
  return j;
}

// Reads the stored text, not the live GameData, so it can differ from MONEY or LEVEL until the
// game saves.
json SaveJson() {
  std::string text = engine::PlayerPrefs::GetString(DataManager::KEY_DATA, "");
  if (text.empty()) return nullptr;
  // With exceptions off, broken text gives a discarded value; it is reported as null, the same as
  // an empty store.
  json j = json::parse(text, nullptr, false);
  return j.is_discarded() ? json(nullptr) : j;
}

// These read the stores as they are: a snapshot must not make a missing manager (I() would).
void RegisterStateMembers() {
  // Each member keeps a copy of these lookups and calls them per snapshot, so registering needs no
  // manager to exist yet.
  auto data = [] { return DataManager::Current(); };
  auto flow = [] { return GamePlayMananager::Current(); };
  Snapshot::Register("state", [flow]() -> json { return flow() ? ToString(flow()->StateGame()) : "None"; });
  // Without a flow this falls back to the static value, where the save's members give null.
  Snapshot::Register("Level_Playing", [flow]() -> json { return flow() ? flow()->Level_Playing() : Static::Level_Playing; });
  Snapshot::Register("LEVEL", [data]() -> json { return data() ? json(data()->GameData().level) : json(nullptr); });
  Snapshot::Register("MONEY", [data]() -> json { return data() ? json(data()->GameData().money) : json(nullptr); });
  Snapshot::Register("CapacityLevel", [data]() -> json {
    return data() ? json(data()->GameData().capacity_multiplier_level) : json(nullptr);
  });
  Snapshot::Register("QualityLevel", [data]() -> json {
    return data() ? json(data()->GameData().quality_bonus_level) : json(nullptr);
  });
  Snapshot::Register("MarketingLevel", [data]() -> json {
    return data() ? json(data()->GameData().marketing_factor_level) : json(nullptr);
  });
  // Gives 0 without a flow, so a reader cannot tell that case from a level with no money earned.
  Snapshot::Register("Money_In_Game", [flow]() -> json { return flow() ? flow()->Money_In_Game() : 0; });
  Snapshot::Register("combos", [flow]() -> json {
    json a = json::array();
    if (flow())
      for (TypeCombo c : flow()->TypeCombos()) a.push_back(ToString(c));
    return a;
  });
  Snapshot::Register("save", [] { return SaveJson(); });
  Snapshot::Register("static", [] { return Static::ToJson(); });
}

json PanelsOnSnapshot() {
  json out = json::array();
  auto* ui = UIManager::Current();
  // Runs through the enum from 0, so panels are listed in enum order and not in the order they
  // opened. Without a UIManager the loop never starts and the list is empty.
  for (int i = 0; ui && i < EnumCount<TypePanelUI>(); ++i) {
    auto type = static_cast<TypePanelUI>(i);
    if (ui->IsPanelOn(type)) out.push_back(ToString(type));
  }
  return out;
}

json CameraSnapshot() {
  engine::Camera* camera = nullptr;
  // The follow camera's own camera comes first; the engine's main camera is used only when there
  // is no director or it has no camera set.
  if (auto* director = CameraFollow3D::Current()) camera = director->_camera.Get();
  if (!camera) camera = engine::Camera::main();
  if (!camera) return nullptr;
  const engine::Vector3 p = camera->transform()->position();
  const engine::Vector3 e = camera->transform()->eulerAngles();
  json j;
  j["position"] = {p.x, p.y, p.z};
  j["euler"] = {e.x, e.y, e.z};
  j["fov"] = camera->fieldOfView();
  return j;
}

// ---- services ----

void AdsCommand(const ScriptRunner::Args& args, ScriptContext& ctx) {
  // A wrong number of words and an unknown word both end as nullopt and share one message. A valid
  // mode does nothing when no local ad network is there.
  auto mode = args.size() == 1 ? LocalAdNetwork::ParseMode(args[0]) : std::nullopt;
  if (!mode) ctx.Fail("ads: expected complete, close, fail or nofill");
  if (auto* ads = LocalServices::Ads()) ads->SetMode(*mode);
}

void AdsLengthCommand(const ScriptRunner::Args& args, ScriptContext& ctx) {
  if (args.size() != 1) ctx.Fail("ads-length: expected S");
  double s = ctx.Number(args[0], "S");
  // 0 is refused and 600 is accepted; the negated form refuses NaN as well.
  if (!(s > 0.0 && s <= 600.0)) ctx.Fail("ads-length: expected a length from 0 to 600 seconds, got '" + args[0] + "'");
  if (auto* ads = LocalServices::Ads()) ads->SetLength(static_cast<float>(s));
}

void ConsentCommand(const ScriptRunner::Args& args, ScriptContext& ctx) {
  std::optional<bool> answer;
  if (args.size() != 1 || !LocalAdNetwork::ParseConsent(args[0], answer))
    ctx.Fail("consent: expected applies, not or unknown");
  // The parser's bool tells whether the word was valid, and the answer travels separately, so an
  // unset optional is passed on as it is.
  if (auto* ads = LocalServices::Ads()) ads->SetConsentAnswer(answer);
}

json NotificationsSnapshot() {
  auto* n = LocalServices::Notifications();
  return n ? LocalNotificationScheduler::ToJson(n->pending()) : json::array();
}

// Every effect kind's pool: its members and how many of them are showing now.
json EffectsSnapshot() {
  json out = json::object();
  auto* effects = EffectController::Current();
  if (!effects) return out;
  for (const auto& [type, pool] : effects->_mapper) {
    int active = 0;
    for (const auto& member : pool)
      if (member && member->gameObject()->activeSelf()) ++active;
    // `pool` counts empty slots too, while `active` skips them, so the two differ by more than the
    // idle members when a slot is null.
    out[ToString(type)] = {{"pool", pool.size()}, {"active", active}};
  }
  return out;
}

// The animated scenery (drifting and pulsing clouds, spinning props): where each stands now.
json ScenerySnapshot() {
  // Must run before the transforms are read, so that the rows show the settled poses.
  SceneryPose::SettleAll();
  json out = json::array();
  auto add = [&out](engine::Component* c, const char* kind) {
    const engine::Vector3 p = c->transform()->position(), s = c->transform()->localScale();
    out.push_back({{"name", c->gameObject()->name()}, {"kind", kind}, {"position", {p.x, p.y, p.z}}, {"scale", {s.x, s.y, s.z}}});
  };
  // Rows are grouped by kind, and an object that carries two of these components is listed once
  // for each.
  for (auto* c : engine::Object::FindObjectsOfType<CloudMoving>()) add(c, "CloudMoving");
  for (auto* c : engine::Object::FindObjectsOfType<CloudScale>()) add(c, "CloudScale");
  for (auto* c : engine::Object::FindObjectsOfType<AutoRotate>()) add(c, "AutoRotate");
  return out;
}

// The pulses sent to the haptic device since the start (counted also with no device).
json HapticsSnapshot() { return {{"light", engine::Haptics::lightCount()}, {"default", engine::Haptics::defaultCount()}}; }

json AnalyticsCountsSnapshot() {
  auto* a = LocalServices::Analytics();
  return a ? a->Counts() : json::object();
}

}  // namespace

void RegisterGameAutomation() {
  ScriptRunner::RegisterCommand("ads", AdsCommand);
  ScriptRunner::RegisterCommand("ads-length", AdsLengthCommand);
  ScriptRunner::RegisterCommand("consent", ConsentCommand);
  ScriptRunner::RegisterCommand("screw", ScrewCommand);
  ScriptRunner::RegisterCommand("until", UntilCommand);
  ScriptRunner::RegisterCommand("screenshot", ScreenshotCommand);
  // Members in the order the snapshot lists them; the toolkit adds `tap` and `labels`.
  Snapshot::Register("model", ModelSnapshot);
  // Adds `state` to `static` as one block right after `model`; moving this call moves all of them
  // in the output.
  RegisterStateMembers();
  // Its place between the state members and `panels_on` decides where the toolkit's own members
  // are listed.
  engine::ui::RegisterAutomation();
  Snapshot::Register("panels_on", PanelsOnSnapshot);
  Snapshot::Register("camera", CameraSnapshot);
  Snapshot::Register("notifications", NotificationsSnapshot);
  Snapshot::Register("analytics_counts", AnalyticsCountsSnapshot);
  Snapshot::Register("haptics", HapticsSnapshot);
  Snapshot::Register("effects", EffectsSnapshot);
  Snapshot::Register("scenery", ScenerySnapshot);
}

}  // namespace game
