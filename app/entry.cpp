#include "app/entry.h"

#include "app/script_main.h"
#include "host/host.h"
#include "input/control_input.h"
#include "statefile/state_saver.h"
#include "plugin/state_writer.h"

void registerPlugin(void* module) {
    scriptRegister(module, ScriptMain);
    keyboardHandlerRegister(onKeyboardMessage);
}

void unregisterPlugin(void* module) {
    beginModuleUnload();
    scriptUnregister(module);
    keyboardHandlerUnregister(onKeyboardMessage);
    // A host that drops the script without unwinding it never destroys its
    // state, and with it the writer: what it left is finished here.
    finishStateSavers(StateWriter::kStopBound);
}
