// Runs the console program for a lab test, optionally doing something to it while it runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vantrel::lab {

struct ConsoleRun {
  int status = -1;  // the exit status; -1 when a signal ended the program
  std::string out;
  std::string err;
  std::chrono::steady_clock::time_point ended;  // when its end was seen
};

// What to do to the running program, and when (measured from its start).
struct DuringRun {
  std::chrono::milliseconds after{};
  std::function<void(pid_t program)> act;
};

ConsoleRun RunConsole(const std::string& binary, std::vector<std::string> args,
                      const DuringRun& during = {});

}  // namespace vantrel::lab
