/*
 * Turns input events that arrive between frames into a stable per-frame view. The feed functions
 * record raw state and pending flags, NewFrame turns these into edges, phases and positions, and
 * the getters read the published side. All of it sits in one State behind S(). Mouse, fingers and
 * space share button 0, so a change to one of them must be followed by UpdatePrimary. NewFrame
 * must run once per frame, since a second call would clear the edges before they are read.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/platform/Screen.h"

namespace engine {

namespace {

// One button or key: raw is the physical state now, the rest is what the current frame sees.
struct EdgeState {
  bool raw = false;
  bool pressed = false;   // went down since the last publish
  bool released = false;  // went up since the last publish
  bool held = false, down = false, up = false;
  bool deferredUp = false;  // pressed and released between two frames: release shown next frame

  void Press() {
    if (raw) return;
    raw = true;
    pressed = true;
  }
  void Release() {
    if (!raw) return;
    raw = false;
    released = true;
  }
  void Publish() {
    down = up = false;
    // Runs first, so that a new press in the same interval starts from held = false and shows both
    // up and down.
    if (deferredUp) {
      up = true;
      held = false;
      deferredUp = false;
    }
    // pressed is tested before released, because a tap sets both: testing released first would
    // lose the down edge.
    if (pressed) {
      if (held) up = true;  // let go and pressed again between frames
      down = true;
      held = true;
      if (!raw) deferredUp = true;
    } else if (released) {
      if (held) up = true;
      held = false;
    }
    pressed = released = false;
  }
};

struct TouchRecord {
  int fingerId = 0;
  Vector2 raw{0.f, 0.f};        // latest fed position
  Vector2 published{0.f, 0.f};  // position the current frame sees
  TouchPhase phase = TouchPhase::Began;
  bool seen = false;       // published at least once
  bool ended = false;      // finger lifted (raw)
  bool canceled = false;
  bool moved = false;      // moved since the last publish
  bool finished = false;   // published as Ended/Canceled: dropped at the next publish
};

constexpr int kButtons = 3;
constexpr size_t kKeys = static_cast<size_t>(Key::Count);

struct State {
  std::array<EdgeState, kButtons> buttons;
  std::array<bool, kButtons> mouseRaw{};  // the mouse's own buttons (button 0 has other sources)
  bool spaceRaw = false;
  std::array<EdgeState, kKeys> keys;
  // No key event since the last publish and none shown in it: publishing the keys changes nothing.
  bool keysQuiet = true;
  bool anyKeyDown = false;
  std::vector<TouchRecord> touches;  // the mouse's touch included, order of going down
  std::vector<Touch> published;
  Vector2 mouseRaw2{0.f, 0.f};
  Vector2 mouse{0.f, 0.f};
  Vector2 mousePrev{0.f, 0.f};
  int primaryFinger = Input::kMouseFingerId - 1;  // finger that moves the pointer; none yet

  // S() builds the State on first use, so the screen size is read then and again on Reset.
  State() { Center(); }
  void Center() {
    mouseRaw2 = mouse = mousePrev = {Screen::width() * 0.5f, Screen::height() * 0.5f};
  }

  // The mouse's touch is skipped because mouseRaw[0] already counts it. With a finger and space
  // held this is 2; lifting the finger leaves 1, so button 0 stays down.
  int Pressers() const {
    int n = (mouseRaw[0] ? 1 : 0) + (spaceRaw ? 1 : 0);
    for (auto& t : touches)
      if (t.fingerId != Input::kMouseFingerId && !t.ended) ++n;
    return n;
  }
  // Button 0 follows the number of sources holding it.
  void UpdatePrimary() {
    if (Pressers() > 0)
      buttons[0].Press();
    else
      buttons[0].Release();
  }

  // Lifted records stay listed until published, so a finger id can occur twice; this finds the one
  // still down.
  TouchRecord* Live(int fingerId) {
    for (auto& t : touches)
      if (t.fingerId == fingerId && !t.ended) return &t;
    return nullptr;
  }

  void Began(int fingerId, Vector2 p) {
    if (Live(fingerId)) {  // a repeated begin is a move
      Moved(fingerId, p);
      return;
    }
    TouchRecord r;
    r.fingerId = fingerId;
    r.raw = r.published = p;
    touches.push_back(r);
  }
  void Moved(int fingerId, Vector2 p) {
    if (TouchRecord* t = Live(fingerId)) {
      t->raw = p;
      t->moved = true;
    }
  }
  void Ended(int fingerId, Vector2 p, bool canceled) {
    if (TouchRecord* t = Live(fingerId)) {
      t->raw = p;
      if (t->raw != t->published) t->moved = true;
      t->ended = true;
      t->canceled = canceled;
    }
  }
  bool IsFinger(int id) const { return id != Input::kMouseFingerId; }
};

State& S() {
  static State s;
  return s;
}

Touch ToTouch(const TouchRecord& r, Vector2 delta) { return Touch{r.fingerId, r.published, delta, r.phase}; }

// Indexed by Key, so the order must match the enum; a name missing at the end would compile and
// leave an empty string.
constexpr std::array<std::string_view, kKeys> kKeyNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "SPACE", "ESCAPE", "RETURN", "BACKSPACE", "TAB", "LEFT", "RIGHT", "UP", "DOWN",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

bool ValidButton(int b) { return b >= 0 && b < kButtons; }

}  // namespace

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().buttons[button].down; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && S().buttons[button].held; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().buttons[button].up; }
Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseDelta() { return S().mouse - S().mousePrev; }

int Input::touchCount() { return static_cast<int>(S().published.size()); }

Touch Input::GetTouch(int index) {
  auto& p = S().published;
  if (index < 0 || index >= static_cast<int>(p.size())) return Touch{};
  return p[static_cast<size_t>(index)];
}

std::optional<Touch> Input::FindTouch(int fingerId) {
  for (auto& t : S().published)
    if (t.fingerId == fingerId) return t;
  // With no button held the mouse has no record, so a Stationary touch is made from the pointer's
  // position and delta.
  if (fingerId == kMouseFingerId)
    return Touch{kMouseFingerId, S().mouse, S().mouse - S().mousePrev, TouchPhase::Stationary};
  return std::nullopt;
}

bool Input::GetKeyDown(Key key) { return key < Key::Count && S().keys[static_cast<size_t>(key)].down; }
bool Input::GetKey(Key key) { return key < Key::Count && S().keys[static_cast<size_t>(key)].held; }
bool Input::GetKeyUp(Key key) { return key < Key::Count && S().keys[static_cast<size_t>(key)].up; }
bool Input::anyKeyDown() { return S().anyKeyDown; }

std::optional<Key> Input::KeyFromName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Aliases are mapped after upper-casing, so "esc" and "Enter" work too.
  if (upper == "ESC") upper = "ESCAPE";
  if (upper == "ENTER") upper = "RETURN";
  for (size_t i = 0; i < kKeys; ++i)
    if (kKeyNames[i] == upper) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view Input::KeyName(Key key) {
  return key < Key::Count ? kKeyNames[static_cast<size_t>(key)] : std::string_view("?");
}

void Input::NewFrame() {
  auto& s = S();
  for (auto& b : s.buttons) b.Publish();
  s.anyKeyDown = false;
  // Skips the pass over the keys when nothing can change. A key showing an edge keeps the next
  // pass on, which must clear down or up.
  if (!s.keysQuiet) {
    s.keysQuiet = true;
    for (auto& k : s.keys) {
      k.Publish();
      s.anyKeyDown = s.anyKeyDown || k.down;
      if (k.down || k.up || k.deferredUp) s.keysQuiet = false;
    }
  }

  // Dropped here, one publish after being marked, so an Ended or Canceled touch is visible for
  // exactly one frame.
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(), [](const TouchRecord& t) { return t.finished; }),
                  s.touches.end());
  s.published.clear();
  for (auto& t : s.touches) {
    Vector2 delta{0.f, 0.f};
    // A new touch shows as Began with zero delta even if it has already lifted; its end then comes
    // out in the next frame.
    if (!t.seen) {
      t.seen = true;
      t.phase = TouchPhase::Began;
      t.published = t.raw;
      t.moved = false;
    } else {
      // Measured before published is overwritten: going from x = 10 to 14 gives 4.
      delta = t.raw - t.published;
      t.published = t.raw;
      if (t.ended) {
        t.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        t.finished = true;
      } else {
        t.phase = t.moved ? TouchPhase::Moved : TouchPhase::Stationary;
      }
      t.moved = false;
    }
    s.published.push_back(ToTouch(t, delta));
  }

  // The pointer follows the mouse, or the first finger still down.
  s.mousePrev = s.mouse;
  // The remembered finger keeps the pointer while its record is listed, including the frame that
  // shows its end; after that the oldest remaining finger takes over.
  const TouchRecord* lead = nullptr;
  for (auto& t : s.touches) {
    if (!s.IsFinger(t.fingerId)) continue;
    if (t.fingerId == s.primaryFinger) {
      lead = &t;
      break;
    }
    if (!lead) lead = &t;
  }
  if (lead) {
    s.primaryFinger = lead->fingerId;
    s.mouse = s.mouseRaw2 = lead->published;  // the pointer stays where the last finger was
  } else {
    s.mouse = s.mouseRaw2;
  }
}

void Input::PointerDown(float x, float y, int button) {
  if (!ValidButton(button)) return;
  auto& s = S();
  s.mouseRaw2 = {x, y};
  if (s.mouseRaw[button]) return;
  s.mouseRaw[button] = true;
  // Button 0 has other sources, so it goes through UpdatePrimary; the other buttons belong to the
  // mouse alone and take the edge directly.
  if (button == 0) {
    s.Began(kMouseFingerId, {x, y});
    s.UpdatePrimary();
  } else {
    s.buttons[button].Press();
  }
}

void Input::PointerMove(float x, float y) {
  auto& s = S();
  s.mouseRaw2 = {x, y};
  s.Moved(kMouseFingerId, {x, y});
}

void Input::PointerUp(float x, float y, int button) {
  if (!ValidButton(button)) return;
  auto& s = S();
  s.mouseRaw2 = {x, y};
  // A release without its press, for instance after ReleaseAll, only moves the pointer.
  if (!s.mouseRaw[button]) return;
  s.mouseRaw[button] = false;
  if (button == 0) {
    s.Ended(kMouseFingerId, {x, y}, false);
    s.UpdatePrimary();
  } else {
    s.buttons[button].Release();
  }
}

void Input::PointerUp(int button) { PointerUp(S().mouseRaw2.x, S().mouseRaw2.y, button); }

void Input::TouchBegan(int fingerId, float x, float y) {
  if (fingerId == kMouseFingerId) return;  // reserved for the mouse
  auto& s = S();
  // Must be worked out before Began adds the new record, which would otherwise count as a finger
  // already down.
  bool first = true;
  for (auto& t : s.touches)
    if (s.IsFinger(t.fingerId) && !t.ended) first = false;
  if (first) s.primaryFinger = fingerId;
  s.Began(fingerId, {x, y});
  s.UpdatePrimary();
}

void Input::TouchMoved(int fingerId, float x, float y) {
  if (fingerId != kMouseFingerId) S().Moved(fingerId, {x, y});
}

void Input::TouchEnded(int fingerId, float x, float y) {
  if (fingerId == kMouseFingerId) return;
  // Ended comes first: UpdatePrimary counts the fingers still down and would otherwise include
  // this one.
  S().Ended(fingerId, {x, y}, false);
  S().UpdatePrimary();
}

void Input::TouchCanceled(int fingerId, float x, float y) {
  if (fingerId == kMouseFingerId) return;
  S().Ended(fingerId, {x, y}, true);
  S().UpdatePrimary();
}

void Input::KeyDown(Key key) {
  if (key >= Key::Count) return;
  auto& s = S();
  s.keys[static_cast<size_t>(key)].Press();  // auto-repeat is ignored: Press is a no-op while held
  // Wakes the key pass in NewFrame; without this the edge would not be published.
  s.keysQuiet = false;
  if (key == Key::SPACE) {
    s.spaceRaw = true;
    s.UpdatePrimary();
  }
}

void Input::KeyUp(Key key) {
  if (key >= Key::Count) return;
  auto& s = S();
  s.keys[static_cast<size_t>(key)].Release();
  s.keysQuiet = false;
  if (key == Key::SPACE) {
    s.spaceRaw = false;
    s.UpdatePrimary();
  }
}

void Input::ReleaseAll() {
  auto& s = S();
  // Releasing the mouse first gives its touch a normal end; the loop below then cancels just the
  // fingers.
  for (int b = 0; b < kButtons; ++b) PointerUp(b);
  for (auto& t : s.touches)
    if (!t.ended) {
      t.ended = true;
      t.canceled = true;
    }
  for (size_t k = 0; k < kKeys; ++k) KeyUp(static_cast<Key>(k));
  s.UpdatePrimary();
}

// Replaces everything at once, so no up edges or touch ends are published, unlike ReleaseAll.
void Input::Reset() {
  S() = State();
  S().Center();
}

}  // namespace engine
