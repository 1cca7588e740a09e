// The process-wide search settings.
#include "scan/search_records.h"

namespace vantrel {

SearchSettings& Settings() {
  static SearchSettings settings;
  return settings;
}

}  // namespace vantrel
