// POSIX side of the named mutex: the Linux host launcher shares none.
#include "platform/named_mutex.h"

#include <errno.h>

namespace os {

struct NamedMutex::State {};

NamedMutex::NamedMutex() = default;
NamedMutex::~NamedMutex() = default;

uint32_t NamedMutex::CreateOrOpen(const Text&) { return ENOSYS; }

// Never owned: no mutex is ever made.
MutexOwnership::~MutexOwnership() = default;

void MutexOwnership::KeepUntilThreadEnds() {}

WaitResult MutexOwnership::Acquire(uint32_t) { return WaitResult::Failed; }

}  // namespace os
