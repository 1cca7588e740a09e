// Reads the lab's hosts.tsv and runs lab.sh helpers for the lab tests.
#include "lab_hosts.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vantrel::lab {
namespace {

// Accepts only exactly 17 characters parsing as six hex fields; the trailing %c makes sscanf
// return 7 when anything follows the sixth field, so such text is refused as well.
bool ParseMac(const std::string& text, std::array<std::uint8_t, 6>& mac) {
  unsigned bytes[6] = {};
  char tail = 0;
  if (text.size() != 17 ||
      std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &bytes[0], &bytes[1], &bytes[2],
                  &bytes[3], &bytes[4], &bytes[5], &tail) != 6) {
    return false;
  }
  // Each field fits in a byte because %2x reads at most two hex digits.
  for (std::size_t i = 0; i < mac.size(); ++i) {
    mac[i] = static_cast<std::uint8_t>(bytes[i]);
  }
  return true;
}

// Maps the four kind words of hosts.tsv; any other word, including another letter case, returns
// false and leaves kind as it was.
bool ParseKind(const std::string& text, HostKind& kind) {
  if (text == "unit") {
    kind = HostKind::kUnit;
  } else if (text == "near") {
    kind = HostKind::kNear;
  } else if (text == "zero") {
    kind = HostKind::kZero;
  } else if (text == "plain") {
    kind = HostKind::kPlain;
  } else {
    return false;
  }
  return true;
}

// Nothing in the lab tests sets the environment, so reading it is safe on any thread.
const char* Env(const char* name) {
  return std::getenv(name);  // NOLINT(concurrency-mt-unsafe)
}

// Runs a program and waits for it; true when it exits with 0. Spawned, not system(): the
// arguments need no shell quoting.
bool Run(const std::vector<std::string>& args) {
  // The argv entries point into the strings of args, so args must outlive the spawn; posix_spawnp
  // takes non-const char pointers, hence the cast, and needs the closing null.
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp looks argv[0] up on PATH; a nonzero result means nothing was started, so there is
  // nothing to wait for.
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    return false;
  }
  int status = 0;
  // A signal can interrupt waitpid with EINTR; only then is the wait repeated.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return false;
    }
  }
  // A program ended by a signal also counts as failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `lab.sh COMMAND PREFIX ARGS...` on the lab that the tests run in.
bool RunLabSh(const std::string& command, std::vector<std::string> args) {
  const char* script = Env("VANTREL_LAB_SH");
  const char* prefix = Env("VANTREL_LAB_PREFIX");
  // With either variable unset nothing is run and the call fails.
  if (script == nullptr || prefix == nullptr) {
    return false;
  }
  // Puts script, command and prefix in front, e.g. RunLabSh("lossy", {ip, "50"}) runs `script
  // lossy prefix ip 50`.
  args.insert(args.begin(), {script, command, prefix});
  return Run(args);
}

// The executable file that the variable names, else empty.
std::string ExecutableNamedBy(const char* variable) {
  const char* path = Env(variable);
  // Needs the file to exist and be executable for this process.
  if (path == nullptr || ::access(path, X_OK) != 0) {
    return {};
  }
  return path;
}

}  // namespace

const char* LabHostsPath() {
  return Env("VANTREL_LAB_HOSTS");
}

std::vector<LabHost> ReadLabHosts(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    throw std::runtime_error("cannot read lab host list " + path);
  }
  std::vector<LabHost> hosts;
  std::string line;
  // The counter advances on blank and comment lines too, so the number in an error message is the
  // file's own line number.
  for (int number = 1; std::getline(file, line); ++number) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream fields(line);
    std::string mac;
    std::string kind;
    LabHost host;
    // Only the first three fields are read; anything after the kind is ignored.
    if (!(fields >> host.ip >> mac >> kind) || !ParseMac(mac, host.mac) ||
        !ParseKind(kind, host.kind)) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": not 'ip mac kind'");
    }
    hosts.push_back(host);
  }
  return hosts;
}

// For example {0x02, 0x77, 0, 0, 0, 1} gives "02-77-00-00-00-01"; an empty span gives an empty
// string.
std::string ShownMac(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) {
      text += '-';
    }
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

bool CanSetReplyLoss() {
  // Adds the sbin directories to PATH before asking the shell whether nft can be found; the exit
  // status of `command -v` is the answer.
  return Run({"/bin/sh", "-c", "PATH=\"$PATH:/usr/sbin:/sbin\" command -v nft >/dev/null"});
}

bool SetReplyLoss(const std::string& ip, int percent) {
  return RunLabSh("lossy", {ip, std::to_string(percent)});
}

bool DropEveryOtherReply(const std::string& ip) {
  return RunLabSh("lossy", {ip, "alternate"});
}

std::vector<LabHost> SlowLabHosts() {
  const std::string hosts = LabHostsPath();
  // Keeps the host list's directory up to and including its last slash; with no slash, rfind's
  // npos plus one is 0 and the name is read from the working directory.
  return ReadLabHosts(hosts.substr(0, hosts.rfind('/') + 1) + "slow_hosts.tsv");
}

std::string ResponderBinary() {
  return ExecutableNamedBy("VANTREL_LAB_RESPONDER");
}

bool SetSlowHosts(bool on) {
  // When turning off, "off" takes the place of the responder path.
  return RunLabSh("slow", {on ? ResponderBinary() : "off"});
}

std::string HostileResponderBinary() {
  return ExecutableNamedBy("VANTREL_LAB_HOSTILE");
}

bool SetHostileHosts(const std::string& mode) {
  // "off" needs no responder, so none is passed.
  if (mode == "off") {
    return RunLabSh("hostile", {mode});
  }
  return RunLabSh("hostile", {HostileResponderBinary(), mode});
}

bool SetLabLink(const std::string& state) {
  return RunLabSh("link", {state});
}

std::string ConsoleBinary() {
  return ExecutableNamedBy("VANTREL_SCAN");
}

// GTEST_SKIP returns from SetUp, so hosts_ stays empty and the test body does not run.
void LabTest::SetUp() {
  const char* path = LabHostsPath();
  if (path == nullptr) {
    GTEST_SKIP() << "not in the network lab (VANTREL_LAB_HOSTS unset); run it with "
                    "tests/lab/run_lab.sh or `ctest -L lab`";
  }
  // A host list that does not parse throws out of SetUp, which fails the test instead of skipping
  // it.
  hosts_ = ReadLabHosts(path);
}

}  // namespace vantrel::lab
