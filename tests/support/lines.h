// The one line splitter of the tests, for the boards' boxes and the console program's output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::test {

// Each line that lineEnd ends, without it; a tail with no lineEnd yet is no line.
inline std::vector<std::string> Lines(std::string_view text, std::string_view lineEnd = "\r\n") {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find(lineEnd, from)) != std::string_view::npos;
       from = end + lineEnd.size()) {
    lines.emplace_back(text.substr(from, end - from));
  }
  return lines;
}

}  // namespace vantrel::test
