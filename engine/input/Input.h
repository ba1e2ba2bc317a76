#pragma once
// Input: pointer, touch and key state as the game reads it during one frame, and the feed functions
// the backends call between frames.
//
// Frame model: the feed functions (PointerDown, TouchBegan, KeyDown...) record what happened since
// the last frame; NewFrame() publishes it as "this frame" and is called once before each
// Engine::Tick. A press and release that both land between two frames are never lost: the press is
// seen in one frame (down + held) and the release in the next.
//
// Coordinates are window pixels, origin top-left, y down (as Screen::width() x Screen::height()).
//
// Primary pointer button (button 0): held while the mouse's left button, any finger, or the space
// bar is held; its down/up edges fire when the first of them goes down and the last comes up.
// The mouse pointer also appears as a touch with fingerId kMouseFingerId while its left button is
// held, so a click on a button is seen "over the interface" just like a finger. The space bar makes
// no touch: it is a second finger that is never over the interface.
// Backends feed real touches only (SDL's touch-synthesised mouse events must be dropped).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.f, 0.f};
  /// Movement since the previous frame.
  Vector2 deltaPosition{0.f, 0.f};
  TouchPhase phase = TouchPhase::Began;
};

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  SPACE, ESCAPE, RETURN, BACKSPACE, TAB, LEFT, RIGHT, UP, DOWN,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

class Input {
 public:
  /// Finger id of the mouse pointer's touch (also the default of IsPointerOverGameObject).
  static constexpr int kMouseFingerId = -1;

  // --- read by the game during a frame ---
  /// Button 0 is the primary pointer (mouse left, fingers, space); 1 right, 2 middle (mouse only).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// Last pointer position: the mouse, or the first finger down while fingers are used.
  static Vector2 mousePosition();
  /// Pointer movement since the previous frame.
  static Vector2 mouseDelta();

  static int touchCount();
  /// The i-th current touch, in the order the fingers went down; a default Touch when out of range.
  static Touch GetTouch(int index);
  /// The current touch of that finger (kMouseFingerId: the mouse pointer, even with no button held).
  static std::optional<Touch> FindTouch(int fingerId);

  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  /// True in the frame any key went down.
  static bool anyKeyDown();

  /// "W", "SPACE", "escape"... (case-insensitive; digits as "0".."9"); nullopt for an unknown name.
  static std::optional<Key> KeyFromName(std::string_view name);
  static std::string_view KeyName(Key key);

  // --- fed by the backends and the script runner, between frames ---
  static void NewFrame();
  static void PointerDown(float x, float y, int button = 0);
  static void PointerMove(float x, float y);
  static void PointerUp(float x, float y, int button = 0);
  /// Releases the pointer where it is.
  static void PointerUp(int button = 0);
  static void TouchBegan(int fingerId, float x, float y);
  static void TouchMoved(int fingerId, float x, float y);
  static void TouchEnded(int fingerId, float x, float y);
  static void TouchCanceled(int fingerId, float x, float y);
  static void KeyDown(Key key);
  static void KeyUp(Key key);
  /// Lets go of every button, finger and key (focus lost): they come up in the next frame.
  static void ReleaseAll();

  /// Fresh state: nothing held, pointer at the screen centre.
  static void Reset();
};

}  // namespace engine
