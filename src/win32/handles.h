// Handles that message values and numbers carry, turned back into handles in one place.
#pragma once

#include <cstdint>

namespace vantrel::win32 {

// A window, device context or menu handle held in a WPARAM, LPARAM or control identifier.
template <typename Handle, typename Integer>
Handle HandleFrom(Integer value) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the message carries the handle as a number
  return reinterpret_cast<Handle>(static_cast<std::intptr_t>(value));
}

}  // namespace vantrel::win32
