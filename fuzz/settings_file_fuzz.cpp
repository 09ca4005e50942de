// Fuzz target of the settings-file reader (Velkaspor.ini, read at every
// start): any bytes as the settings file must give settings a screen can
// show, a warning or a log line, never a crash, a hang or a sanitizer
// report. The settings start from their defaults for every input.
#include <cstddef>
#include <cstdint>

#include "desktop_program.h"
#include "shell/settings_file.h"
#include "shell/shell_state.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velkaspor::fuzzing::start_program();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velkaspor;
    Responder& responder = fuzzing::start_program();
    fuzzing::write_file(PATHS.INI_FILE_PATH, data, size);
    SETTINGS = Settings{};
    read_settings_file();
    fuzzing::after_input(responder);
    return 0;
}
