// Fuzz target of the table imports: any bytes as a table exchange file or as
// text pasted from the clipboard must give a table or a warning, never a
// crash, a hang or a sanitizer report. The first byte picks the import; the
// case holds one table beforehand, so that replacing and appending meet.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "casemodel/case_file.h"
#include "casemodel/load_case.h"
#include "tables/table_exchange.h"

namespace {

std::string scratch(const char* what) {
    return "/tmp/velkaspor-fuzz-" + std::to_string(::getpid()) + "-" + what;
}

void write(const std::string& path, const uint8_t* data, size_t size) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

const char kCase[] =
    "$Miscellaneous\nR=8.3144721984863281E+00\n$Tabular data\nTABLE TIME TEMP\n0 300\n10 350\n$End data\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velkaspor;
    static const std::string case_path = scratch("case.vkc"), table_path = scratch("table.csv");
    static const bool written = [] {
        write(case_path, reinterpret_cast<const uint8_t*>(kCase), sizeof kCase - 1);
        return true;
    }();
    (void)written;
    CASE_FILE.CASE_FILE_PATH = case_path;
    if (!LOADCASE(false) || size == 0) return 0;
    write(table_path, data + 1, size - 1);
    TableServices services;
    services.ASK_YN = [data](const std::string&) { return (data[0] & 2) != 0; };
    if (data[0] & 1)
        import_pasted_file(table_path, services);
    else
        import_table_file(table_path, services);
    return 0;
}
