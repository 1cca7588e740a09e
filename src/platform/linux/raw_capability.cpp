// CAP_NET_RAW kept in the permitted set and raised on the calling thread only around socket().
#include "platform/linux/raw_capability.h"

#include <sys/capability.h>
#include <sys/socket.h>

#include <cerrno>

#include "platform/privilege.h"

namespace vantrel::platform {

namespace {

// Sets CAP_NET_RAW in this thread's effective set; false when it is not permitted.
bool SetRawEffective(cap_flag_value_t value) {
  cap_t caps = cap_get_proc();
  if (caps == nullptr) {
    return false;
  }
  const cap_value_t raw[] = {CAP_NET_RAW};
  const bool done =
      cap_set_flag(caps, CAP_EFFECTIVE, 1, raw, value) == 0 && cap_set_proc(caps) == 0;
  cap_free(caps);
  return done;
}

// Whether CAP_NET_RAW is in this thread's effective set now.
bool RawEffective() {
  cap_t caps = cap_get_proc();
  if (caps == nullptr) {
    return false;
  }
  cap_flag_value_t value = CAP_CLEAR;
  const bool read = cap_get_flag(caps, CAP_NET_RAW, CAP_EFFECTIVE, &value) == 0;
  cap_free(caps);
  return read && value == CAP_SET;
}

}  // namespace

void LowerPrivileges() {
  SetRawEffective(CAP_CLEAR);
}

int OpenPacketSocket(int type) {
  // A caller that holds it effective already (a test, a root shell's tool) keeps it so.
  const bool raised = !RawEffective() && SetRawEffective(CAP_SET);
  const int sock = ::socket(AF_PACKET, type, 0);
  const int error = errno;
  if (raised) {
    SetRawEffective(CAP_CLEAR);
  }
  errno = error;
  return sock;
}

}  // namespace vantrel::platform
