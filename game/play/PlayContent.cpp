/*
 * Turns the product and tool JSON files into prefabs that build game objects. ParseProduct and
 * ParseTool check a document and fill a plain definition, throwing ContentError at the first bad
 * value; ProductPrefab and ToolPrefab wrap that definition in a builder that runs at each
 * instantiation and relies on those checks instead of repeating them. Load runs both steps over
 * the two folders, registers the prefabs, then compares them with the level and tool catalogues,
 * which must already be loaded. Meshes are shared between instances through the cache in
 * ShapeMesh.
 */
#include "game/play/PlayContent.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/ContentReader.h"
#include "game/core/GameContent.h"
#include "game/core/PrefabLibrary.h"
#include "game/play/Animator.h"
#include "game/play/DrillMachine.h"
#include "game/play/ModelGame.h"
#include "game/play/ObjectMove.h"
#include "game/play/RobotArm.h"
#include "game/play/ScaleHandRobotByDis.h"
#include "game/play/Screw.h"
#include "game/play/Tuvit.h"

namespace game {

using engine::Vector3;
using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// "none" is a node without a mesh. A name added here also needs a branch in ShapeMesh or support
// in primitives::ByName, otherwise ShapeMesh returns null for it.
const std::set<std::string> kShapes = {"none",    "box",   "rounded_box", "bevel_box", "wedge", "cylinder", "cone", "sphere",
                                       "capsule", "torus", "plane",       "quad",      "screw", "lathe",    "extrude"};

/// The points of a lathe profile ("profile", radius >= 0) or an extruded outline ("outline").
std::vector<engine::Vector2> Points(const ContentReader& r, const json& obj, const std::string& base, const char* key, size_t least) {
  const json& a = r.Array(obj, base, key, least);
  std::string p = ContentReader::Join(base, key);
  std::vector<engine::Vector2> out;
  for (size_t i = 0; i < a.size(); ++i) {
    std::string ip = ContentReader::Index(p, i);
    if (!a[i].is_array() || a[i].size() != 2 || !a[i][0].is_number() || !a[i][1].is_number() ||
        !std::isfinite(a[i][0].get<double>()) || !std::isfinite(a[i][1].get<double>()) ||
        std::fabs(a[i][0].get<double>()) > 1000.0 || std::fabs(a[i][1].get<double>()) > 1000.0)
      r.Fail(ip, "must be an array of 2 numbers between -1000 and 1000");
    out.emplace_back(a[i][0].get<float>(), a[i][1].get<float>());
  }
  return out;
}

// Bounds of the numbers of a model, far past any real product (a few units across) and close enough
// to keep the physics and the camera in a sane range: a part of 1e30 units reaches the collider as
// nothing at all.
struct Range {
  double lo, hi;
};
constexpr Range kPosition{-1000.0, 1000.0};
constexpr Range kAngle{-3600.0, 3600.0};
// The lower bound is inclusive, so a size of 0 passes the range test; ParseNode refuses it with a
// check of its own.
constexpr Range kSize{0.0, 100.0};
// Negative factors are allowed and mirror the node; ParseNode separately refuses values too close
// to 0.
constexpr Range kScale{-100.0, 100.0};
constexpr Range kKey{-3600.0, 3600.0};

// Shortens a limit for an error message. std::to_string gives six decimals, so -1000 arrives as
// "-1000.000000", loses its zeros to become "-1000." and then its point. The point also stops the
// trimming, which keeps the zeros of 1000 itself.
std::string Bound(double d) {
  std::string s = std::to_string(d);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// Reads a required vector of exactly three numbers. The range test works on the double, before it
// is narrowed to float, and its limits are inclusive. As elsewhere in these parsers, the lines
// after a r.Fail count on it not returning.
Vector3 Vec3(const ContentReader& r, const json& obj, const std::string& base, const char* key, Range range = kPosition) {
  const json& v = r.Member(obj, base, key);
  std::string p = ContentReader::Join(base, key);
  if (!v.is_array() || v.size() != 3) r.Fail(p, "must be an array of 3 numbers");
  Vector3 out;
  for (size_t i = 0; i < 3; ++i) {
    if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) r.Fail(ContentReader::Index(p, i), "must be a number");
    const double d = v[i].get<double>();
    if (d < range.lo || d > range.hi)
      r.Fail(ContentReader::Index(p, i), "must be between " + Bound(range.lo) + " and " + Bound(range.hi));
    out[static_cast<int>(i)] = static_cast<float>(d);
  }
  return out;
}

// The fallback applies only when the key is absent; a key that is present but malformed is still
// an error.
Vector3 OptVec3(const ContentReader& r, const json& obj, const std::string& base, const char* key, Vector3 fallback,
                Range range = kPosition) {
  return obj.contains(key) ? Vec3(r, obj, base, key, range) : fallback;
}

// Reads one node and, by recursion, its children. `p` is the node's path in the document and grows
// with each level, so an error deep in a tree names its exact place. `allowRole` is passed down
// unchanged: true for a tool rig, false for product parts.
NodeDef ParseNode(const ContentReader& r, const json& j, const std::string& p, bool allowRole) {
  r.Object(j, p);
  NodeDef n;
  n.name = r.String(j, p, "name", false);
  if (j.contains("shape")) {
    n.shape = r.String(j, p, "shape");
    if (!kShapes.count(n.shape)) r.Fail(ContentReader::Join(p, "shape"), "\"" + n.shape + "\" is not a known shape");
  }
  // A "none" node can do without size and colour because BuildNode gives it no renderer; it still
  // has a transform and can group children.
  if (n.shape != "none") {
    n.size = Vec3(r, j, p, "size", kSize);
    if (n.size.x <= 0.f || n.size.y <= 0.f || n.size.z <= 0.f) r.Fail(ContentReader::Join(p, "size"), "must be greater than 0 on every axis");
    n.color = r.Color(j, p, "color");
  }
  if (j.contains("radius")) n.radius = r.Float(j, p, "radius", 0.0, 100.0);
  if (n.shape == "lathe") {
    n.points = Points(r, j, p, "profile", 2);
    // `low` and `high` start far outside the ±1000 that Points allows, so the first point replaces
    // both. The profile needs a radius above 0 somewhere and two different heights: (0, 0), (0, 1)
    // has no radius and (1, 2), (3, 2) has no height, so both are refused.
    float top = 0.f, low = 1e9f, high = -1e9f;
    for (size_t i = 0; i < n.points.size(); ++i) {
      if (n.points[i].x < 0.f) r.Fail(ContentReader::Index(ContentReader::Join(p, "profile"), i), "a radius must not be below 0");
      top = std::max(top, n.points[i].x);
      low = std::min(low, n.points[i].y);
      high = std::max(high, n.points[i].y);
    }
    if (top <= 0.f || high - low <= 0.f) r.Fail(ContentReader::Join(p, "profile"), "must span some radius and some height");
  } else if (n.shape == "extrude") {
    n.points = Points(r, j, p, "outline", 3);
    // The absolute value accepts outlines drawn in either direction. Points on one line, such as
    // (0, 0), (1, 0), (2, 0), enclose nothing and are refused.
    if (std::fabs(engine::primitives::SignedArea2(n.points)) < 1e-8f) r.Fail(ContentReader::Join(p, "outline"), "must enclose an area");
  }
  n.position = OptVec3(r, j, p, "position", Vector3(0.f));
  n.rotation = OptVec3(r, j, p, "rotation", Vector3(0.f), kAngle);
  n.scale = OptVec3(r, j, p, "scale", Vector3(1.f), kScale);
  // A flat scale gives a part with no volume, which the physics cannot hold.
  for (int a = 0; a < 3; ++a)
    if (std::fabs(n.scale[a]) < 0.001f)
      r.Fail(ContentReader::Index(ContentReader::Join(p, "scale"), static_cast<size_t>(a)), "must be at least 0.001 away from 0");
  if (j.contains("role")) {
    if (!allowRole) r.Fail(ContentReader::Join(p, "role"), "is only allowed in a tool rig");
    n.role = r.String(j, p, "role");
    if (n.role != "root" && n.role != "objectMove" && n.role != "objectRotate")
      r.Fail(ContentReader::Join(p, "role"), "must be root, objectMove or objectRotate");
  }
  if (j.contains("children")) {
    const json& ch = r.Array(j, p, "children", 0);
    std::string cp = ContentReader::Join(p, "children");
    for (size_t i = 0; i < ch.size(); ++i) n.children.push_back(ParseNode(r, ch[i], ContentReader::Index(cp, i), allowRole));
  }
  return n;
}

// Walks the tree and records each name with its path, failing on a repeat. The caller owns `seen`:
// ParseProduct passes one map for all parts, so names are unique across the whole product,
// children included. Unique names are what let ToolPrefab look up rig objects by name.
void CollectNames(const ContentReader& r, const NodeDef& n, const std::string& p, std::map<std::string, std::string>& seen) {
  if (!seen.emplace(n.name, p).second) r.Fail(ContentReader::Join(p, "name"), "\"" + n.name + "\" is used twice (also at " + seen[n.name] + ")");
  for (size_t i = 0; i < n.children.size(); ++i)
    CollectNames(r, n.children[i], ContentReader::Index(ContentReader::Join(p, "children"), i), seen);
}

// Builds the object for `n` under `parent`, then its children under it, so positions, angles and
// scales are relative to the parent node. `index` may be null; otherwise it receives each object
// of the tree under its name.
engine::GameObject* BuildNode(const NodeDef& n, engine::Transform* parent, std::map<std::string, engine::GameObject*>* index) {
  auto* go = engine::GameObject::Create(n.name, parent);
  auto* tr = go->transform();
  tr->SetLocalPosition(n.position);
  tr->SetLocalEulerAngles(n.rotation);
  tr->SetLocalScale(n.scale);
  if (n.shape != "none") {
    // The mesh is kept on the definition, so later instances of the same prefab reuse it without
    // building a cache key again. The material, by contrast, is made anew for each object.
    if (!n.builtMesh) n.builtMesh = PlayContent::ShapeMesh(n.shape, n.size, n.radius, n.points);
    go->AddComponent<engine::MeshRenderer>(n.builtMesh, engine::Material::Make(n.color, n.name));
  }
  if (index) (*index)[n.name] = go;
  for (const NodeDef& c : n.children) BuildNode(c, tr, index);
  return go;
}

struct ScrewMeshes {
  engine::MeshPtr head;
  engine::MeshPtr body;
  engine::MaterialPtr material;
};

// Built on the first call and then shared by all screws, so a change to this material or these
// meshes shows on each of them. Per-screw differences belong on the transforms, as BuildScrew does
// with the body's scale.
const ScrewMeshes& Screws() {
  static const ScrewMeshes m = [] {
    ScrewMeshes s;
    s.head = PlayContent::ShapeMesh("sphere", {0.1f, 0.04f, 0.1f}, 0.f);
    engine::primitives::ScrewShape shape;
    shape.headRadius = 0.018f;
    shape.headHeight = 0.004f;
    shape.shaftRadius = 0.017f;
    shape.length = 0.2f;
    shape.threadDepth = 0.006f;
    shape.threadPitch = 0.03f;
    shape.segments = 16;
    s.body = engine::primitives::Screw(shape);
    s.material = engine::Material::Make(engine::Color(0.78f, 0.8f, 0.84f), "Screw");
    s.material->specular = 0.8f;
    return s;
  }();
  return m;
}

engine::GameObject* BuildScrew(const ScrewDef& d, int index, engine::Transform* parent) {
  auto* go = engine::GameObject::Create("Screw_" + std::to_string(index), parent);
  go->transform()->SetLocalPosition(d.position);
  go->transform()->SetLocalEulerAngles(d.rotation);
  auto* screw = go->AddComponent<Screw>();
  auto* model = engine::GameObject::Create("ScrewModel", go->transform());
  const ScrewMeshes& m = Screws();
  auto* head = engine::GameObject::Create("Head", model->transform());
  auto* body = engine::GameObject::Create("Body", model->transform());
  // Only y is scaled, and only on the body: the head is a sibling and keeps its shape whatever
  // bodyScale is.
  body->transform()->SetLocalScale({1.f, d.bodyScale, 1.f});
  screw->_objectModel = model->transform();
  screw->_renderers = {head->AddComponent<engine::MeshRenderer>(m.head, m.material),
                       body->AddComponent<engine::MeshRenderer>(m.body, m.material)};
  screw->_rotRobotArm = d.rotRobotArm;
  screw->_rotDrillMachine = d.rotDrillMachine;
  // A seat given in the file wins. Otherwise the screw works it out, which is left until last so
  // that its transform, model and renderers are already in place.
  if (d.posDone) screw->_posDone = *d.posDone;
  else screw->GetAutoPosDone();
  return go;
}

}  // namespace

// Returns a mesh of the wanted size, shared by all callers that ask for the same shape, size,
// radius and points, so callers must not edit it. An unknown shape gives null and is not cached.
engine::MeshPtr PlayContent::ShapeMesh(const std::string& shape, const Vector3& size, float radius,
                                       const std::vector<engine::Vector2>& points) {
  static std::map<std::string, engine::MeshPtr> cache;
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s|%g|%g|%g|%g", shape.c_str(), static_cast<double>(size.x),
                static_cast<double>(size.y), static_cast<double>(size.z), static_cast<double>(radius));
  std::string key = buf;
  // The points are part of the key, so two lathes of equal size but different profiles get
  // separate meshes.
  for (const engine::Vector2& q : points) {
    std::snprintf(buf, sizeof buf, "|%g,%g", static_cast<double>(q.x), static_cast<double>(q.y));
    key += buf;
  }
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  engine::MeshPtr mesh;
  // These two are built at their real size because stretching a unit box would distort the rounded
  // or bevelled edges along with it.
  if (shape == "rounded_box") {
    mesh = engine::primitives::RoundedBox(size, radius);
  } else if (shape == "bevel_box") {
    mesh = engine::primitives::BevelBox(size, radius);
  } else {
    // Lathes and extrusions are built from their own points, then stretched into `size` like
    // the unit shapes, so a profile can be drawn at any scale.
    engine::MeshPtr unit = shape == "lathe"     ? engine::primitives::Lathe(points)
                           : shape == "extrude" ? engine::primitives::Extrude(points)
                                                : engine::primitives::ByName(shape);
    if (!unit) return nullptr;
    Vector3 extent = unit->boundsMax() - unit->boundsMin();
    Vector3 k(1.f);
    // The factor brings the built extent to the wanted one: a profile 2 high with size.y 0.5 gets
    // 0.25. An axis with no extent, as in a flat shape, keeps 1, which avoids a division by zero.
    for (int a = 0; a < 3; ++a) k[a] = extent[a] > 1e-6f ? size[a] / extent[a] : 1.f;
    // Profiles and outlines are drawn anywhere; like the unit shapes they are centred on the node.
    Vector3 centre = shape == "lathe" || shape == "extrude" ? (unit->boundsMax() + unit->boundsMin()) * 0.5f : Vector3(0.f);
    std::vector<engine::Vertex> vs = unit->vertices();
    for (auto& v : vs) {
      v.position = (v.position - centre) * k;
      // Normals are divided by the scale, not multiplied, to stay at right angles to the stretched
      // surface, then brought back to length 1. With k = (2, 1, 1), a normal of (0.707, 0.707, 0)
      // becomes (0.354, 0.707, 0) and then (0.447, 0.894, 0). A zero normal is kept as it is.
      Vector3 n = v.normal / k;
      float len = glm::length(n);
      v.normal = len > 0.f ? n / len : v.normal;
    }
    mesh = std::make_shared<engine::Mesh>(std::move(vs), unit->indices(), shape);
  }
  cache[key] = mesh;
  return mesh;
}

// Parts are read before stages because a stage refers to a part by name. The first part is the
// base; each other part must be slid in by exactly one stage, which the checks on `slidBy`
// enforce.
ProductDef PlayContent::ParseProduct(const json& j, const std::string& file) {
  ContentReader r(file);
  r.Object(j, "");
  ProductDef d;
  d.skyColor = r.Color(j, "", "skyColor");
  d.planeColor = r.Color(j, "", "planeColor");
  d.offsetWithCam = OptVec3(r, j, "", "offsetWithCam", Vector3(1.f));
  d.posCamWin = Vec3(r, j, "", "posCamWin");
  d.posCamLose = Vec3(r, j, "", "posCamLose");
  const json& parts = r.Array(j, "", "parts", 1);
  std::map<std::string, int> partIndex;
  std::map<std::string, std::string> names;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string p = ContentReader::Index("parts", i);
    NodeDef n = ParseNode(r, parts[i], p, false);
    if (n.shape == "none") r.Fail(ContentReader::Join(p, "shape"), "a part needs a shape for its collider");
    CollectNames(r, n, p, names);
    // Only top-level parts are entered, so "objectMove" can name a part but not one of its
    // children.
    partIndex[n.name] = static_cast<int>(i);
    d.parts.push_back(std::move(n));
  }
  const json& stages = r.Array(j, "", "stages", 1);
  std::map<int, std::string> slidBy;
  for (size_t i = 0; i < stages.size(); ++i) {
    std::string p = ContentReader::Index("stages", i);
    r.Object(stages[i], p);
    std::string sp = ContentReader::Join(p, "screw");
    const json& s = r.Object(r.Member(stages[i], p, "screw"), sp);
    ScrewDef sd;
    sd.position = Vec3(r, s, sp, "position");
    sd.rotation = OptVec3(r, s, sp, "rotation", Vector3(0.f), kAngle);
    if (s.contains("bodyScale")) sd.bodyScale = r.Float(s, sp, "bodyScale", 0.01, 10.0);
    if (s.contains("posDone")) sd.posDone = Vec3(r, s, sp, "posDone");
    sd.rotRobotArm = OptVec3(r, s, sp, "rotRobotArm", Vector3(0.f), kAngle);
    sd.rotDrillMachine = OptVec3(r, s, sp, "rotDrillMachine", Vector3(0.f), kAngle);
    if (s.contains("objectMove")) {
      std::string op = ContentReader::Join(sp, "objectMove");
      const json& o = r.Object(r.Member(s, sp, "objectMove"), op);
      std::string part = r.String(o, op, "part", false);
      // The name is resolved to an index here, which ProductPrefab later uses directly in its list
      // of built parts. Index 0 is the base and is refused.
      auto it = partIndex.find(part);
      if (it == partIndex.end()) r.Fail(ContentReader::Join(op, "part"), "no part is named \"" + part + "\"");
      if (it->second == 0) r.Fail(ContentReader::Join(op, "part"), "the base part cannot slide in");
      // A part slid in twice would take its start as its rest position the second time.
      if (slidBy.count(it->second)) r.Fail(ContentReader::Join(op, "part"), "\"" + part + "\" already slides in at " + slidBy[it->second]);
      slidBy[it->second] = p;
      sd.slidePart = it->second;
      sd.posStart = Vec3(r, o, op, "posStart");
    }
    d.stages.push_back(sd);
  }
  // Only the base is shown at the start; any other part appears only as it slides in.
  for (size_t i = 1; i < d.parts.size(); ++i)
    if (!slidBy.count(static_cast<int>(i)))
      r.Fail(ContentReader::Index("parts", i), "no stage slides \"" + d.parts[i].name + "\" in, so it is never shown");
  return d;
}

// Reads the rig first, because stretches and animation tracks refer to its nodes by name and are
// checked against the names collected from it.
ToolDef PlayContent::ParseTool(const json& j, const std::string& file) {
  ContentReader r(file);
  r.Object(j, "");
  ToolDef d;
  d.kind = r.Enum<TypeToolDrill>(j, "", "kind");
  d.dirRotate = Vec3(r, j, "", "dirRotate");
  if (j.contains("offsetObjectMove")) d.offsetObjectMove = Vec3(r, j, "", "offsetObjectMove");
  d.rig = ParseNode(r, r.Member(j, "", "rig"), "rig", true);
  std::map<std::string, std::string> names;
  CollectNames(r, d.rig, "rig", names);
  std::map<std::string, int> roles;
  std::vector<const NodeDef*> stack{&d.rig};
  while (!stack.empty()) {
    const NodeDef* n = stack.back();
    stack.pop_back();
    if (!n->role.empty()) ++roles[n->role];
    for (const auto& c : n->children) stack.push_back(&c);
  }
  // Each role must occur once in the whole rig. ToolPrefab depends on this: it sets the three
  // transforms from the roles and reads _objectMove without a null check. A role missing from the
  // rig counts as 0 here, because operator[] creates the entry.
  for (const char* role : {"root", "objectMove", "objectRotate"})
    if (roles[role] != 1) r.Fail("rig", std::string("needs exactly one node with \"role\": \"") + role + "\"");
  // Reads a node name and proves that the rig has it, so the later lookups in ToolPrefab find a
  // built object.
  auto known = [&](const json& o, const std::string& p, const char* key) {
    std::string n = r.String(o, p, key, false);
    if (!names.count(n)) r.Fail(ContentReader::Join(p, key), "no rig node is named \"" + n + "\"");
    return n;
  };
  if (j.contains("stretch")) {
    const json& a = r.Array(j, "", "stretch", 0);
    for (size_t i = 0; i < a.size(); ++i) {
      std::string p = ContentReader::Index("stretch", i);
      r.Object(a[i], p);
      StretchDef s;
      s.node = known(a[i], p, "node");
      s.target = known(a[i], p, "target");
      s.factor = r.Float(a[i], p, "factor", -1000.0, 1000.0);
      d.stretch.push_back(s);
    }
  }
  if (j.contains("animator")) {
    const json& anim = r.Object(r.Member(j, "", "animator"), "animator");
    for (auto it = anim.begin(); it != anim.end(); ++it) {
      std::string p = ContentReader::Join("animator", it.key());
      const json& c = r.Object(it.value(), p);
      ClipDef clip;
      clip.trigger = it.key();
      clip.length = r.Float(c, p, "length", 0.0, 60.0);
      const json& tracks = r.Array(c, p, "tracks", 1);
      for (size_t t = 0; t < tracks.size(); ++t) {
        std::string tp = ContentReader::Index(ContentReader::Join(p, "tracks"), t);
        r.Object(tracks[t], tp);
        TrackDef td;
        td.node = known(tracks[t], tp, "node");
        td.property = r.String(tracks[t], tp, "property");
        if (td.property != "localPosition" && td.property != "localEuler" && td.property != "localScale")
          r.Fail(ContentReader::Join(tp, "property"), "must be localPosition, localEuler or localScale");
        const json& keys = r.Array(tracks[t], tp, "keys", 1);
        std::string kp = ContentReader::Join(tp, "keys");
        float last = -1.f;
        for (size_t k = 0; k < keys.size(); ++k) {
          std::string kk = ContentReader::Index(kp, k);
          if (!keys[k].is_array() || keys[k].size() != 2 || !keys[k][0].is_number())
            r.Fail(kk, "must be [time, [x, y, z]]");
          float time = keys[k][0].get<float>();
          // Equal times pass and a step back fails: 0, 0.5, 0.5 is accepted, 0, 0.5, 0.2 is not.
          if (!(time >= last)) r.Fail(kk, "times must not go down");
          last = time;
          // Vec3 reads a member of an object, while a key's value is an array element, so the
          // value is wrapped under "v" to reuse the same checks.
          json wrap = json::object();
          wrap["v"] = keys[k][1];
          td.keys.emplace_back(time, Vec3(r, wrap, kk, "v", kKey));
        }
        clip.tracks.push_back(std::move(td));
      }
      d.clips.push_back(std::move(clip));
    }
  }
  return d;
}

// The definition moves into shared storage that the builder captures, so it lives as long as the
// prefab and serves all its instances.
std::shared_ptr<const engine::Prefab> PlayContent::ProductPrefab(const std::string& name, ProductDef def) {
  auto shared = std::make_shared<const ProductDef>(std::move(def));
  return engine::Prefab::Make(name, [name, shared](engine::Transform* parent) -> engine::GameObject* {
    const ProductDef& d = *shared;
    auto* root = engine::GameObject::Create(name, parent);
    auto* model = root->AddComponent<ModelGame>();
    model->_skyColor = d.skyColor;
    model->_planeColor = d.planeColor;
    model->_offsetWithCam = d.offsetWithCam;
    std::vector<engine::GameObject*> parts;
    for (const NodeDef& n : d.parts) {
      engine::GameObject* part = BuildNode(n, root->transform(), nullptr);
      // Only the part itself gets a collider and a body; its child nodes are rendered but add no
      // collider of their own. The body starts kinematic, so forces do not move it, and the model
      // keeps a handle to it in part order, the base first.
      auto* collider = part->AddComponent<engine::MeshCollider>();
      collider->SetConvex(true);
      auto* body = part->AddComponent<engine::Rigidbody>();
      body->SetIsKinematic(true);
      model->_rigidbodies.emplace_back(body);
      parts.push_back(part);
    }
    for (size_t i = 0; i < d.stages.size(); ++i) {
      const ScrewDef& sd = d.stages[i];
      engine::GameObject* go = BuildScrew(sd, static_cast<int>(i), root->transform());
      auto* screw = go->GetComponent<Screw>();
      // An index below 0 marks a screw that no part slides in for. The ObjectMove goes on the
      // part, while the screw keeps the pointer to it. As no part is used by two stages, a part
      // gets at most one such component.
      if (sd.slidePart >= 0) {
        auto* move = parts[static_cast<size_t>(sd.slidePart)]->AddComponent<ObjectMove>();
        move->_posStart = sd.posStart;
        screw->_objectMove = move;
      }
      ModelGameDTO stage;
      stage.id = static_cast<int>(i);
      stage.name = std::to_string(i);
      stage.screw = screw;
      model->_objectGameStates.push_back(stage);
    }
    auto* win = engine::GameObject::Create("PosCamWin", root->transform());
    win->transform()->SetLocalPosition(d.posCamWin);
    auto* lose = engine::GameObject::Create("PosCamLose", root->transform());
    lose->transform()->SetLocalPosition(d.posCamLose);
    model->_posCamWin = win->transform();
    model->_posCamLose = lose->transform();
    return root;
  });
}

// Builds the rig, then connects it in a fixed order: the tool component first, then the role
// transforms, then the values, stretches and clips that need them.
std::shared_ptr<const engine::Prefab> PlayContent::ToolPrefab(const std::string& name, ToolDef def) {
  auto shared = std::make_shared<const ToolDef>(std::move(def));
  return engine::Prefab::Make(name, [shared](engine::Transform* parent) -> engine::GameObject* {
    const ToolDef& d = *shared;
    std::map<std::string, engine::GameObject*> index;
    engine::GameObject* top = BuildNode(d.rig, parent, &index);
    ToolDrill* tool = nullptr;
    switch (d.kind) {
      case TypeToolDrill::RobotArm: tool = top->AddComponent<RobotArm>(); break;
      case TypeToolDrill::Tuvit: tool = top->AddComponent<Tuvit>(); break;
      case TypeToolDrill::DrillMachine: tool = top->AddComponent<DrillMachine>(); break;
    }
    // Walks definition and built objects side by side, since roles are stored only in the
    // definition. The visiting order does not matter, as each role occurs once.
    std::vector<std::pair<const NodeDef*, engine::GameObject*>> stack{{&d.rig, top}};
    while (!stack.empty()) {
      auto [n, go] = stack.back();
      stack.pop_back();
      if (n->role == "root") tool->_root = go->transform();
      else if (n->role == "objectMove") tool->_objectMove = go->transform();
      else if (n->role == "objectRotate") tool->_objectRotate = go->transform();
      for (const NodeDef& c : n->children) stack.push_back({&c, index[c.name]});
    }
    tool->_dirRotate = d.dirRotate;
    // Without an authored offset, the place where the rig puts the objectMove node is used. This
    // has to follow the walk above, which sets _objectMove.
    tool->_offsetObjectMove = d.offsetObjectMove ? *d.offsetObjectMove : tool->_objectMove->localPosition();
    for (const StretchDef& s : d.stretch) {
      auto* piece = index[s.node]->AddComponent<ScaleHandRobotByDis>();
      piece->_tr = index[s.target]->transform();
      piece->_factor = s.factor;
    }
    if (!d.clips.empty()) {
      auto* animator = top->AddComponent<Animator>();
      for (const ClipDef& c : d.clips) {
        AnimationClip clip;
        clip.length = c.length;
        for (const TrackDef& t : c.tracks) {
          AnimationTrack track;
          track.target = index[t.node]->transform();
          // ParseTool lets through only three property names, so what is neither position nor
          // scale is "localEuler".
          track.property = t.property == "localPosition" ? AnimatedProperty::LocalPosition
                           : t.property == "localScale"  ? AnimatedProperty::LocalScale
                                                         : AnimatedProperty::LocalEuler;
          for (const auto& [time, v] : t.keys) track.keys.push_back({time, v});
          clip.tracks.push_back(std::move(track));
        }
        animator->_clips[c.trigger] = std::move(clip);
      }
      // Only RobotArm is given the animator. For the other kinds the cast yields null and the
      // component simply stays on the top object.
      if (auto* arm = dynamic_cast<RobotArm*>(tool)) arm->_animator = animator;
    }
    return top;
  });
}

// Returns false with the reason in `error` at the first ContentError. GameContent::Current() must
// hold the catalogues of the same folder before the call, as the last two loops compare against
// it.
bool PlayContent::Load(const std::string& contentDir, std::string& error) {
  try {
    std::set<std::string> products;
    std::map<std::string, TypeToolDrill> tools;
    auto loadDir = [&](const char* sub, bool product) {
      fs::path dir = fs::path(contentDir) / sub;
      std::error_code ec;
      if (!fs::is_directory(dir, ec)) throw ContentError(dir.string() + ": (root): is not a folder of .json files");
      std::vector<fs::path> files;
      for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
      // Sorted so that the order of registration, and which error is met first, do not depend on
      // the file system.
      std::sort(files.begin(), files.end());
      for (const fs::path& f : files) {
        std::string file = f.string();
        std::string stem = f.stem().string();
        json j = GameContent::ReadJson(file);
        if (product) {
          PrefabLibrary::Register(stem, ProductPrefab(stem, ParseProduct(j, file)));
          products.insert(stem);
        } else {
          // Products and rigs share one prefab name space: a rig would silently replace the product.
          if (products.count(stem))
            throw ContentError(file + ": (root): the name \"" + stem + "\" is taken by " + kProductsDir + "/" + stem + ".json");
          ToolDef def = ParseTool(j, file);
          // The kind is read before `def` is moved into the prefab on the next line; it is kept
          // for the comparison with the tool catalogue below.
          tools[stem] = def.kind;
          PrefabLibrary::Register(stem, ToolPrefab(stem, std::move(def)));
        }
      }
    };
    // Products go first: the name clash test for tools looks in `products`, which must be complete
    // by then.
    loadDir(kProductsDir, true);
    loadDir(kToolsDir, false);
    const GameContent& content = GameContent::Current();
    std::string levelsFile = (fs::path(contentDir) / GameContent::kLevelsFile).string();
    for (size_t i = 0; i < content.levels.levels.size(); ++i) {
      const std::string& m = content.levels.levels[i].modelGame;
      if (!products.count(m))
        throw ContentError(levelsFile + ": levels[" + std::to_string(i) + "].modelGame: no product file " + kProductsDir + "/" + m + ".json");
    }
    std::string toolsFile = (fs::path(contentDir) / GameContent::kToolsFile).string();
    for (size_t i = 0; i < content.tools.tools.size(); ++i) {
      const std::string& t = content.tools.tools[i]._toolDrill;
      std::string p = toolsFile + ": tools[" + std::to_string(i) + "]";
      auto it = tools.find(t);
      if (it == tools.end()) throw ContentError(p + "._toolDrill: no tool file " + kToolsDir + "/" + t + ".json");
      // The catalogue and the rig file both state the kind and must agree: an entry listed as
      // Tuvit whose file says DrillMachine is refused, with both kinds in the message.
      if (it->second != content.tools.tools[i]._typeDrill)
        throw ContentError(p + "._typeDrill: " + ToString(content.tools.tools[i]._typeDrill) + " but " + kToolsDir + "/" + t +
                           ".json is a " + ToString(it->second));
    }
    return true;
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
}

}  // namespace game
