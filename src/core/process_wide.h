// The one object of a kind that the system's context-free callbacks (the service manager's, the
// VM's hooks) reach: registered while it lives, read atomically from whichever thread calls.
#pragma once

#include <atomic>

// A member of the object it registers, declared first so that it is the last to go: the
// object is reachable until all of its other members have been destroyed. A newer object of
// the kind takes the place over; an older one that goes then leaves it alone.
template <typename T>
class ProcessWide {
 public:
  explicit ProcessWide(T* object) : object_(object) { current_.store(object); }
  ~ProcessWide() {
    T* expected = object_;
    current_.compare_exchange_strong(expected, nullptr);
  }
  ProcessWide(const ProcessWide&) = delete;
  ProcessWide& operator=(const ProcessWide&) = delete;

  // Null when no object of the kind lives. The callbacks that use it run only while it lives.
  static T* Get() { return current_.load(); }

 private:
  static inline std::atomic<T*> current_{nullptr};
  T* object_;
};
