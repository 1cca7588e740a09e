// Splits a board's box or a program's output into lines.
#pragma once

#include <string>
#include <vector>

namespace vantrel::lab {

// Each line that lineEnd ends, without it; a tail with no lineEnd yet is no line.
inline std::vector<std::string> Lines(const std::string& text, const std::string& lineEnd) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find(lineEnd, from)) != std::string::npos;
       from = end + lineEnd.size()) {
    lines.push_back(text.substr(from, end - from));
  }
  return lines;
}

}  // namespace vantrel::lab
