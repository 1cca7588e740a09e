// Runs the console program for a lab test, its output caught in files.
#include "console_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace vantrel::lab {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ConsoleRun RunConsole(const std::string& binary, std::vector<std::string> args,
                      const DuringRun& during) {
  // mkstemp overwrites the trailing XXXXXX in place, so these arrays must be writable; afterwards
  // they hold the real paths that ReadFile and unlink use.
  char outPath[] = "/tmp/vantrel-lab-out-XXXXXX";
  char errPath[] = "/tmp/vantrel-lab-err-XXXXXX";
  const int outFd = mkstemp(outPath);
  const int errFd = mkstemp(errPath);
  const pid_t child = fork();
  // The child points its stdout and stderr at the files before execv; _exit(127) runs only when
  // execv fails, and it skips the copied parent's destructors and stdio flushes.
  if (child == 0) {
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (auto& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  if (during.act) {
    // The delay counts from the fork, so it includes the program's own startup.
    std::this_thread::sleep_for(during.after);
    during.act(child);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The files are read by path only after waitpid, when the child has stopped writing; ended is
  // taken here, so it marks when the parent saw the end.
  ConsoleRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(outPath), ReadFile(errPath),
                 std::chrono::steady_clock::now()};
  close(outFd);
  close(errFd);
  unlink(outPath);
  unlink(errPath);
  return run;
}

}  // namespace vantrel::lab
