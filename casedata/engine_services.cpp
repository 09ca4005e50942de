/*
 * Keeps the installed EngineServices, falling back to a do-nothing SilentServices when none or
 * null is installed, and builds the warning texts shown through it.
 */
#include "casedata/engine_services.h"

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"

namespace velkaspor {

namespace {
SilentServices silent;
EngineServices* current = &silent;
}  // namespace

void set_engine_services(EngineServices* services) { current = services ? services : &silent; }
EngineServices& engine_services() { return *current; }

void WARNING(const std::string& line1, const std::string& line2, const std::string& line3,
             double value) {
    std::string text = rtrim(cut(line1, 60));
    for (const std::string* line : {&line2, &line3}) {
        const std::string l = cut(*line, 60);
        // An empty line adds no carriage return.
        if (!l.empty()) text = rtrim(text) + '\r' + l;
    }
    if (!is_blank(line3)) text = rtrim(text) + " " + edit::ES(value, 12, 5);
    engine_services().warning_box(cut(text, 200));
}

}  // namespace velkaspor
