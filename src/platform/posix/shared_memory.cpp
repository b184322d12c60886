// POSIX side of the shared block: the Linux host launcher shares none.
#include "platform/shared_memory.h"

#include <errno.h>

namespace os {

struct SharedMemory::State {};

SharedMemory::SharedMemory() = default;
SharedMemory::~SharedMemory() = default;

uint32_t SharedMemory::CreateOrOpen(const Text&, size_t) { return ENOSYS; }

}  // namespace os
