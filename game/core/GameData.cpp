/*
 * Turns the saved progress into JSON and back. Writing has two routes to the same stored text:
 * ToJson builds a tree, while ToText streams the characters through CompactWriter without one.
 * Reading runs from FromText, which checks nesting and parses, to FromJson, which fills a fresh
 * record through Reader and hands it over once the whole save has passed. A stored member is
 * therefore named in ToJson, ToText and FromJson, and a change to one has to be made in the other
 * two.
 */
#include "game/core/GameData.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/platform/JsonText.h"

namespace game {

using json = nlohmann::ordered_json;

// ordered_json keeps members in the order they were inserted, so the order of these assignments is
// the order of the stored text. ToText has to list the same members in the same sequence.
nlohmann::ordered_json GameData::ToJson() const {
  json j;
  j["level"] = level;
  j["money"] = money;
  j["capacity_multiplier_level"] = capacity_multiplier_level;
  j["quality_bonus_level"] = quality_bonus_level;
  j["marketing_factor_level"] = marketing_factor_level;
  j["vibration"] = vibration;
  j["soundOn"] = soundOn;
  j["notification"] = notification;
  j["musicOn"] = musicOn;
  j["toolSelected"] = toolSelected;
  j["timeQuitGame"] = timeQuitGame;
  // Starting from an explicit array makes an empty list come out as [], where a default json value
  // would be written as null. The other lists below do the same.
  json products = json::array();
  for (const auto& p : productData) {
    json e;
    e["_id"] = p._id;
    e["_isUnlocked"] = p._isUnlocked;
    e["_isPass"] = p._isPass;
    products.push_back(std::move(e));
  }
  j["productData"] = std::move(products);
  json masc = json::array();
  for (const auto& m : mascots) {
    json e;
    e["_id"] = m._id;
    e["_isUnlocked"] = m._isUnlocked;
    masc.push_back(std::move(e));
  }
  j["mascots"] = std::move(masc);
  json tools = json::array();
  for (const auto& t : toolData) {
    json e;
    e["_id"] = t._id;
    e["_isUnlocked"] = t._isUnlocked;
    tools.push_back(std::move(e));
  }
  j["toolData"] = std::move(tools);
  json chapters = json::array();
  for (bool c : chapterDatas) chapters.push_back(c);
  j["chapterDatas"] = std::move(chapters);
  json mission;
  mission["consuccutiveDay"] = missionData.consuccutiveDay;
  mission["completeLevel"] = missionData.completeLevel;
  mission["upgradeFeatures"] = missionData.upgradeFeatures;
  mission["unlockChapter"] = missionData.unlockChapter;
  mission["unlockSpecialLevel"] = missionData.unlockSpecialLevel;
  mission["playNewLevel"] = missionData.playNewLevel;
  j["missionData"] = std::move(mission);
  j["totalLevelDone"] = totalLevelDone;
  j["idRareToolCheck"] = idRareToolCheck;
  return j;
}

namespace {

// The stored text written straight out, as ToJson().dump() writes it: compact, members in order.
// A bot run saves after every level, and building the JSON tree first was most of a save.
class CompactWriter {
 public:
  // Holds a reference to the caller's string, which must outlive the writer.
  explicit CompactWriter(std::string& out) : out_(out) {}
  // The opening bracket is itself an item of its parent, so it may need a comma in front. Setting
  // first_ again lets the first item inside go without one.
  void Open(char c) {
    Next();
    out_ += c;
    first_ = true;
  }
  // No comma goes before a closing bracket. The container just closed counts as an item of its
  // parent, so first_ becomes false and the next sibling gets a comma. That is why one flag is
  // enough and no stack of levels is kept.
  void Close(char c) {
    out_ += c;
    first_ = false;
  }
  // Leaves first_ true so that the value after the colon gets no comma. For level 3 and money 50
  // the calls give {"level":3,"money":50}: the second Key adds the comma, and neither value does.
  void Key(std::string_view k) {
    Next();
    out_ += '"';
    out_ += k;  // our own member names: nothing in them needs escaping
    out_ += "\":";
    first_ = true;
  }
  // The longest int64_t, -9223372036854775808, has 20 characters, so the 24-byte buffer cannot be
  // too small and the result needs no error check.
  void Value(int64_t v) {
    Next();
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
  }
  void Value(bool v) {
    Next();
    out_ += v ? "true" : "false";
  }
  // Printable ASCII without a quote or backslash is copied as it is, and an empty string takes
  // this path too. The cast to unsigned char matters where char is signed, since bytes from 0x80
  // up would otherwise compare as negative. Other text goes through dump, which throws on invalid
  // UTF-8.
  void Value(const std::string& v) {
    Next();
    const bool plain = std::all_of(v.begin(), v.end(), [](char c) {
      const auto u = static_cast<unsigned char>(c);
      return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
      out_ += '"';
      out_ += v;
      out_ += '"';
    } else {
      out_ += json(v).dump();  // escapes and the checks on non-ASCII text, as the tree's dump does
    }
  }
  /// A list of {"_id", "_isUnlocked"} records (mascots, tools).
  template <class T>
  void Unlockables(std::string_view k, const std::vector<T>& list) {
    Key(k);
    Open('[');
    for (const T& e : list) {
      Open('{');
      Member("_id", e._id);
      Member("_isUnlocked", e._isUnlocked);
      Close('}');
    }
    Close(']');
  }
  // Chooses the Value overload by the exact type. Integers are widened explicitly because a plain
  // int converts equally well to int64_t and to bool, which would make the call ambiguous.
  template <class T>
  void Member(std::string_view k, const T& v) {
    Key(k);
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
      Value(v);
    else
      Value(static_cast<int64_t>(v));
  }

 private:
  // Runs before each item and puts a comma between siblings.
  void Next() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  std::string& out_;
  bool first_ = true;
};

}  // namespace

std::string GameData::ToText() const {
  std::string out;
  // This is an estimate of the final size to cut down on reallocation, and the string still grows
  // if the text is longer. A product record with a two-digit id and two false flags takes 47
  // characters with its comma, which fits the 48, and "false," takes the 6.
  out.reserve(64 + 48 * (productData.size() + mascots.size() + toolData.size()) + 6 * chapterDatas.size());
  CompactWriter w(out);
  w.Open('{');
  w.Member("level", level);
  w.Member("money", money);
  w.Member("capacity_multiplier_level", capacity_multiplier_level);
  w.Member("quality_bonus_level", quality_bonus_level);
  w.Member("marketing_factor_level", marketing_factor_level);
  w.Member("vibration", vibration);
  w.Member("soundOn", soundOn);
  w.Member("notification", notification);
  w.Member("musicOn", musicOn);
  w.Member("toolSelected", toolSelected);
  w.Member("timeQuitGame", timeQuitGame);
  w.Key("productData");
  w.Open('[');
  for (const auto& p : productData) {
    w.Open('{');
    w.Member("_id", p._id);
    w.Member("_isUnlocked", p._isUnlocked);
    w.Member("_isPass", p._isPass);
    w.Close('}');
  }
  w.Close(']');
  w.Unlockables("mascots", mascots);
  w.Unlockables("toolData", toolData);
  w.Key("chapterDatas");
  w.Open('[');
  for (bool c : chapterDatas) w.Value(c);
  w.Close(']');
  w.Key("missionData");
  w.Open('{');
  w.Member("consuccutiveDay", missionData.consuccutiveDay);
  w.Member("completeLevel", missionData.completeLevel);
  w.Member("upgradeFeatures", missionData.upgradeFeatures);
  w.Member("unlockChapter", missionData.unlockChapter);
  w.Member("unlockSpecialLevel", missionData.unlockSpecialLevel);
  w.Member("playNewLevel", missionData.playNewLevel);
  w.Close('}');
  w.Member("totalLevelDone", totalLevelDone);
  w.Member("idRareToolCheck", idRareToolCheck);
  w.Close('}');
  return out;
}

namespace {

// Typed readers that return false at the first problem and leave a message with the path of the
// member in error. The caller's string is held by reference, so it has to outlive the reader.
struct Reader {
  std::string& error;

  // Returns false so that a reader can report and leave in one statement.
  bool Fail(const std::string& path, const char* what) {
    error = path + ": " + what;
    return false;
  }
  // The library holds non-negative parsed integers as unsigned, so these need their own upper
  // check before the cast: 9223372036854775808 is refused instead of turning negative. A number
  // written as 1.0 is a float and fails as not an integer.
  bool Int64(const json& v, const std::string& path, int64_t& out) {
    if (v.is_number_integer()) {
      if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Fail(path, "out of range");
        out = static_cast<int64_t>(u);
      } else {
        out = v.get<int64_t>();
      }
      return true;
    }
    return Fail(path, "not an integer");
  }
  // Reads at 64 bits first and then checks the range, so 2147483648 is reported as out of range
  // and not cut down to a wrong int. On failure the target keeps its value.
  bool Int(const json& v, const std::string& path, int& out) {
    int64_t w = 0;
    if (!Int64(v, path, w)) return false;
    if (w < std::numeric_limits<int>::min() || w > std::numeric_limits<int>::max())
      return Fail(path, "out of range");
    out = static_cast<int>(w);
    return true;
  }
  // Accepts JSON true and false and refuses 0 and 1.
  bool Bool(const json& v, const std::string& path, bool& out) {
    if (!v.is_boolean()) return Fail(path, "not true or false");
    out = v.get<bool>();
    return true;
  }
  bool String(const json& v, const std::string& path, std::string& out) {
    if (!v.is_string()) return Fail(path, "not a string");
    out = v.get<std::string>();
    return true;
  }
  // Absent or null members keep the default, as a record read by the engine's serialiser would.
  static const json* Member(const json& obj, const char* key) {
    // The pointer returned points into the parsed document and is valid as long as that document
    // lives unchanged.
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
  }
  template <class F>
  bool Array(const json& obj, const char* key, const std::string& base, F&& each) {
    // An absent or null list counts as success and calls nothing, so the target stays empty.
    // Elements are visited in order with paths such as "productData[2]", and the first one that
    // fails ends the loop.
    const json* a = Member(obj, key);
    if (!a) return true;
    std::string path = base + key;
    if (!a->is_array()) return Fail(path, "not an array");
    for (size_t i = 0; i < a->size(); ++i)
      if (!each((*a)[i], path + "[" + std::to_string(i) + "]")) return false;
    return true;
  }
  bool Object(const json& v, const std::string& path) {
    if (!v.is_object()) return Fail(path, "not an object");
    return true;
  }
// Reads one optional member and makes the enclosing function or lambda return false when its type
// or range is wrong. It thus fits only where returning false means failure. With the base
// "productData[2]." a bad flag is reported as "productData[2]._isPass: not true or false".
#define PT_FIELD(kind, obj, key, base, target)                       \
  if (const json* field_ = Reader::Member(obj, key); field_ && !kind(*field_, (base) + (key), target)) return false
};

}  // namespace

// Everything is read into the local d and moved to out at the end, so a failed read leaves the
// caller's record as it was.
bool GameData::FromJson(const nlohmann::ordered_json& j, GameData& out, std::string& error) {
  Reader r{error};
  GameData d;
  if (!r.Object(j, "save")) return false;
  const std::string b;
  PT_FIELD(r.Int, j, "level", b, d.level);
  PT_FIELD(r.Int64, j, "money", b, d.money);
  PT_FIELD(r.Int, j, "capacity_multiplier_level", b, d.capacity_multiplier_level);
  PT_FIELD(r.Int, j, "quality_bonus_level", b, d.quality_bonus_level);
  PT_FIELD(r.Int, j, "marketing_factor_level", b, d.marketing_factor_level);
  PT_FIELD(r.Bool, j, "vibration", b, d.vibration);
  PT_FIELD(r.Bool, j, "soundOn", b, d.soundOn);
  PT_FIELD(r.Bool, j, "notification", b, d.notification);
  PT_FIELD(r.Bool, j, "musicOn", b, d.musicOn);
  PT_FIELD(r.Int, j, "toolSelected", b, d.toolSelected);
  PT_FIELD(r.String, j, "timeQuitGame", b, d.timeQuitGame);
  // The order of the elements is kept because position carries meaning: GamePlayMananager looks up
  // a level's product record by the level's index, not by _id.
  bool ok = r.Array(j, "productData", b, [&](const json& e, const std::string& p) {
    ProductData v;
    if (!r.Object(e, p)) return false;
    PT_FIELD(r.Int, e, "_id", p + ".", v._id);
    PT_FIELD(r.Bool, e, "_isUnlocked", p + ".", v._isUnlocked);
    PT_FIELD(r.Bool, e, "_isPass", p + ".", v._isPass);
    d.productData.push_back(v);
    return true;
  });
  // Once a list has failed, the short circuit skips the ones after it, so error still names the
  // first problem.
  ok = ok && r.Array(j, "mascots", b, [&](const json& e, const std::string& p) {
    MascotData v;
    if (!r.Object(e, p)) return false;
    PT_FIELD(r.Int, e, "_id", p + ".", v._id);
    PT_FIELD(r.Bool, e, "_isUnlocked", p + ".", v._isUnlocked);
    d.mascots.push_back(v);
    return true;
  });
  ok = ok && r.Array(j, "toolData", b, [&](const json& e, const std::string& p) {
    ToolData v;
    if (!r.Object(e, p)) return false;
    PT_FIELD(r.Int, e, "_id", p + ".", v._id);
    PT_FIELD(r.Bool, e, "_isUnlocked", p + ".", v._isUnlocked);
    d.toolData.push_back(v);
    return true;
  });
  // These elements are bare values and not records, so a null here is an error, whereas a null
  // member inside a record keeps its default.
  ok = ok && r.Array(j, "chapterDatas", b, [&](const json& e, const std::string& p) {
    bool v = false;
    if (!r.Bool(e, p, v)) return false;
    d.chapterDatas.push_back(v);
    return true;
  });
  if (!ok) return false;
  // An absent mission block leaves the counters at their defaults.
  if (const json* m = Reader::Member(j, "missionData")) {
    const std::string p = "missionData.";
    if (!r.Object(*m, "missionData")) return false;
    MissionData& md = d.missionData;
    PT_FIELD(r.Int, *m, "consuccutiveDay", p, md.consuccutiveDay);
    PT_FIELD(r.Int, *m, "completeLevel", p, md.completeLevel);
    PT_FIELD(r.Int, *m, "upgradeFeatures", p, md.upgradeFeatures);
    PT_FIELD(r.Int, *m, "unlockChapter", p, md.unlockChapter);
    PT_FIELD(r.Int, *m, "unlockSpecialLevel", p, md.unlockSpecialLevel);
    PT_FIELD(r.Int, *m, "playNewLevel", p, md.playNewLevel);
  }
  PT_FIELD(r.Int, j, "totalLevelDone", b, d.totalLevelDone);
  PT_FIELD(r.Int, j, "idRareToolCheck", b, d.idRareToolCheck);
#undef PT_FIELD
  out = std::move(d);
  return true;
}

bool GameData::FromText(const std::string& text, GameData& out, std::string& error) {
  // The depth is checked on the raw text, before a tree is built from it. The stored format itself
  // nests three deep: the save object, a list and a record.
  if (!engine::JsonNestingWithin(text, 16)) {
    error = "nested too deep";
    return false;
  }
  // With exceptions switched off, parse reports bad text by returning a discarded value, which has
  // to be tested before use.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  return FromJson(j, out, error);
}

}  // namespace game
