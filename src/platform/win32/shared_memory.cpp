// Win32 side of the shared block: a named mapping backed by the paging file.
#include "platform/shared_memory.h"

#include "platform/win32/unique_handle.h"

namespace os {

// Released in reverse order: the view, then the mapping.
struct SharedMemory::State {
  KernelHandle mapping;
  WritableMappedView view;
};

SharedMemory::SharedMemory() = default;
SharedMemory::~SharedMemory() = default;

uint32_t SharedMemory::CreateOrOpen(const Text& name, size_t size) {
  state_.reset();
  data_ = nullptr;
  created_ = false;
  std::unique_ptr<State> state(new State);
  state->mapping.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                          static_cast<DWORD>(size), Wide(name)));
  // Read at once: the success itself leaves ERROR_ALREADY_EXISTS when the block was there.
  DWORD found = GetLastError();
  if (!state->mapping) return FailureError();
  state->view.Reset(MapViewOfFile(state->mapping.Get(), FILE_MAP_WRITE, 0, 0, 0));
  if (!state->view) return FailureError();
  created_ = found == 0;
  data_ = state->view.Get();
  state_ = std::move(state);
  return 0;
}

}  // namespace os
