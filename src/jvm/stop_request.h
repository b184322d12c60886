// Asking the running Java program to stop, from a launcher thread other than the VM thread:
// the main class's static stop(), or System.exit(0) when it has none; and the gate that keeps a
// stop asked for before main could start.
#pragma once

#include "core/text.h"
#include "jvm/java_runtime.h"
#include "platform/lock.h"

// Attaches the calling thread to `vm` (null: no VM, nothing happens), finds the main class
// (slash form) and calls its static "stop" "()V"; without one, the lookup's NoSuchMethodError is
// printed and System.exit(0) is called instead. True when stop ran without throwing or
// System.exit was called; false otherwise, with any exception printed. The thread is detached
// again unless it `staysAttached` (runtimes that admit IBM's VMs).
bool RequestJavaStop(JavaVM* vm, const Text& mainClassName, bool staysAttached);

// Where stops go over the Java program's life. Before main starts there is nothing to ask, so
// a stop is kept, and main is then not started at all: the run ends as if main had returned.
// From main's start until the VM is destroyed a stop reaches the program (also while the VM's
// destruction waits for the program's last threads, which the stop is there to end). After
// that there is nothing left to stop. Stop threads and the VM thread use it concurrently.
class StopGate {
 public:
  enum class Outcome { Kept, Asked, Refused, TooLate };

  // The VM thread, once the VM exists and main is about to start: false when a stop came
  // first and main must not start; otherwise later stops reach `vm`.
  bool Open(JavaVM* vm);
  // The VM has been destroyed: later stops find nothing.
  void Close();
  // A stop thread: keeps the stop before main, asks the program while it runs (Asked, or
  // Refused when the program could not be asked or refused), or does nothing after the end.
  Outcome Request(const Text& mainClassName, bool staysAttached);

 private:
  enum class Phase { BeforeMain, Running, Ended };

  os::Lock lock_;
  Phase phase_ = Phase::BeforeMain;
  bool stopKept_ = false;
  JavaVM* vm_ = nullptr;
};
