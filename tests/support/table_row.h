// Table rows: a named base, so each row titles its test and prints as its name.
#pragma once

#include <ostream>
#include <string>

namespace vantrel::test {

// Every table's row derives from Row: GoogleTest prints a row without its own printer as raw
// bytes, in failure messages and in the test list.
struct Row {
  const char* name;
  friend std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.name; }
};

// The name generator for every parameterised suite: the row's name ends the test's name.
struct RowName {
  template <class Info>
  std::string operator()(const Info& row) const {
    return row.param.name;
  }
};

}  // namespace vantrel::test
