#include "app/entry.h"

#include "input/control_input.h"
#include "app/script_main.h"
#include "host/host.h"

void registerPlugin(void* module) {
    scriptRegister(module, ScriptMain);
    keyboardHandlerRegister(onKeyboardMessage);
}

void unregisterPlugin(void* module) {
    scriptUnregister(module);
    keyboardHandlerUnregister(onKeyboardMessage);
}
