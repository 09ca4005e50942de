#include "casemodel/setting_keywords.h"

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/setting_limits.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_model_services.h"
#include "casemodel/data_groups.h"
#include "casemodel/reader_work.h"

namespace velkaspor {

SettingKeywords SETTING_KEYWORDS;

namespace {
// A keyword name is compared over this many characters.
constexpr int NAME_WIDTH = 19;

// The entry added last is one no run reads where it stands.
void read_by_desktop_only() {
    SettingKeywords& T = SETTING_KEYWORDS;
    if (T.COUNT > 0) T.ENTRY[static_cast<size_t>(T.COUNT)].RUN_READS = false;
}
}  // namespace

void ASSIGN_TO(const std::string& name, int block, SettingTarget target, int type, int mode, int largest) {
    SettingKeywords& T = SETTING_KEYWORDS;
    if (T.COUNT == MAX_SETTING_KEYWORDS) {
        case_model_services().WARN("Too many entries in parser - no room for: " + rtrim(name));
        return;
    }
    SettingKeyword& e = T.ENTRY[static_cast<size_t>(++T.COUNT)];
    e.NAME = cut(name, NAME_WIDTH + 1);
    e.BLOCK = block;
    e.TARGET = target;
    e.TYPE = type;
    e.MODE = mode;
    e.LARGEST = largest;
    e.RUN_READS = true;
    e.ASSIGNED = false;
    e.LINE.clear();
}

void BUILDPARSER() {
    SETTING_KEYWORDS.COUNT = 0;
    CaseParameters& P = CASE_PARAMETERS;
    ReaderWork& W = READER_WORK;
    // The bounds are those of the pages' fields: an accuracy and a number of
    // plot points above 0, the step, time, dose, count and temperature fields
    // refuse a "-", and the Jacobian type is one of the three entries offered.
    // A number of digits or a line width of 0 or less the engine refuses too;
    // one the run takes as its limit (DIG=20 runs with 12 digits) is held as
    // that limit after the read. A report line wider than a case line is one
    // the page cannot hold.
    ASSIGN_TO("EPS", GROUP_INTEGRATION, &P.EPS, VALUE_REAL, MODE_POSITIVE);
    ASSIGN_TO("FSTSTP", GROUP_INTEGRATION, &P.FSTSTP, VALUE_REAL, MODE_NOT_NEGATIVE);
    ASSIGN_TO("HMAX", GROUP_INTEGRATION, &P.HMAX, VALUE_REAL, MODE_NOT_NEGATIVE);
    ASSIGN_TO("TSTART", GROUP_INTEGRATION, &P.TSTART, VALUE_REAL, MODE_NOT_NEGATIVE);
    ASSIGN_TO("TEND", GROUP_INTEGRATION, &P.TEND, VALUE_REAL, MODE_NOT_NEGATIVE);
    ASSIGN_TO("JT", GROUP_INTEGRATION, &P.JT, VALUE_INTEGER, MODE_POSITIVE, 3);
    ASSIGN_TO("DIG", GROUP_OUTPUT, &P.DIG, VALUE_INTEGER, MODE_POSITIVE);
    ASSIGN_TO("LINELE", GROUP_OUTPUT, &P.LINELE, VALUE_INTEGER, MODE_POSITIVE, MAX_LINE_LENGTH);
    ASSIGN_TO("RADPRS", GROUP_OUTPUT, &P.RADPRS, VALUE_INTEGER, MODE_NOT_NEGATIVE);
    ASSIGN_TO("PRINTS", GROUP_OUTPUT, &P.PRINTS, VALUE_INTEGER, MODE_NOT_NEGATIVE);
    ASSIGN_TO("DIFFEQ", GROUP_OUTPUT, &P.DIFFEQ, VALUE_FLAG);
    ASSIGN_TO("MATHINFO", GROUP_OUTPUT, &P.MATHINFO, VALUE_FLAG);
    ASSIGN_TO("SAVE", GROUP_OUTPUT, &P.SAVE, VALUE_FLAG);
    ASSIGN_TO("RADTIME", GROUP_IRRADIATION, &P.RADTIME, VALUE_REAL, MODE_NOT_NEGATIVE);
    ASSIGN_TO("TTRAIN", GROUP_IRRADIATION, &P.TTRAIN, VALUE_REAL, MODE_NOT_NEGATIVE);
    // No run reads TENDRAD either; the pulses settle what it gives, and name it.
    ASSIGN_TO("TENDRAD", GROUP_IRRADIATION, &W.TENDRAD, VALUE_REAL);
    ASSIGN_TO("TOTALDOSE", GROUP_IRRADIATION, &P.TOTALDOSE, VALUE_REAL, MODE_NOT_NEGATIVE);
    ASSIGN_TO("EPS", GROUP_IRRADIATION, &P.EPS, VALUE_REAL, MODE_POSITIVE);
    read_by_desktop_only();
    ASSIGN_TO("NRR", GROUP_IRRADIATION, &P.NRR, VALUE_INTEGER, MODE_NOT_NEGATIVE);
    ASSIGN_TO("TEMP", GROUP_MISCELLANEOUS, &P.TEMP, VALUE_REAL, MODE_NOT_NEGATIVE);
    ASSIGN_TO("R", GROUP_MISCELLANEOUS, &P.R, VALUE_REAL, MODE_NOT_NEGATIVE);
    ASSIGN_TO("DOSEUNIT", GROUP_MISCELLANEOUS, &W.DOSEUNIT_TEXT, VALUE_LETTER);
    ASSIGN_TO("CONVERT", GROUP_MISCELLANEOUS, &W.CONVERT_TEXT, VALUE_TEXT);
    ASSIGN_TO("UNBAL", GROUP_MISCELLANEOUS, &P.UNBAL, VALUE_FLAG);
    ASSIGN_TO("IONIC", GROUP_MISCELLANEOUS, &P.IONIC, VALUE_FLAG);
    ASSIGN_TO("NEGTEST", GROUP_MISCELLANEOUS, &P.NEGTEST, VALUE_FLAG);
    ASSIGN_TO("TABLETIMETEMP", GROUP_MISCELLANEOUS, &P.TABLETIMETEMP, VALUE_FLAG);
    ASSIGN_TO("PLONPA", GROUP_GRAPHICS, &W.PLONPA, VALUE_INTEGER);
    read_by_desktop_only();
    ASSIGN_TO("OUTTYPE", GROUP_GRAPHICS, &W.OUTTYPE, VALUE_INTEGER);
    read_by_desktop_only();
    ASSIGN_TO("MAXPLOTSTEPS", GROUP_GRAPHICS, &P.MAXPLOTSTEPS, VALUE_INTEGER, MODE_POSITIVE);
    ASSIGN_TO("DECAYPRINT", GROUP_ISOTOPES, &P.DECAYPRINT, VALUE_FLAG);
}

int find_setting_keyword(std::string_view key, int block) {
    std::string name = cut(key, NAME_WIDTH);
    CAPS(name);
    const SettingKeywords& T = SETTING_KEYWORDS;
    int first = 0;
    for (int k = 1; k <= T.COUNT; ++k) {
        const SettingKeyword& e = T.ENTRY[static_cast<size_t>(k)];
        if (e.NAME != name) continue;
        if (e.BLOCK == block) return k;
        if (first == 0) first = k;
    }
    return first;
}

int flag_begun_by(std::string_view key, int block) {
    const SettingKeywords& T = SETTING_KEYWORDS;
    for (int k = 1; k <= T.COUNT; ++k) {
        const SettingKeyword& e = T.ENTRY[static_cast<size_t>(k)];
        if (e.TYPE == VALUE_FLAG && e.BLOCK == block && key.rfind(e.NAME, 0) == 0) return k;
    }
    return 0;
}

SettingKeyword* assigned_alike(SettingKeyword& e) {
    if (e.ASSIGNED) return &e;
    SettingKeywords& T = SETTING_KEYWORDS;
    for (int k = 1; k <= T.COUNT; ++k) {
        SettingKeyword& other = T.ENTRY[static_cast<size_t>(k)];
        if (other.ASSIGNED && other.TARGET == e.TARGET) return &other;
    }
    return nullptr;
}

}  // namespace velkaspor
