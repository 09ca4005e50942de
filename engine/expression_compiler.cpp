/*
 * Compiles the text after the ":" of a plot expression, or after the "=" of any other kind, into a
 * token program. CODES holds operator codes, indexes into the constant pool NUMBERS, and operand
 * codes laid out by CodeLayout. POSITIONS holds each token's column for error messages, and
 * FUNCTIONS and TOKENS hold a function's number and name. A Compiler scans left to right and tries
 * numbers, operators and braced names, then species, symbolic constants, refreshable parameters
 * and finally function names. It marks in deriv_used each ODE variable whose derivative appears.
 * ATOMIC compiles the records in order and stops at the first one that fails.
 */
#include "engine/expression_compiler.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "engine/expression_arithmetic.h"
#include "engine/expression_codes.h"
#include "engine/expression_text.h"

namespace velkaspor {

// Higher values bind tighter: a function binds tightest, then the unary signs, "^", "*" "/" and
// "+" "-". The end marker "." ranks lowest, and parentheses rank just above it.
int NPRIOR(char ch) {
    switch (ch) {
        case '.': return 0;
        case '+':
        case '-': return 2;
        case '*':
        case '/': return 3;
        case '^': return 4;
        case 'P':
        case 'M': return 5;
        case 'F': return 6;
        default: return 1;  // "(", ")" and anything else
    }
}

namespace {

constexpr std::string_view ILLEGAL = " EXPRESSION ILLEGAL:";

// Characters that may follow a name: the whole name is compared before any
// of its characters is taken as an operator (species such as OH[-]).
bool ends_name(char c) { return std::string_view(" +-*/^')").find(c) != std::string_view::npos; }

// Compiles one record.
class Compiler {
public:
    Compiler(int kind, int index, ExpressionRecord& rec, FArray<int>& deriv_used)
        : kind_(kind), index_(index), rec_(rec), deriv_used_(deriv_used), layout_(code_layout(rec)) {}

    bool run() {
        allocate();
        const int start = index_of(std::string_view(work_).substr(0, static_cast<size_t>(L())),
                                   kind_ == EXPR_PLOT ? ":" : "=") + 1;
        pos_ = start;
        // Each pass stores exactly one token and moves pos_ past at least one character, so at
        // most L tokens fit into the arrays sized in allocate.
        while (pos_ <= L()) {
            ++k_;
            rec_.POSITIONS(k_) = pos_;
            if (!token()) return false;
        }
        if (k_ == 0) return fail(start);  // nothing after the ":" or "="
        rec_.CODES(k_ + 1) = CODE_END;
        rec_.POSITIONS(k_ + 1) = L();
        // Two operands in a row are a fault the evaluator could not see.
        for (int t = 2; t <= k_ + 1; ++t)
            if (rec_.CODES(t) > 0 && rec_.CODES(t - 1) > 0) return fail(rec_.POSITIONS(t));
        return true;
    }

private:
    int L() const { return layout_.L; }
    int B() const { return layout_.B; }
    // Columns are 1-based, and any column outside the text reads as a blank, so a look past the
    // end ends a name or a number.
    char at(int p) const { return p >= 1 && p <= width_ ? work_[static_cast<size_t>(p - 1)] : ' '; }

    void allocate() {
        // A negative TEXT_LENGTH counts as 0: the loop in run then makes no pass, and the record
        // is reported as illegal.
        const int n = std::max(L(), 0);
        layout_.L = n;
        rec_.TOKENS.allocate(1, n);
        rec_.FUNCTIONS.allocate(1, n, 0);
        // CODES and POSITIONS get one slot more than the text's length, for the end code.
        rec_.CODES.allocate(1, n + 1, 0);
        rec_.POSITIONS.allocate(1, n + 1, 0);
        rec_.NUMBERS.allocate(1, n, 0.0);
        // The generated ionic-strength definitions may be longer than a
        // case line.
        width_ = std::max({CASE_PARAMETERS.IONIC_EXPR_LENGTH, LINE_LENGTH, n});
        work_ = pad(ETOS(rec_, width_), width_);
    }

    bool fail(int column) {
        expression_error(kind_, index_, rec_, ILLEGAL, column);
        return false;
    }

    // emit writes to slot k_, so a second emit for the same token replaces the first; a derivative
    // uses this to replace its species code.
    void emit(int code) { rec_.CODES(k_) = code; }
    void emit_constant(double value) {
        // Each constant takes at least one character of the text, so the pool index never passes
        // L.
        rec_.NUMBERS(++pool_) = value;
        emit(pool_);
    }

    bool token() {
        const char c = at(pos_);
        if ((c >= '0' && c <= '9') || c == '.') return number();
        if (std::string_view("+-*/^()").find(c) != std::string_view::npos) return operator_token(c);
        if (c == '{') return braced_name();
        return name();
    }

    // A number runs up to a blank, "*", "/", "^", "(", ")" or a sign that
    // does not follow an exponent letter; letters do not end it (2X fails).
    bool number() {
        int end = pos_;
        while (end <= width_) {
            const char ch = at(end);
            if (std::string_view(" */^()").find(ch) != std::string_view::npos) break;
            // A sign ends the number unless an exponent letter stands before it: in 1.5E-3 the "-"
            // belongs to the number, while in 2-3 it ends "2".
            if ((ch == '+' || ch == '-') && std::string_view("DEde").find(at(end - 1)) == std::string_view::npos)
                break;
            ++end;
        }
        const std::string_view text = std::string_view(work_).substr(static_cast<size_t>(pos_ - 1),
                                                                      static_cast<size_t>(end - pos_));
        if (text.find(',') != std::string_view::npos) return fail(end);
        const auto value = edit::read_real(text);
        if (!value) return fail(end);
        emit_constant(*value);
        pos_ = end;
        return true;
    }

    bool operator_token(char c) {
        // A sign is unary at the start or right after "(". In 2*(-3) the "-" becomes M (code -10),
        // while in 2*-3 it stays binary.
        const bool unary_place = k_ == 1 || rec_.CODES(k_ - 1) == CODE_OPEN;
        if (unary_place && c == '+') c = 'P';
        if (unary_place && c == '-') c = 'M';
        // Example: "^" stands at position 2 of OPERATOR_CHARACTERS, so it is emitted as -2.
        emit(-static_cast<int>(OPERATOR_CHARACTERS.find(c)));
        ++pos_;
        return true;
    }

    // Length of CANDIDATE when it stands at the current position followed by
    // a character that ends a name; 0 otherwise.
    int match(std::string_view candidate) const {
        const int n = len_trim(candidate);
        // An empty name would match without consuming a character.
        if (n == 0 || pos_ + n - 1 > width_) return 0;
        if (std::string_view(work_).substr(static_cast<size_t>(pos_ - 1), static_cast<size_t>(n)) !=
            candidate.substr(0, static_cast<size_t>(n)))
            return 0;
        // A name that is only the front of a longer one fails here: H against H2O fails because
        // "2" does not end a name.
        return ends_name(at(pos_ + n)) ? n : 0;
    }

    bool name() {
        const CaseArrays& A = CASE_ARRAYS;
        const CaseParameters& P = CASE_PARAMETERS;
        // The first match wins, in this order: species, then symbolic constants, then refreshable
        // parameters. A symbolic constant named like a species is never reached.
        for (int j = 0; j <= B(); ++j)
            if (A.SPECIES_NAMES.in_range(j))
                if (const int n = match(A.SPECIES_NAMES(j))) return species(j, n);
        for (int s = 1; s <= P.N_SYMBOLIC_CONSTANTS; ++s)
            if (A.SYMB_NAMES.in_range(s) && A.SYMB_VALUES.in_range(s))
                if (const int n = match(A.SYMB_NAMES(s))) {
                    // The constant's value is copied into the pool now, so later changes to
                    // SYMB_VALUES do not reach a compiled record.
                    emit_constant(A.SYMB_VALUES(s));
                    return after_plain_name(n);
                }
        for (int r = 1; r <= P.N_REFRESHABLES; ++r)
            if (A.REFR_NAMES.in_range(r))
                if (const int n = match(A.REFR_NAMES(r))) {
                    emit(layout_.refreshable(r));
                    return after_plain_name(n);
                }
        return function();
    }

    bool species(int j, int n) {
        emit(layout_.species(j));
        pos_ += n;
        if (at(pos_) != '\'') return true;
        // A derivative is refused in exchange expressions and for any name outside the ODE
        // variables 1..N_EQUATIONS, such as TIME (j = 0).
        if (kind_ == EXPR_EXCHANGE || j < 1 || j > CASE_PARAMETERS.N_EQUATIONS) return fail(pos_);
        emit(layout_.derivative(j));
        deriv_used_(j) = -1;
        ++pos_;
        return true;
    }

    // A name that has no derivative.
    bool after_plain_name(int n) {
        pos_ += n;
        if (at(pos_) == '\'') return fail(pos_);
        return true;
    }

    bool function() {
        // The function's name runs from here up to the next "(". pos_ is then left on the "("
        // itself, so the next token emits CODE_OPEN.
        const size_t open = work_.find('(', static_cast<size_t>(pos_ - 1));
        if (open == std::string::npos) return fail(pos_);
        const std::string_view text =
            std::string_view(work_).substr(static_cast<size_t>(pos_ - 1), open - static_cast<size_t>(pos_ - 1));
        const int number = function_number(text);
        if (number == 0) return fail(pos_);
        emit(CODE_FUNCTION);
        rec_.TOKENS(k_) = rtrim(text);
        rec_.FUNCTIONS(k_) = number;
        pos_ = static_cast<int>(open) + 1;
        return true;
    }

    bool braced_name() {
        // pos_, taken as a 0-based index, is the character after the "{", so the search skips the
        // brace.
        const size_t close = work_.find('}', static_cast<size_t>(pos_));
        // A missing "}" is reported one column past the whole text.
        if (close == std::string::npos) return fail(width_ + 1);
        const int column = static_cast<int>(close) + 1;
        const std::string written =
            rtrim(std::string_view(work_).substr(static_cast<size_t>(pos_), close - static_cast<size_t>(pos_)));
        std::string upper = written;
        CAPS(upper);
        if (!braced_code(written, upper)) return fail(column);
        pos_ = column + 1;
        return true;
    }

    bool braced_code(const std::string& written, const std::string& upper) {
        const CaseParameters& P = CASE_PARAMETERS;
        static constexpr std::string_view predefined[] = {"CONVERT", "TSTART", "TEND"};
        for (int i = 0; i < 3; ++i) {
            if (upper != predefined[i]) continue;
            // A conversion factor that follows a parameter has no fixed value.
            if (i == 0 && !RUN_STRINGS.CONVERT_RP_NAME.empty()) return false;
            // Example: TSTART takes PREDEFINED_VALUES[1], and TEND takes PREDEFINED_VALUES[2].
            emit_constant(P.PREDEFINED_VALUES[static_cast<size_t>(i)]);
            return true;
        }
        if (!upper.empty() && upper[0] == 'G') return yield_code(written, upper);
        if (CEQUAL(upper, "DOSERATE") && upper.size() == 9) {
            // Example: {DOSERATEG} has G at place 2 in "ABGN", so it emits the dose-rate code of
            // type 3.
            const size_t k = std::string_view("ABGN").find(upper[8]);
            if (k == std::string_view::npos) return false;
            emit(layout_.dose_rate(static_cast<int>(k) + 1));
            return true;
        }
        return false;
    }

    // {G(species)} is the primary yield of that species' line; {GA(species)}
    // and the like name an isotope yield item exactly as written.
    bool yield_code(const std::string& written, const std::string& upper) {
        const CaseArrays& A = CASE_ARRAYS;
        const CaseParameters& P = CASE_PARAMETERS;
        if (upper.back() != ')') return false;
        const size_t open = upper.find('(');
        // A prefix of two characters before "(" marks an isotope yield item, and its name is
        // compared exactly as written, with case kept.
        if (open == 2) {
            // Item numbers beyond four blocks of codes would read as dose rates.
            for (int m = 1; m <= P.N_ISOTOPE_YIELDS && m <= 4 * B(); ++m)
                if (A.GIS_NAMES.in_range(m) && A.GIS_NAMES(m) == written) {
                    emit(layout_.isotope_yield(m));
                    return true;
                }
            return false;
        }
        if (open != 1) return false;
        // Example: for "G(OH)" the size 5 gives substr(2, 2), which is "OH".
        const std::string species = written.substr(2, written.size() - 3);
        // Primary yields have one block of B codes, so line numbers beyond B are not looked for.
        for (int m = 1; m <= P.N_PRIMARY_YIELDS && m <= B(); ++m)
            if (A.GVAL_NAMES.in_range(m) && A.GVAL_NAMES(m) == species) {
                emit(layout_.primary_yield(m));
                return true;
            }
        return false;
    }

    int kind_;
    int index_;  // of the record in its family
    ExpressionRecord& rec_;
    FArray<int>& deriv_used_;
    CodeLayout layout_;
    std::string work_;  // the text, blank-padded to width_
    int width_ = LINE_LENGTH;
    int pos_ = 1;       // current character
    int k_ = 0;         // tokens so far
    int pool_ = 0;      // constants so far
};

}  // namespace

void ATOMIC(int kind, FArray<ExpressionRecord>& records, int n, FArray<int>& deriv_used) {
    // deriv_used is cleared once for all the records together, so it ends up marking the
    // derivatives used anywhere in the family.
    deriv_used.allocate(1, CASE_PARAMETERS.N_EQUATIONS, 0);
    for (int i = 1; i <= n && records.in_range(i); ++i) {
        Compiler compiler(kind, i, records(i), deriv_used);
        if (!compiler.run()) return;
    }
}

}  // namespace velkaspor
