/*
 * Turns the effects and scenery JSON into the tables the game scene reads, checking each field as
 * it goes and stopping at the first bad one with an error that names the file and the field's
 * path. Small parse helpers each read one kind of object, and ParseEffects and ParseScenery build
 * the full tables from them. Load runs both on a fresh object and swaps it into a single stored
 * instance only when both have succeeded, so readers of Current() see either the old content or
 * the new, not a mix. ApplyTo and GroundColor are the steps that put the parsed values to use.
 */
#include "game/play/WorldContent.h"

#include <cmath>
#include <set>

#include "game/core/ContentReader.h"
#include "game/core/GameContent.h"

namespace game {

namespace {

using json = WorldContent::json;
using engine::Color;
using engine::Vector3;

// Built on first use with the struct defaults, so before a successful Load or a SetCurrent the
// lists are empty and the effects have no emitters.
WorldContent& Stored() {
  static WorldContent content;
  return content;
}

// The error text in ParseEmitter lists these names by hand, so a sprite added here has to be added
// there too.
const std::set<std::string> kSprites = {"", "dot", "ring", "confetti", "sparkle", "spark", "halo"};

// Accepts exactly three finite numbers, each from -limit to limit. The message prints the limit as
// a whole number, so callers pass whole limits such as 1 or 100.
Vector3 Vec3(const ContentReader& r, const json& obj, const std::string& base, const char* key, double limit) {
  const json& v = r.Member(obj, base, key);
  const std::string p = ContentReader::Join(base, key);
  if (!v.is_array() || v.size() != 3) r.Fail(p, "must be an array of 3 numbers");
  Vector3 out;
  for (size_t i = 0; i < 3; ++i) {
    // is_number has to come first: get<double> on another type throws nlohmann's own exception,
    // which carries no field path and is not the ContentError that Load catches.
    if (!v[i].is_number() || !std::isfinite(v[i].get<double>()) || std::fabs(v[i].get<double>()) > limit)
      r.Fail(ContentReader::Index(p, i), "must be a number between -" + std::to_string(static_cast<int>(limit)) +
                                             " and " + std::to_string(static_cast<int>(limit)));
    out[static_cast<int>(i)] = static_cast<float>(v[i].get<double>());
  }
  return out;
}

// A colour is [r, g, b] or [r, g, b, a] with channels from 0 to 1, or "#RRGGBB(AA)".
Color Rgba(const ContentReader& r, const json& obj, const std::string& base, const char* key) {
  const json& v = r.Member(obj, base, key);
  // Text colours go to the reader's own parser; the rest of the function handles only the array
  // form.
  if (v.is_string()) return r.Color(obj, base, key);
  const std::string p = ContentReader::Join(base, key);
  if (!v.is_array() || v.size() < 3 || v.size() > 4) r.Fail(p, "must be a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
  // Alpha starts at 1, so a colour of three channels is opaque: [1, 0.5, 0] becomes {1, 0.5, 0,
  // 1}.
  float c[4] = {0.f, 0.f, 0.f, 1.f};
  for (size_t i = 0; i < v.size(); ++i) {
    const bool ok = v[i].is_number() && v[i].get<double>() >= 0.0 && v[i].get<double>() <= 1.0;
    if (!ok) r.Fail(ContentReader::Index(p, i), "must be a number between 0 and 1");
    c[i] = static_cast<float>(v[i].get<double>());
  }
  return {c[0], c[1], c[2], c[3]};
}

// A missing key leaves `out` untouched, so the default written in the struct stands. A key that is
// present has to be valid; a bad value does not fall back to the default.
void OptFloat(const ContentReader& r, const json& obj, const std::string& base, const char* key, float& out, double lo,
              double hi) {
  if (obj.contains(key)) out = r.Float(obj, base, key, lo, hi);
}

void OptBool(const ContentReader& r, const json& obj, const std::string& base, const char* key, bool& out) {
  if (obj.contains(key)) out = r.Bool(obj, base, key);
}

// Starts from the defaults of EmitterDef and replaces only the fields the JSON names. A new
// emitter setting needs a line here and one in ApplyTo, or it is read and then has no effect.
EmitterDef ParseEmitter(const ContentReader& r, const json& j, const std::string& p) {
  r.Object(j, p);
  EmitterDef e;
  e.name = r.String(j, p, "name", false);
  if (j.contains("position")) e.position = Vec3(r, j, p, "position", 100.0);
  if (j.contains("sprite")) {
    e.sprite = r.String(j, p, "sprite");
    if (!kSprites.count(e.sprite))
      r.Fail(ContentReader::Join(p, "sprite"), "\"" + e.sprite + "\" is not one of dot, ring, confetti, sparkle, spark, halo");
  }
  OptBool(r, j, p, "loop", e.loop);
  OptBool(r, j, p, "additive", e.additive);
  OptBool(r, j, p, "worldSpace", e.worldSpace);
  OptFloat(r, j, p, "duration", e.duration, 0.01, 60.0);
  OptFloat(r, j, p, "rateOverTime", e.rateOverTime, 0.0, 1000.0);
  if (j.contains("bursts")) {
    const json& a = r.Array(j, p, "bursts", 0);
    const std::string bp = ContentReader::Join(p, "bursts");
    for (size_t i = 0; i < a.size(); ++i) {
      const std::string ip = ContentReader::Index(bp, i);
      r.Object(a[i], ip);
      engine::ParticleBurst b;
      b.time = r.Float(a[i], ip, "time", 0.0, 60.0);
      b.count = r.Int(a[i], ip, "count", 0, 500);
      e.bursts.push_back(b);
    }
  }
  OptFloat(r, j, p, "startLifetime", e.startLifetime, 0.0, 60.0);
  OptFloat(r, j, p, "startLifetimeRandom", e.startLifetimeRandom, 0.0, 60.0);
  OptFloat(r, j, p, "startSpeed", e.startSpeed, 0.0, 100.0);
  OptFloat(r, j, p, "startSpeedRandom", e.startSpeedRandom, 0.0, 100.0);
  OptFloat(r, j, p, "startSize", e.startSize, 0.0, 100.0);
  OptFloat(r, j, p, "startSizeRandom", e.startSizeRandom, 0.0, 100.0);
  if (j.contains("startColor")) e.startColor = Rgba(r, j, p, "startColor");
  if (j.contains("colorOverLifetimeEnd")) e.colorOverLifetimeEnd = Rgba(r, j, p, "colorOverLifetimeEnd");
  OptFloat(r, j, p, "sizeOverLifetimeEnd", e.sizeOverLifetimeEnd, 0.0, 100.0);
  OptFloat(r, j, p, "endAlpha", e.endAlpha, 0.0, 1.0);
  OptFloat(r, j, p, "gravityModifier", e.gravityModifier, -10.0, 10.0);
  OptFloat(r, j, p, "drag", e.drag, 0.0, 100.0);
  OptFloat(r, j, p, "coneAngle", e.coneAngle, 0.0, 180.0);
  OptFloat(r, j, p, "shapeRadius", e.shapeRadius, 0.0, 100.0);
  return e;
}

// The place and size of an island are read without a check for the key, while bob and period keep
// their defaults of 0 and 8 seconds when left out. The lower bounds keep size and period above
// zero.
IslandDef ParseIsland(const ContentReader& r, const json& j, const std::string& p) {
  r.Object(j, p);
  IslandDef d;
  d.bearing = r.Float(j, p, "bearing", -360.0, 360.0);
  d.distance = r.Float(j, p, "distance", 0.0, 150.0);
  d.height = r.Float(j, p, "height", -100.0, 100.0);
  d.size = r.Float(j, p, "size", 0.01, 50.0);
  OptFloat(r, j, p, "bob", d.bob, 0.0, 10.0);
  OptFloat(r, j, p, "period", d.period, 0.5, 600.0);
  if (j.contains("items")) {
    const json& items = r.Array(j, p, "items", 0);
    const std::string ip = ContentReader::Join(p, "items");
    if (items.size() > 6) r.Fail(ip, "holds at most 6 items");
    for (size_t i = 0; i < items.size(); ++i) {
      // An entry that is not a string is not converted, as that would throw nlohmann's error
      // without a path. It matches no name below and gets the same message as a misspelt item.
      const std::string kind = items[i].is_string() ? items[i].get<std::string>() : "";
      if (kind == "tree") d.items.push_back(IslandDef::Item::Tree);
      else if (kind == "pine") d.items.push_back(IslandDef::Item::Pine);
      else if (kind == "house") d.items.push_back(IslandDef::Item::House);
      else if (kind == "tower") d.items.push_back(IslandDef::Item::Tower);
      else r.Fail(ContentReader::Index(ip, i), "must be one of tree, pine, house, tower");
    }
  }
  return d;
}

// The nested sky and colors objects each get their own base path, so an error inside them names
// the inner field and not just the chapter.
ChapterLookDef ParseChapterLook(const ContentReader& r, const json& j, const std::string& p) {
  r.Object(j, p);
  ChapterLookDef c;
  c.name = r.String(j, p, "name", false);
  const json& sky = r.Member(j, p, "sky");
  const std::string sp = ContentReader::Join(p, "sky");
  r.Object(sky, sp);
  c.skyTop = Rgba(r, sky, sp, "top");
  c.skyHaze = Rgba(r, sky, sp, "haze");
  c.skyHazeBlend = r.Float(sky, sp, "hazeBlend", 0.0, 1.0);
  const json& colors = r.Member(j, p, "colors");
  const std::string cp = ContentReader::Join(p, "colors");
  r.Object(colors, cp);
  c.rock = Rgba(r, colors, cp, "rock");
  c.grass = Rgba(r, colors, cp, "grass");
  c.leaves = Rgba(r, colors, cp, "leaves");
  c.trunk = Rgba(r, colors, cp, "trunk");
  c.walls = Rgba(r, colors, cp, "walls");
  c.roofs = Rgba(r, colors, cp, "roofs");
  const json& islands = r.Array(j, p, "islands", 0);
  const std::string ip = ContentReader::Join(p, "islands");
  // Checked before any island is parsed, so a list that is too long is reported as such even if
  // one of its entries is wrong as well.
  if (islands.size() > 12) r.Fail(ip, "holds at most 12 islands");
  for (size_t i = 0; i < islands.size(); ++i) c.islands.push_back(ParseIsland(r, islands[i], ContentReader::Index(ip, i)));
  return c;
}

}  // namespace

// Overwrites the same set of fields each time, so a particle system can be given another
// definition without keeping these settings from the last. The name, position and sprite are not
// passed on here; they are left to the caller.
void EmitterDef::ApplyTo(engine::ParticleSystem& ps) const {
  ps.loop = loop;
  ps.additive = additive;
  ps.worldSpace = worldSpace;
  ps.duration = duration;
  ps.rateOverTime = rateOverTime;
  ps.bursts = bursts;
  ps.startLifetime = startLifetime;
  ps.startLifetimeRandom = startLifetimeRandom;
  ps.startSpeed = startSpeed;
  ps.startSpeedRandom = startSpeedRandom;
  ps.startSize = startSize;
  ps.startSizeRandom = startSizeRandom;
  ps.startColor = startColor;
  ps.colorOverLifetimeEnd = colorOverLifetimeEnd;
  ps.sizeOverLifetimeEnd = sizeOverLifetimeEnd;
  ps.endAlpha = endAlpha;
  ps.gravityModifier = gravityModifier;
  ps.drag = drag;
  ps.coneAngle = coneAngle;
  ps.shapeRadius = shapeRadius;
}

// Works in two passes: the first refuses unknown keys, the second reads the kinds in enum order.
// An effect's index in the result is therefore its TypeEffect value, whatever the order in the
// file, and Effect(type) relies on that.
std::array<EffectDef, 4> WorldContent::ParseEffects(const json& j, const std::string& file) {
  ContentReader r(file);
  r.Object(j, "");
  const json& all = r.Member(j, "", "effects");
  r.Object(all, "effects");
  std::array<EffectDef, 4> out;
  // The second loop looks up known names only, so without this pass an extra or misspelt effect
  // would go by unnoticed.
  for (auto it = all.begin(); it != all.end(); ++it)
    if (!ParseEnum<TypeEffect>(it.key()))
      r.Fail("effects", "\"" + it.key() + "\" is not one of Eff_Screw, Eff_Circle_Glow, Eff_Circle_Glow_End, Eff_Win");
  // The array size of 4 is written out by hand here and in the header. A kind added to TypeEffect
  // needs both changed, or out[i] would run past the end.
  for (int i = 0; i < EnumCount<TypeEffect>(); ++i) {
    const std::string name = ToString(static_cast<TypeEffect>(i));
    const json& ej = r.Member(all, "effects", name.c_str());
    const std::string p = ContentReader::Join("effects", name);
    r.Object(ej, p);
    EffectDef& def = out[static_cast<size_t>(i)];
    def.pool = r.Int(ej, p, "pool", 1, 16);
    OptFloat(r, ej, p, "towardCamera", def.towardCamera, 0.0, 10.0);
    const json& emitters = r.Array(ej, p, "emitters", 0);
    const std::string ep = ContentReader::Join(p, "emitters");
    for (size_t k = 0; k < emitters.size(); ++k)
      def.emitters.push_back(ParseEmitter(r, emitters[k], ContentReader::Index(ep, k)));
  }
  return out;
}

// Fills this object in place. An error halfway leaves it partly filled, which is why Load calls it
// on a temporary and not on the stored content.
void WorldContent::ParseScenery(const json& j, const std::string& file) {
  ContentReader r(file);
  r.Object(j, "");
  // Cleared first, so parsing into an object that already has content replaces its lists instead
  // of adding to them.
  clouds.clear();
  decorations.clear();
  twinkles.clear();
  chapters.clear();
  const json& cj = r.Array(j, "", "clouds", 0);
  for (size_t i = 0; i < cj.size(); ++i) {
    const std::string p = ContentReader::Index("clouds", i);
    r.Object(cj[i], p);
    CloudDef c;
    c.bearing = r.Float(cj[i], p, "bearing", -360.0, 360.0);
    c.distance = r.Float(cj[i], p, "distance", 0.0, 100.0);
    c.height = r.Float(cj[i], p, "height", -100.0, 100.0);
    c.size = r.Float(cj[i], p, "size", 0.01, 100.0);
    c.drift = r.Float(cj[i], p, "drift", -100.0, 100.0);
    c.period = r.Float(cj[i], p, "period", 0.1, 600.0);
    // A missing key means false; the contains test keeps the reader from being asked for a key
    // that is not there.
    c.tinted = cj[i].contains("tinted") && r.Bool(cj[i], p, "tinted");
    clouds.push_back(c);
  }
  const json& dj = r.Array(j, "", "decorations", 0);
  for (size_t i = 0; i < dj.size(); ++i) {
    const std::string p = ContentReader::Index("decorations", i);
    r.Object(dj[i], p);
    DecorationDef d;
    const std::string kind = r.String(dj[i], p, "kind");
    if (kind == "screw")
      d.kind = DecorationDef::Kind::Screw;
    else if (kind == "washer")
      d.kind = DecorationDef::Kind::Washer;
    else
      r.Fail(ContentReader::Join(p, "kind"), "\"" + kind + "\" is not one of screw, washer");
    d.bearing = r.Float(dj[i], p, "bearing", -360.0, 360.0);
    d.distance = r.Float(dj[i], p, "distance", 0.0, 100.0);
    d.height = r.Float(dj[i], p, "height", -100.0, 100.0);
    d.size = r.Float(dj[i], p, "size", 0.01, 100.0);
    // The limit of 1 applies to each component, not to the length: [1, 1, 0] passes with a length
    // of about 1.41.
    d.axis = Vec3(r, dj[i], p, "axis", 1.0);
    // A zero vector has no direction to spin about and could not be normalised later.
    if (d.axis == Vector3{0.f}) r.Fail(ContentReader::Join(p, "axis"), "must not be [0, 0, 0]");
    d.speed = r.Float(dj[i], p, "speed", -3600.0, 3600.0);
    decorations.push_back(d);
  }
  const json& tj = r.Array(j, "", "twinkles", 0);
  for (size_t i = 0; i < tj.size(); ++i) {
    const std::string p = ContentReader::Index("twinkles", i);
    r.Object(tj[i], p);
    TwinkleDef t;
    t.position = Vec3(r, tj[i], p, "position", 100.0);
    t.intro = tj[i].contains("intro") && r.Bool(tj[i], p, "intro");
    twinkles.push_back(t);
  }
  // Reset before the optional block, so a file without "ground" leaves the product colours as
  // authored even when this object held another value before.
  groundMinLight = 0.f;
  if (j.contains("ground")) {
    const json& g = r.Member(j, "", "ground");
    r.Object(g, "ground");
    groundMinLight = r.Float(g, "ground", "minLight", 0.0, 1.0);
  }
  if (j.contains("chapters")) {
    const json& ch = r.Array(j, "", "chapters", 0);
    for (size_t i = 0; i < ch.size(); ++i) chapters.push_back(ParseChapterLook(r, ch[i], ContentReader::Index("chapters", i)));
  }
}

// Mixes the colour with white just far enough to reach the wanted luminance. The three weights add
// up to 1, so a mix of t raises the light to light + (1 - light) * t. With a minimum of 0.4 and a
// light of 0.1, t is 0.3 / 0.9, a third of the way to white, and the result has a light of 0.4.
engine::Color WorldContent::GroundColor(const Color& c) const {
  const float light = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  // The second test keeps the division below from a zero divisor. Parsing caps the minimum at 1,
  // but the field is public and SetCurrent does not check it.
  if (light >= groundMinLight || light >= 1.f) return c;
  const float t = (groundMinLight - light) / (1.f - light);
  return {c.r + (1.f - c.r) * t, c.g + (1.f - c.g) * t, c.b + (1.f - c.b) * t, c.a};
}

// Both files have to parse before anything is replaced. The first ContentError ends the load, so
// `error` holds one problem at a time; exceptions of other types pass through to the caller.
bool WorldContent::Load(const std::string& contentDir, std::string& error) {
  try {
    WorldContent next;
    const std::string ef = contentDir + "/" + kEffectsFile;
    next.effects = ParseEffects(GameContent::ReadJson(ef), ef);
    const std::string sf = contentDir + "/" + kSceneryFile;
    next.ParseScenery(GameContent::ReadJson(sf), sf);
    // The only write to the stored content here, placed after the last step that can report a
    // content error.
    Stored() = std::move(next);
    return true;
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
}

// The reference stays valid for the whole run, but Load and SetCurrent replace what is behind it.
// Pointers into its vectors must not be kept across either call.
const WorldContent& WorldContent::Current() { return Stored(); }

void WorldContent::SetCurrent(WorldContent content) { Stored() = std::move(content); }

}  // namespace game
