#include "casemodel/case_file_aside.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_model_copy.h"
#include "casemodel/case_model_services.h"
#include "casemodel/case_writer.h"
#include "casemodel/load_case.h"

namespace velkaspor {

namespace {

// Puts back, at the end of a read aside, what the read changes beside the
// case model: the services, the case file's record and the current folder.
class ReadAside {
public:
    ReadAside() : model_(take_case_model()), file_(CASE_FILE), services_(&case_model_services()) {
        std::error_code ec;
        folder_ = std::filesystem::current_path(ec);
        set_case_model_services(&services_->aside());
    }
    ReadAside(const ReadAside&) = delete;
    ReadAside& operator=(const ReadAside&) = delete;
    ~ReadAside() {
        set_case_model_services(services_);
        give_back_case_model(std::move(model_));
        CASE_FILE = std::move(file_);
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::current_path(folder_, ec);
    }

private:
    CaseModelCopy model_;
    CaseFile file_;
    CaseModelServices* services_;
    std::filesystem::path folder_;
};

}  // namespace

std::optional<std::vector<std::string>> lines_of_case_file(const std::string& path) {
    ReadAside aside;
    use_case_path(rtrim(path));
    if (!LOADCASE(false)) return std::nullopt;
    return case_file_lines(false);
}

std::optional<std::vector<std::string>> lines_a_load_replaces(const std::string& path) {
    std::optional<std::vector<std::string>> loaded = lines_of_case_file(path);
    if (!loaded) return std::nullopt;
    std::vector<std::string> replaced;
    for (const std::string& line : case_file_lines(false)) {
        const std::string text = rtrim(line);
        if (text.empty()) continue;
        // Each line of the loaded case answers one line of the case shown.
        const auto same = std::find(loaded->begin(), loaded->end(), line);
        if (same != loaded->end()) loaded->erase(same);
        else replaced.push_back(text);
    }
    return replaced;
}

}  // namespace velkaspor
