// The network steps of the main window's load, shared by the window and the console program.
#include "search/form_load.h"

#include "search/main_form.h"

namespace vantrel {

void FinishFormLoad(MainForm& form, const SocketApi& api) {
  form.settings.AutoMode = 1;
  SocketStartup(api);
  FindLocalAddress(api, form.settings, form.board);
}

}  // namespace vantrel
