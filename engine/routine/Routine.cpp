/*
 * Runs coroutines as tasks in one global list, where each task holds a stack of frames so that a
 * routine can await a nested one. A co_await turns its operand into a Wait, and the awaiter stores
 * that in the task. Start runs a routine up to its first wait; ResumeDue later asks Due about each
 * task and hands the ready ones to Step. Stopping only sets a flag: frames are freed by Cleanup at
 * the end of ResumeDue, or by Clear, so a routine can stop itself while it executes. The list has
 * no lock, so calls must come from one thread.
 */
#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Time.h"

namespace engine {

namespace detail {
struct RoutineTask {
  uint64_t id = 0;
  const Component* owner = nullptr;  // compared only, never followed
  RoutineOwnerLife life;
  // False both for a freed owner and for an empty life pointer. A task started without a life
  // record therefore runs its first stretch in Start and is stopped at the next ResumeDue.
  bool OwnerAlive() const { return life && *life; }
  std::vector<Routine::Handle> stack;  // innermost last
  Wait wait;
  bool stopped = false;
  // Set while Step is on the call stack. Cleanup must not destroy a coroutine frame that is still
  // executing.
  bool running = false;
  bool finished = false;
};
}  // namespace detail

namespace {
std::vector<std::unique_ptr<detail::RoutineTask>> g_tasks;
// Ids count up from 1 because 0 is the empty handle, and they are not reused, so an old handle
// cannot name a newer task.
uint64_t g_nextId = 1;
bool g_inEndOfFrame = false;

detail::RoutineTask* FindTask(uint64_t id) {
  for (auto& t : g_tasks)
    if (t->id == id && !t->finished) return t.get();
  return nullptr;
}

void DestroyFrames(detail::RoutineTask& t) {
  // Innermost first: a nested frame may refer to locals of the routine that awaits it.
  for (auto it = t.stack.rbegin(); it != t.stack.rend(); ++it) it->destroy();
  t.stack.clear();
}

bool Due(const detail::RoutineTask& t, bool endOfFrame) {
  using detail::WaitKind;
  const auto& w = t.wait;
  int64_t frame = Time::frameCount();
  switch (w.kind) {
    case WaitKind::EndOfFrame:
      // A wait set before the end of frame 10 is due at the end of frame 10; one set during that
      // end-of-frame pass is due at the end of frame 11.
      return endOfFrame && (w.setFrame < frame || !w.setDuringEndOfFrame);
    case WaitKind::None:
      return !endOfFrame;
    case WaitKind::Child:
      return false;
    default:
      break;
  }
  // The remaining kinds need an ordinary pass in a later frame, so even a wait of 0 seconds set in
  // frame 10 resumes in frame 11 at the earliest.
  if (endOfFrame || w.setFrame >= frame) return false;
  switch (w.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      // The tolerance keeps rounding in the clock from costing an extra frame: a wait until 2.0 is
      // already due at 1.9999995.
      return Time::timeAsDouble() >= w.until - 1e-6;
    case WaitKind::Realtime:
      return Time::unscaledTimeAsDouble() >= w.until - 1e-6;
    case WaitKind::Until:
      return !w.condition || w.condition();
    case WaitKind::While:
      return !w.condition || !w.condition();
    case WaitKind::Task:
      // A stopped task is still found until Cleanup erases it, so its waiters go on after that
      // pass; a finished one releases them at once.
      return FindTask(w.task) == nullptr;
    default:
      return false;
  }
}

// Runs the task until it waits or ends. Nested routines start at once and hand back to their
// parent as soon as they end.
void Step(detail::RoutineTask& t) {
  t.running = true;
  t.wait = {};
  while (!t.stack.empty() && !t.stopped) {
    Routine::Handle h = t.stack.back();
    // Set before each resume, since a nested frame has its own promise and its awaiters reach the
    // task only through it.
    h.promise().task = &t;
    h.resume();
    if (h.done()) {
      h.destroy();
      // The loop then resumes the parent in the same call. After an exception the stopped flag
      // ends the loop instead, and the parent's frame is left for Cleanup.
      t.stack.pop_back();
      continue;
    }
    if (t.wait.kind == detail::WaitKind::Child) continue;  // child pushed: run it now
    break;
  }
  if (t.stack.empty()) t.finished = true;
  t.running = false;
}

void Cleanup() {
  for (size_t i = 0; i < g_tasks.size();) {
    auto& t = *g_tasks[i];
    if (!t.running && (t.finished || t.stopped)) {
      DestroyFrames(t);
      g_tasks.erase(g_tasks.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}
}  // namespace

static detail::Wait MakeWait(detail::WaitKind kind) {
  detail::Wait w;
  w.kind = kind;
  w.setFrame = Time::frameCount();
  w.setDuringEndOfFrame = g_inEndOfFrame;
  return w;
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  if (p->task) p->task->wait = std::move(wait);
}

void Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  if (!p->task) {
    // The frame was already released from its Routine, so without a task to take it this is the
    // last place that can free it.
    child.destroy();
    return;
  }
  p->task->wait = MakeWait(detail::WaitKind::Child);
  p->task->stack.push_back(child);
}

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("routine threw: ") + e.what());
  } catch (...) {
    Log::Error("routine threw an unknown exception");
  }
  // Stops the whole task, so an exception in a nested routine ends its parents too and they cannot
  // catch it.
  if (task) task->stopped = true;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  auto wait = MakeWait(detail::WaitKind::Seconds);
  wait.until = Time::timeAsDouble() + w.seconds;
  return {this, std::move(wait)};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  auto wait = MakeWait(detail::WaitKind::Realtime);
  wait.until = Time::unscaledTimeAsDouble() + w.seconds;
  return {this, std::move(wait)};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
  return {this, MakeWait(detail::WaitKind::EndOfFrame)};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  return {this, MakeWait(detail::WaitKind::NextFrame)};
}
static Routine::WaitAwaiter ConditionWait(Routine::promise_type* p, detail::WaitKind kind,
                                          std::function<bool()> condition) {
  auto wait = MakeWait(kind);
  wait.condition = std::move(condition);
  return {p, std::move(wait)};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil&& w) {
  return ConditionWait(this, detail::WaitKind::Until, std::move(w.condition));
}
// Copies the condition, so a named wait can be awaited again, for example in a loop.
Routine::WaitAwaiter Routine::promise_type::await_transform(const WaitUntil& w) {
  return ConditionWait(this, detail::WaitKind::Until, w.condition);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile&& w) {
  return ConditionWait(this, detail::WaitKind::While, std::move(w.condition));
}
Routine::WaitAwaiter Routine::promise_type::await_transform(const WaitWhile& w) {
  return ConditionWait(this, detail::WaitKind::While, w.condition);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle h) {
  auto wait = MakeWait(detail::WaitKind::Task);
  wait.task = h.id;
  return {this, std::move(wait)};
}

RoutineHandle RoutineScheduler::Start(const Component* owner, RoutineOwnerLife life, Routine routine) {
  // Takes the frame from the Routine, whose destructor would otherwise destroy it when this call
  // returns.
  auto h = routine.Release();
  if (!h) return {};
  auto task = std::make_unique<detail::RoutineTask>();
  task->id = g_nextId++;
  task->owner = owner;
  task->life = std::move(life);
  task->stack.push_back(h);
  detail::RoutineTask* raw = task.get();
  g_tasks.push_back(std::move(task));
  // The routine may start others and grow g_tasks here; raw stays valid because the list holds
  // pointers to the tasks. The handle returned may name a routine that has already ended.
  Step(*raw);
  return {raw->id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (auto* t = FindTask(handle.id)) t->stopped = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
  // Also sweeps up tasks of other owners that have died.
  for (auto& t : g_tasks)
    if (t->owner == owner || !t->OwnerAlive()) t->stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
  auto* t = FindTask(handle.id);
  return t && !t->stopped;
}

void RoutineScheduler::ResumeDue(bool endOfFrame) {
  g_inEndOfFrame = endOfFrame;
  size_t n = g_tasks.size();  // routines started during this pass wait for the next one
  for (size_t i = 0; i < n && i < g_tasks.size(); ++i) {
    auto& t = *g_tasks[i];
    if (t.finished || t.stopped || t.running) continue;
    if (!t.OwnerAlive()) {
      t.stopped = true;
      continue;
    }
    if (Due(t, endOfFrame)) Step(t);
  }
  g_inEndOfFrame = false;
  Cleanup();
}

// Stopped tasks that still wait for Cleanup are left out.
size_t RoutineScheduler::count() {
  size_t n = 0;
  for (auto& t : g_tasks)
    if (!t->finished && !t->stopped) ++n;
  return n;
}

void RoutineScheduler::Clear() {
  for (auto& t : g_tasks) t->stopped = true;
  for (auto& t : g_tasks)
    if (!t->running) DestroyFrames(*t);
  g_tasks.clear();
}

}  // namespace engine
