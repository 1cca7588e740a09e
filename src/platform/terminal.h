// Whether the console program's stderr is a terminal, where a progress line may be redrawn.
#pragma once

namespace vantrel::platform {

bool StderrIsTerminal();

}  // namespace vantrel::platform
