// A small block of memory that processes of the same logon share by name: the first one
// creates it, the others open it. Win32 only (a pagefile-backed mapping); POSIX refuses with
// ENOSYS, as its launcher never shares one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/text.h"

namespace os {

class SharedMemory {
 public:
  SharedMemory();
  ~SharedMemory();
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  // Creates the block of `size` bytes, zero-filled, or opens the one of that name that exists
  // already, and maps it for reading and writing. 0 when mapped, otherwise why not (nothing is
  // then held). Lets go of a block held before.
  uint32_t CreateOrOpen(const Text& name, size_t size);

  // Whether CreateOrOpen made the block rather than finding it.
  bool Created() const { return created_; }
  // The mapped block; null when nothing is mapped.
  void* Data() const { return data_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  void* data_ = nullptr;
  bool created_ = false;
};

}  // namespace os
