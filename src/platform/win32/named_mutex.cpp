// Win32 side of the named mutex.
#include "platform/named_mutex.h"

#include "platform/win32/unique_handle.h"

namespace os {

struct NamedMutex::State {
  KernelHandle handle;
};

NamedMutex::NamedMutex() = default;
NamedMutex::~NamedMutex() = default;

// Any earlier handle is dropped first, so a failure leaves no mutex; the mutex is opened when the
// name exists and never owned at creation.
uint32_t NamedMutex::CreateOrOpen(const Text& name) {
  state_.reset();
  KernelHandle handle(CreateMutexW(nullptr, FALSE, Wide(name)));
  if (!handle) return FailureError();
  state_.reset(new State{std::move(handle)});
  return 0;
}

MutexOwnership::~MutexOwnership() {
  // Releases only what Acquire took.
  if (owned_) ReleaseMutex(mutex_.state_->handle.Get());
}

// The handle is given up without ReleaseMutex, so the mutex stays owned until this thread ends;
// waiters then see it abandoned.
void MutexOwnership::KeepUntilThreadEnds() {
  if (!owned_) return;
  owned_ = false;
  // Closed by the system as the process ends.
  static_cast<void>(mutex_.state_->handle.Release());
}

WaitResult MutexOwnership::Acquire(uint32_t milliseconds) {
  // A second Acquire does not wait again, so the one release in the destructor still balances.
  if (owned_) return WaitResult::Signalled;
  if (!mutex_.state_) return WaitResult::Failed;
  switch (WaitForSingleObject(mutex_.state_->handle.Get(), milliseconds)) {
    case WAIT_OBJECT_0:
    // The last owner ended without releasing; ownership passes here all the same.
    case WAIT_ABANDONED:
      owned_ = true;
      return WaitResult::Signalled;
    case WAIT_TIMEOUT:
      return WaitResult::TimedOut;
    default:
      return WaitResult::Failed;
  }
}

}  // namespace os
