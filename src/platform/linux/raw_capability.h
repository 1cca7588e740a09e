// CAP_NET_RAW kept in the permitted set and raised on the calling thread only around socket().
#pragma once

namespace vantrel::platform {

// socket(AF_PACKET, type, 0) with CAP_NET_RAW effective on this thread (capabilities are per
// thread on Linux) for that one call, when it is permitted; errno is socket()'s.
int OpenPacketSocket(int type);

}  // namespace vantrel::platform
