// The network steps of the main window's load, shared by the window and the console program.
#pragma once

#include "search/socket_startup.h"

namespace vantrel {

struct MainForm;

// AutoMode 1, SocketStartup, FindLocalAddress: the last three steps of the load, in order.
void FinishFormLoad(MainForm& form, const SocketApi& api);

}  // namespace vantrel
