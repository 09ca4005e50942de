#include "tables/table_exchange.h"

#include <fstream>
#include <optional>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/free_values.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_file.h"
#include "casemodel/reader_line.h"
#include "tables/table_loader.h"
#include "tables/table_store.h"
#include "tables/table_text.h"

namespace velkaspor {
namespace {

constexpr int LONGEST_REACTION_TEXT = 18;  // characters of a pasted rate table's reaction number
constexpr int MIN_PASTED_LINES = 3;

std::string load_error(const std::string& line, const std::string& path) {
    return "Error reading line: " + trim(line) + "\r" + "in table file: " + "\r" + trim(path);
}

// Values each entry of an exchange file of kind line LINE1 (upper case,
// single blanks) gives; nullopt for an unknown kind. A pasted table counts
// the values of its first entry, which IN is left before.
std::optional<int> exchange_columns(const std::string& line1, std::ifstream& in) {
    const std::string padded = pad(line1, TABLE_TEXT_WIDTH);
    if (padded.rfind("TIME ", 0) == 0 && padded.substr(5, 5) == "TEMP ") {
        const std::string rest = sub_from(padded, 11);
        if (rest.empty()) return 2;
        if (rest == "TEMP2") return 3;
        return std::nullopt;
    }
    if (padded.rfind("TEMP ", 0) == 0 && padded.substr(5, 2) == "RE") {
        const auto id = edit::read_int(first_free_format_item(padded.substr(7)));
        if (!id || *id <= 0) return std::nullopt;
        return 2;
    }
    if (padded.rfind("PASTED ", 0) == 0) {
        const std::streampos first_entry = in.tellg();
        std::string entry;
        read_table_text(in, entry);
        // The entry is split as the loader will split it, so that an exported
        // three-column table comes back with three.
        SEMISPLIT(entry);
        double values[3] = {};
        const int columns = read_free_values(entry, 3, values) ? 3 : 2;
        in.clear();
        in.seekg(first_entry);
        return columns;
    }
    return std::nullopt;
}

// Lines of the file up to its first blank line.
int pasted_line_count(std::ifstream& in) {
    int n = 0;
    for (std::string line; read_table_text(in, line) && !is_blank(line);) ++n;
    in.clear();
    in.seekg(0);
    return n;
}

// Fields between blanks; a leading blank counts as an empty first field.
int field_count(const std::string& line) {
    int n = 1;
    for (const char c : line) n += c == ' ' ? 1 : 0;
    return n;
}

struct PastedKind {
    std::string header;
    int columns = 2;
    bool data = false;  // line 1 is the first entry
};

PastedKind pasted_kind(std::string line1) {
    SEMISPLIT(line1);
    std::string upper = line1;
    CAPS(upper);
    if (upper.rfind("TABLE ", 0) == 0) line1 = left_adjusted(line1.substr(6));
    CAPS(line1);
    if (line1 == "TIME TEMP") return {"TABLE TIME TEMP", 2, false};
    if (line1 == "TIME TEMP TEMP2") return {"TABLE TIME TEMP TEMP2", 3, false};
    if (line1.rfind("TEMP RE", 0) == 0) {
        const std::string id = HEAD(line1.substr(7), 0, " ");
        return {"TABLE TEMP Re" + cut(id, LONGEST_REACTION_TEXT), 2, false};
    }
    const int columns = field_count(line1) <= 2 ? 2 : 3;
    return {columns == 2 ? "TABLE PASTED DATA" : "TABLE PASTED DATA DATA2", columns, true};
}

// The exchange file's form of a store line: one ";" between values, cut to
// the width the import reads.
std::string exchange_form(const std::string& line) { return cut(SEMICOLONS(line), TABLE_TEXT_WIDTH); }

}  // namespace

TableEnding import_table_file(const std::string& path, const TableServices& services) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        services.WARN("Unable to open file: " + path);
        return TableEnding::Refresh;
    }
    std::string line1;
    if (!read_table_text(in, line1)) {
        // An empty file names no kind; nothing of an earlier import is reused.
        services.WARN("The table file is empty: " + path);
        return TableEnding::Refresh;
    }
    CAPS(line1);
    SEMISPLIT(line1);
    const std::optional<int> columns = exchange_columns(line1, in);
    if (!columns) {
        services.WARN("Illegal table type: " + trim(line1));
        return TableEnding::Reset;
    }
    if (!LOAD_TABLE(in, *columns, line1, services)) {
        services.WARN(load_error(line1, path));
        return TableEnding::Nothing;
    }
    return TableEnding::Store;
}

TableEnding import_pasted_file(const std::string& path, const TableServices& services) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        services.WARN("Unable to read the ClipBoard data");
        return TableEnding::Reset;
    }
    if (pasted_line_count(in) < MIN_PASTED_LINES) {
        services.WARN("The table in the ClipBoard is too short");
        return TableEnding::Reset;
    }
    std::string line1;
    read_table_text(in, line1);
    const PastedKind kind = pasted_kind(line1);
    if (kind.data) {
        in.clear();
        in.seekg(0);
    }
    std::string header = kind.header;
    if (!LOAD_TABLE(in, kind.columns, header, services)) {
        services.WARN(load_error(header, path));
        return TableEnding::Nothing;
    }
    if (!kind.data) return TableEnding::Store;
    DEFRAG_TABLES();
    return TableEnding::Reset;
}

TableEnding export_table(int i, const std::string& path, const TableServices& services) {
    if (i < 1 || i > table_count()) return TableEnding::Refresh;
    OutputChannel out;
    if (out.open(path) != 0) {
        services.WARN("Unable to create file: " + path);
        return TableEnding::Nothing;
    }
    // Line 1 is the header without its word "TABLE".
    const std::string header = exchange_form(table_header(i));
    const size_t first = header.find(';');
    out.record(first == std::string::npos ? std::string() : trim(header.substr(first + 1)));
    for (const std::string& entry : table_entries(i)) {
        const std::string text = exchange_form(entry);
        if (!is_blank(text)) out.record(text);
    }
    if (!out.close()) {
        services.WARN("Unable to create file: " + path);
        return TableEnding::Nothing;
    }
    return TableEnding::Store;
}

std::string default_export_name(const std::string& case_file_path, const std::string& header) {
    const SplitPath parts = split_path(case_file_path);
    const std::string joined = join_blank_runs(trim(header), '_');
    return parts.DRIVE + parts.DIRECTORY + parts.NAME + "_table_" + joined + ".csv";
}

}  // namespace velkaspor
