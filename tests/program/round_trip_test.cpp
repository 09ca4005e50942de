// Every example and every round-trip fixture through the program's own save
// path: started on the case, every page shown and left (as a user looking
// through the case does), File > Save case as, File > Load case of the saved
// file. The case comes back equal to the last digit, and a second save
// writes the same bytes.
#include <algorithm>
#include <filesystem>

#include "../casemodel/case_snapshot.h"
#include "casedata/case_parameters.h"
#include "program_fixture.h"
#include "shell/case_file_menu.h"

namespace velkaspor::testing {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> cases_in(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".vkc" || ext == ".dat")) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<fs::path> all_cases() {
    std::vector<fs::path> cases = cases_in(VELKASPOR_EXAMPLES);
    for (const fs::path& p : cases_in(fs::path(VELKASPOR_TEST_DATA) / "casemodel" / "round_trip")) cases.push_back(p);
    return cases;
}

class ProgramRoundTrip : public ProgramFixture, public ::testing::WithParamInterface<fs::path> {
protected:
    void save_as(const std::string& name) {
        responder.answer_file((folder / name).string());
        // Saving without what the reader left out is asked about first.
        if (!what_a_save_drops().empty()) responder.answer_box(ANSWER_YES);
        click(main_window(), 30005);
        settle();
    }
};

TEST_P(ProgramRoundTrip, SaveAndLoadGiveTheSameCase) {
    const fs::path source = GetParam();
    // The case's folder, data files included.
    for (const auto& entry : fs::directory_iterator(source.parent_path()))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
    ASSERT_TRUE(start({(folder / source.filename()).string()}));
    // What the first load said (a repaired command, a converted unit, the
    // balance); loading the saved case may say no more than that.
    std::vector<std::string> said_at_load;
    for (const BoxRequest& box : responder.boxes) said_at_load.push_back(box.text);
    // Saving a case that ignores the mass balance says when it balances all the same.
    if (CASE_PARAMETERS.UNBAL) said_at_load.push_back("Reaction system is balanced - analysis continues");
    responder.boxes.clear();

    const std::string loaded = case_snapshot();
    show_every_page();
    // Leaving a page may correct a setting, with a word to the user.
    if (responder.boxes.empty()) {
        EXPECT_EQ(case_snapshot(), loaded) << "looking through the pages changed the case";
    }
    const std::string shown = case_snapshot();
    responder.boxes.clear();

    auto expect_only_said_at_load = [&](const char* when) {
        for (const BoxRequest& box : responder.boxes) {
            if (std::find(said_at_load.begin(), said_at_load.end(), box.text) == said_at_load.end())
                ADD_FAILURE() << when << " said: " << box.text;
        }
        responder.boxes.clear();
    };
    // The question before a save that drops what the reader left out.
    if (const std::string drops = what_a_save_drops(); !drops.empty())
        said_at_load.push_back("Do you want to save the case file " + (folder / "first.vkc").string() + "?" + drops);
    save_as("first.vkc");
    ASSERT_TRUE(fs::exists(folder / "first.vkc"));
    expect_only_said_at_load("saving");
    responder.answer_file((folder / "first.vkc").string());
    click(main_window(), 30002);
    settle();
    EXPECT_EQ(case_snapshot(), shown);
    expect_only_said_at_load("loading the saved case");
    save_as("second.vkc");
    EXPECT_EQ(read_file(folder / "second.vkc"), read_file(folder / "first.vkc"));
}

INSTANTIATE_TEST_SUITE_P(EveryCase, ProgramRoundTrip, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace velkaspor::testing
