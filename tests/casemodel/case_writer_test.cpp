// The case file as the writer produces it, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "case_snapshot.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_writer.h"
#include "casemodel/default_values.h"
#include "recording_services.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

using testing::load_case_text;
using testing::RecordingServices;
using testing::save_case_to;
using testing::TempDir;

// The file's lines joined with LF (the file itself has CR LF).
std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TEST(CaseWriter, DefaultCaseIsTheMinimalFile) {
    RecordingServices services;
    TempDir dir;
    DEFAULT_VALUES();
    EXPECT_EQ(save_case_to(dir.file("min.vkc")), crlf("\n$Miscellaneous\nR=8.3144721984863281E+00\n$End data\n"));
    EXPECT_EQ(services.fields_read, 1);
    EXPECT_EQ(services.recent_files_sorted, 1);
}

}  // namespace
}  // namespace velkaspor
