// Names parameterized test rows after their `name` field.
#pragma once

#include <string>

namespace vantrel::test {

struct RowName {
  template <class Info>
  std::string operator()(const Info& row) const {
    return row.param.name;
  }
};

}  // namespace vantrel::test
