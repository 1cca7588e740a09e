// Turning an address carried in a message value or a window property back into a pointer.
#pragma once

namespace vantrel::platform {

// The object whose address a message value or a property holds: the one place where the
// program turns an integer (or an untyped handle) back into a pointer.
template <typename T, typename Address>
T* FromAddress(Address address) {
  return reinterpret_cast<T*>(address);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace vantrel::platform
