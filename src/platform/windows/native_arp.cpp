// IP Helper's SendARP on a thread of its own, so that a stop never waits for it.
#include "platform/windows/native_arp.h"

// Winsock 2 first: the other SDK headers would bring in the old winsock.h.
// clang-format off
#include <winsock2.h>
#include <iphlpapi.h>
// clang-format on

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/windows/stoppable_wait.h"

namespace vantrel::platform {
namespace {

// Shared by the caller and the call's thread, which may outlive the caller's wait.
struct Call {
  std::mutex mutex;
  std::condition_variable doneSignal;
  bool done = false;
  ULONG result = kErrorGenFailure;
  MacAddress mac{};
  ULONG length = 0;
};

void RunCall(const std::shared_ptr<Call>& call, IPAddr dest, IPAddr source) {
  ::ULONG buffer[2] = {};  // SendARP writes whole ULONGs: 8 bytes for a 6-byte address
  ::ULONG length = sizeof buffer;
  const DWORD result = ::SendARP(dest, source, buffer, &length);
  const std::lock_guard lock(call->mutex);
  call->result = result;
  call->length = std::min<ULONG>(length, kMacLength);
  std::memcpy(call->mac.data(), buffer, call->length);
  call->done = true;
  call->doneSignal.notify_all();
}

}  // namespace

ULONG NativeSendArp(IPAddr dest, IPAddr source, MacAddress& mac, ULONG& length,
                    const std::stop_token& stop) {
  auto call = std::make_shared<Call>();
  try {
    std::thread(RunCall, call, dest, source).detach();
  } catch (const std::system_error&) {
    return kErrorGenFailure;
  }
  std::unique_lock lock(call->mutex);
  if (!WaitOrStop(
          call->doneSignal, lock, [&call] { return call->done; },
          std::chrono::steady_clock::time_point::max(), stop)) {
    return kErrorCancelled;
  }
  mac = call->mac;
  length = call->length;
  return call->result;
}

}  // namespace vantrel::platform
