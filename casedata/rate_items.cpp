// The rate items of a reaction line. Each item stands at most once, items
// are separated by ",", and the error column is the number of characters
// consumed when the fault is found.
#include <algorithm>
#include <string>
#include <utility>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/rate_items.h"
#include "casedata/tables.h"
#include "casedata/text_helpers.h"
#include "casedata/value_rules.h"

namespace velkaspor {
namespace {

const char* const BAD_RATE_PART = "INPUT AFTER SEMICOLON INCORRECT IN:";

enum Item { ITEM_A, ITEM_B, ITEM_EA, ITEM_Q, ITEM_COUNT };
constexpr RateItem RATE_ITEMS[ITEM_COUNT] = {RateItem::A, RateItem::B, RateItem::EA, RateItem::Q};
constexpr std::string_view KEYS[ITEM_COUNT] = {"A=", "B=", "EA=", "Q="};

// How the rate constant is given.
enum class RateSource { None, Number, Table, Parameter };

class RatePart {
public:
    RatePart(const std::string& line, int i, int number, std::string rest, int consumed)
        : line_(line), i_(i), number_(number), rest_(std::move(rest)), consumed_(consumed) {}

    bool read() {
        // The ";" that ended the products.
        ++consumed_;
        for (;;) {
            if (!item()) return false;
            if (rest_.empty()) break;
            if (rest_[0] != ',') return fail(BAD_RATE_PART, consumed_);
            DROP(1, rest_, consumed_);
        }
        return combination_allowed();
    }

private:
    bool fail(const char* text, int column) {
        set_error(text, line_, column);
        return false;
    }

    // One item at the start of rest_, up to (not including) what follows it.
    bool item() {
        int kind = 0;
        while (kind < ITEM_COUNT && !CEQUAL(rest_, KEYS[kind])) ++kind;
        if (kind == ITEM_COUNT || seen_[kind]) return fail(BAD_RATE_PART, consumed_);
        seen_[kind] = true;
        DROP(static_cast<int>(KEYS[kind].size()), rest_, consumed_);
        if (kind == ITEM_A && CEQUAL(rest_, "TABLE")) return table();
        if (kind == ITEM_A && !rest_.empty() && rest_[0] == '<') return parameter();
        return value(static_cast<Item>(kind));
    }

    bool table() {
        if (rest_.size() > 5 && rest_[5] != ',') return fail(BAD_RATE_PART, consumed_);
        RATETAB(number_, i_);
        if (error_pending()) return false;
        source_ = RateSource::Table;
        DROP(5, rest_, consumed_);
        return true;
    }

    // "<name": the whole rest of the line is the parameter's name.
    bool parameter() {
        const std::string name = rest_.substr(1);
        const CaseParameters& P = CASE_PARAMETERS;
        const FArray<std::string>& names = CASE_ARRAYS.REFR_NAMES;
        const int n = names.allocated() ? std::min(P.N_REFRESHABLES, names.ubound()) : 0;
        int k = 1;
        while (k <= n && names(k) != name) ++k;
        if (name.empty() || k > n) return fail(BAD_RATE_PART, consumed_);
        CASE_ARRAYS.REACTION_RECORDS(i_).RATE_KIND = -k;
        source_ = RateSource::Parameter;
        DROP(static_cast<int>(rest_.size()), rest_, consumed_);
        return true;
    }

    bool value(Item kind) {
        const std::string text(rate_number_text(rest_));
        double v = 0.0;
        switch (rate_number_fault(RATE_ITEMS[kind], text, v)) {
            case ValueFault::NONE: break;
            case ValueFault::NEGATIVE: return fail("NEGATIVE RATE CONSTANT A= IN:", consumed_);
            default: return fail("INVALID NUMBER:", consumed_);
        }
        CaseParameters& P = CASE_PARAMETERS;
        CaseArrays& A = CASE_ARRAYS;
        switch (kind) {
            case ITEM_A:
                A.REACTION_RECORDS(i_).A = v;
                source_ = RateSource::Number;
                break;
            case ITEM_B:
                A.REACTION_B(i_) = v;
                P.TEMP_DEPENDENT_RATES = true;
                break;
            case ITEM_EA:
                // Any value is taken: a negative EA is an apparent
                // activation energy, and the rate law applies it as given.
                A.REACTION_EA(i_) = v;
                P.TEMP_DEPENDENT_RATES = true;
                break;
            case ITEM_Q:
                A.REACTION_Q(i_) = v;
                if (v != 0) P.REACTION_HEAT = true;
                break;
            default:
                break;
        }
        DROP(static_cast<int>(text.size()), rest_, consumed_);
        return true;
    }

    // A rate table gives the rate constant at every temperature itself, so
    // B= and EA= beside it are refused. Beside a refreshable parameter they
    // act as beside a number: the parameter's value takes the place of A.
    bool combination_allowed() {
        const bool temperature_items = seen_[ITEM_B] || seen_[ITEM_EA];
        if (source_ == RateSource::Table && temperature_items) return fail(BAD_RATE_PART, 0);
        if (source_ == RateSource::None) return fail("MISSING RATE CONSTANT A= IN:", 0);
        return true;
    }

    const std::string& line_;
    const int i_;
    const int number_;
    std::string rest_;
    int consumed_;
    bool seen_[ITEM_COUNT] = {false, false, false, false};
    RateSource source_ = RateSource::None;
};

}  // namespace

bool read_rate_part(const std::string& line, int i, int number, std::string rest, int consumed) {
    return RatePart(line, i, number, std::move(rest), consumed).read();
}

}  // namespace velkaspor
