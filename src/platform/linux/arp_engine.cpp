// The lookups of one search as one: filtered receivers, paced requests, a table of replies.
#include "platform/linux/arp_engine.h"

#include <arpa/inet.h>
#include <net/ethernet.h>
#include <netpacket/packet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/linux/arp_filter.h"
#include "platform/linux/arp_timing.h"
#include "platform/linux/interfaces.h"
#include "platform/linux/raw_capability.h"

namespace vantrel::platform {

namespace {

using Clock = std::chrono::steady_clock;

// Room for an ARP packet plus Ethernet padding (46 bytes) and anything longer.
constexpr std::size_t kReceiveBufferLength = 256;
// A link that lost its address is noticed within this (one that goes down breaks the
// receiver's socket at once); reading the list for every lookup would cost about a
// millisecond each on a machine with many links, ten times a second costs 1% of a core.
constexpr auto kInterfacesMaxAge = std::chrono::milliseconds(100);
constexpr auto kSendSpacing = std::chrono::microseconds(1'000'000 / kRequestsPerSecond);
// After a late wake-up (a busy machine) the pace catches up with at most this many requests
// back to back, so the rate holds on average and bursts stay short.
constexpr int kCatchUpRequests = 3;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

ULONG SocketFailure(int error) {
  if (error == EPERM || error == EACCES) {
    return kErrorAccessDenied;
  }
  // The link went down or away under the socket: the link is at fault, not the call.
  if (error == ENETDOWN || error == ENODEV || error == ENXIO) {
    return kErrorNetworkUnreachable;
  }
  return kErrorGenFailure;
}

// Process-wide, like the operating system's own ARP state: a target that answered late once
// gets more time in every later search.
TargetReplyTimes& ReplyTimesOfTargets() {
  static TargetReplyTimes times;
  return times;
}

// The open search's engine, while the search holds it.
std::mutex currentMutex;
std::weak_ptr<ArpEngine> currentEngine;

}  // namespace

struct ArpEngine::State {
  struct Target {
    Link link;
    int sent = 0;
    Clock::time_point firstSent{};
    Clock::time_point nextSend{};  // when a resend is due
    bool answered = false;
    MacAddress mac{};
    ULONG failure = kNoError;  // a request that could not be sent
    int lookups = 0;           // lookups waiting for it; an announced target may have none
    std::condition_variable changed;
  };

  // One packet socket per link, sending our requests and receiving the replies to us.
  struct Receiver {
    explicit Receiver(int fd) : sock(fd) {}
    Fd sock;
    std::thread thread;
  };

  std::mutex mutex;
  std::condition_variable pacerWake;
  bool closing = false;
  std::map<IPAddr, std::unique_ptr<Target>> targets;
  std::deque<IPAddr> unsent;  // in the order their requests go out
  Clock::time_point nextSlot{};
  std::map<int, std::unique_ptr<Receiver>> receivers;  // by interface index
  Fd wake{::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};   // ends the receivers
  std::vector<InterfaceAddress> interfaces;
  Clock::time_point interfacesRead{};
  std::thread pacer;

  ULONG FindLinkLocked(IPAddr dest, IPAddr source, Link& link) {
    const auto now = Clock::now();
    if (interfacesRead == Clock::time_point{} || now - interfacesRead > kInterfacesMaxAge) {
      interfaces = ReadAddresses();
      interfacesRead = now;
    }
    return FindLink(interfaces, dest, source, link);
  }

  ULONG OpenReceiverLocked(const Link& link) {
    if (receivers.contains(link.layer.ifindex)) {
      return kNoError;
    }
    if (!wake.Valid()) {
      return kErrorGenFailure;
    }
    auto receiver =
        std::make_unique<Receiver>(OpenPacketSocket(SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!receiver->sock.Valid()) {
      return SocketFailure(errno);
    }
    // The filter goes on before bind(), so no unfiltered packet is ever queued.
    if (!AttachReplyFilter(receiver->sock.Get(), link.address)) {
      return SocketFailure(errno);
    }
    sockaddr_ll local{};
    local.sll_family = AF_PACKET;
    local.sll_protocol = htons(ETH_P_ARP);
    local.sll_ifindex = link.layer.ifindex;
    if (::bind(receiver->sock.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) !=
        0) {
      return SocketFailure(errno);
    }
    receiver->thread =
        std::thread([this, sock = receiver->sock.Get(), link] { Receive(sock, link); });
    receivers.emplace(link.layer.ifindex, std::move(receiver));
    return kNoError;
  }

  // Adds dest to the table and the send queue (first in line when urgent); false when dest
  // cannot be asked on this link.
  Target& AddLocked(IPAddr dest, const Link& link, bool urgent) {
    auto [found, added] = targets.try_emplace(dest);
    if (added) {
      found->second = std::make_unique<Target>();
      found->second->link = link;
      if (urgent) {
        unsent.push_front(dest);
      } else {
        unsent.push_back(dest);
      }
      pacerWake.notify_one();
    } else if (urgent && found->second->sent == 0) {
      // A lookup waits for it now: its request jumps the queue.
      std::erase(unsent, dest);
      unsent.push_front(dest);
      pacerWake.notify_one();
    }
    return *found->second;
  }

  // A lookup is done with dest; the last one takes it out of the table.
  void ReleaseLocked(IPAddr dest) {
    const auto found = targets.find(dest);
    if (found != targets.end() && --found->second->lookups == 0) {
      targets.erase(found);
      std::erase(unsent, dest);
    }
  }

  void Receive(int sock, const Link& link) {
    pollfd fds[2] = {{sock, POLLIN, 0}, {wake.Get(), POLLIN, 0}};
    for (;;) {
      if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
        return;
      }
      if (fds[1].revents != 0) {
        return;
      }
      if ((fds[0].revents & (POLLERR | POLLNVAL)) != 0) {
        FailLink(sock, link);
        return;
      }
      for (;;) {
        std::uint8_t buffer[kReceiveBufferLength];
        sockaddr_ll from{};
        socklen_t fromLength = sizeof from;
        const ssize_t got = ::recvfrom(sock, buffer, sizeof buffer, MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (got < 0) {
          break;
        }
        const std::span<const std::uint8_t> packet(buffer, static_cast<std::size_t>(got));
        const auto answer = ReadArpReply(packet);
        if (from.sll_pkttype != PACKET_OUTGOING && answer &&
            RepliesTo(packet, link.layer.mac, link.address)) {
          Deliver(*answer, Clock::now());
        }
      }
    }
  }

  // The receiver's socket broke (its link went down or away): no lookup there can be answered.
  void FailLink(int sock, const Link& link) {
    int error = EIO;
    socklen_t length = sizeof error;
    ::getsockopt(sock, SOL_SOCKET, SO_ERROR, &error, &length);
    const std::lock_guard lock(mutex);
    for (auto& [address, target] : targets) {
      if (target->link.layer.ifindex == link.layer.ifindex && !target->answered) {
        target->failure = SocketFailure(error);
        target->changed.notify_all();
      }
    }
  }

  void Deliver(const ArpAnswer& answer, Clock::time_point when) {
    const std::lock_guard lock(mutex);
    const auto found = targets.find(answer.senderIp);
    // A reply before our first request, or for an address we did not ask, answers nothing.
    if (found == targets.end() || found->second->sent == 0 || found->second->answered) {
      return;
    }
    Target& target = *found->second;
    target.answered = true;
    target.mac = answer.senderMac;
    ReplyTimesOfTargets().Record(
        answer.senderIp,
        std::chrono::duration_cast<std::chrono::microseconds>(when - target.firstSent));
    target.changed.notify_all();
  }

  // Waits until target has its reply, its give-up time passes, a request fails, or stop.
  static ULONG AwaitLocked(std::unique_lock<std::mutex>& lock, Target& target, IPAddr dest,
                           MacAddress& mac, const std::stop_token& stop) {
    for (;;) {
      if (target.answered) {
        mac = target.mac;
        return kNoError;
      }
      if (target.failure != kNoError) {
        return target.failure;
      }
      if (stop.stop_requested()) {
        return kErrorCancelled;
      }
      if (target.sent == 0) {
        target.changed.wait(lock);
        continue;
      }
      const auto giveUp = target.firstSent + ReplyTimesOfTargets().GiveUpAfter(dest);
      if (Clock::now() >= giveUp) {
        return kErrorBadNetName;
      }
      target.changed.wait_until(lock, giveUp);
    }
  }

  // The next request due: the earliest resend, or the first unsent target.
  std::pair<IPAddr, Clock::time_point> NextDueLocked(Clock::time_point now) const {
    std::pair<IPAddr, Clock::time_point> next{0, Clock::time_point::max()};
    if (!unsent.empty()) {
      next = {unsent.front(), now};
    }
    for (const auto& [address, target] : targets) {
      if (target->sent > 0 && target->sent < kRequestsPerLookup && !target->answered &&
          target->failure == kNoError && target->nextSend < next.second) {
        next = {address, target->nextSend};
      }
    }
    return next;
  }

  void Pace() {
    std::unique_lock lock(mutex);
    while (!closing) {
      const auto now = Clock::now();
      const auto [address, due] = NextDueLocked(now);
      if (due == Clock::time_point::max()) {
        pacerWake.wait(lock);
        continue;
      }
      const auto at = std::max(due, nextSlot);
      if (at > now) {
        pacerWake.wait_until(lock, at);
        continue;
      }
      nextSlot = std::max(nextSlot, now - kSendSpacing * kCatchUpRequests) + kSendSpacing;
      Target& target = *targets.at(address);
      if (target.sent == 0) {
        unsent.pop_front();
        target.firstSent = now;
      }
      ++target.sent;
      target.nextSend = now + kResendInterval;
      const Link link = target.link;
      const int sock = receivers.at(link.layer.ifindex)->sock.Get();
      lock.unlock();
      const ULONG sent = Send(sock, link, address);
      lock.lock();
      if (const auto found = targets.find(address); found != targets.end()) {
        found->second->failure = sent;
        found->second->changed.notify_all();  // its lookup now knows its give-up time
      }
    }
  }

  static ULONG Send(int sock, const Link& link, IPAddr dest) {
    sockaddr_ll broadcast{};
    broadcast.sll_family = AF_PACKET;
    broadcast.sll_protocol = htons(ETH_P_ARP);
    broadcast.sll_ifindex = link.layer.ifindex;
    broadcast.sll_halen = kMacLength;
    std::memset(broadcast.sll_addr, 0xFF, kMacLength);
    const ArpPacket request = BuildArpRequest(link.layer.mac, link.address, dest);
    const ssize_t result =
        ::sendto(sock, request.data(), request.size(), 0,
                 reinterpret_cast<const sockaddr*>(&broadcast), sizeof broadcast);
    // A full transmit queue loses this request like the wire would; the next one resends.
    if (result < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOBUFS) {
      return SocketFailure(errno);
    }
    return kNoError;
  }
};

ArpEngine::ArpEngine() : state_(std::make_unique<State>()) {
  state_->pacer = std::thread([state = state_.get()] { state->Pace(); });
}

ArpEngine::~ArpEngine() {
  {
    const std::lock_guard lock(state_->mutex);
    state_->closing = true;
  }
  state_->pacerWake.notify_all();
  state_->pacer.join();
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(state_->wake.Get(), &one, sizeof one);
  for (auto& [index, receiver] : state_->receivers) {
    receiver->thread.join();
  }
}

void ArpEngine::Announce(std::span<const IPAddr> targets) {
  const std::lock_guard lock(state_->mutex);
  for (const IPAddr dest : targets) {
    Link link;
    if (state_->targets.contains(dest) || state_->FindLinkLocked(dest, 0, link) != kNoError ||
        link.targetIsUs || state_->OpenReceiverLocked(link) != kNoError) {
      continue;
    }
    state_->AddLocked(dest, link, false);
  }
}

ULONG ArpEngine::Lookup(IPAddr dest, IPAddr source, MacAddress& mac, const std::stop_token& stop) {
  State& state = *state_;
  // Made before the lock is taken: a stop already requested runs the callback at once.
  const std::stop_callback onStop(stop, [&state] {
    const std::lock_guard lock(state.mutex);
    for (auto& [address, target] : state.targets) {
      target->changed.notify_all();
    }
  });
  std::unique_lock lock(state.mutex);
  Link link;
  if (const ULONG found = state.FindLinkLocked(dest, source, link); found != kNoError) {
    return found;
  }
  if (link.targetIsUs) {
    mac = link.layer.mac;  // our own address answers without traffic
    return kNoError;
  }
  if (const ULONG opened = state.OpenReceiverLocked(link); opened != kNoError) {
    return opened;
  }
  State::Target& target = state.AddLocked(dest, link, true);
  ++target.lookups;
  const ULONG status = state.AwaitLocked(lock, target, dest, mac, stop);
  state.ReleaseLocked(dest);
  return status;
}

std::shared_ptr<ArpEngine> EngineForLookup() {
  const std::lock_guard lock(currentMutex);
  if (auto engine = currentEngine.lock()) {
    return engine;
  }
  return std::make_shared<ArpEngine>();
}

ArpSearch OpenArpSearch() {
  const std::lock_guard lock(currentMutex);
  auto engine = currentEngine.lock();
  if (!engine) {
    engine = std::make_shared<ArpEngine>();
    currentEngine = engine;
  }
  return engine;
}

void AnnounceArpTargets(std::span<const IPAddr> next) {
  std::shared_ptr<ArpEngine> engine;
  {
    const std::lock_guard lock(currentMutex);
    engine = currentEngine.lock();
  }
  if (engine) {
    engine->Announce(next);
  }
}

}  // namespace vantrel::platform
