// A table of system functions bound once per process, by whichever thread asks first.
#pragma once

#include "platform/win32/win32_api.h"

namespace os {

// Kept as a function's static: constant-initialised, it needs none of the guard that the C++
// runtime puts around a static initialised by a call, whose failure path (an exception for a
// recursive initialisation) would link the runtime's exception machinery into the launcher.
template <typename Table>
class BoundOnce {
 public:
  constexpr BoundOnce() = default;
  BoundOnce(const BoundOnce&) = delete;
  BoundOnce& operator=(const BoundOnce&) = delete;

  // The first call runs `bind`, the others wait for it to end; every caller then gets the table
  // if it bound, nullptr for good if not.
  const Table* Get(bool (*bind)(Table&)) {
    Binding binding{this, bind};
    InitOnceExecuteOnce(&once_, &Run, &binding, nullptr);
    return bound_ ? &table_ : nullptr;
  }

 private:
  struct Binding {
    BoundOnce* self;
    bool (*bind)(Table&);
  };

  static BOOL CALLBACK Run(INIT_ONCE*, void* parameter, void**) {
    const Binding& binding = *static_cast<const Binding*>(parameter);
    binding.self->bound_ = binding.bind(binding.self->table_);
    return TRUE;
  }

  INIT_ONCE once_ = INIT_ONCE_STATIC_INIT;
  Table table_{};
  bool bound_ = false;
};

}  // namespace os
