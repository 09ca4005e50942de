// The term-list algebra: sum, scalar multiple and the division by the pole of
// an isotope's own decay (LAPLACE).
#include <algorithm>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/isotopes.h"
#include "casedata/term_list_math.h"

namespace velkaspor {
namespace {

int columns_of(const TermList& list) { return list.COEF.allocated() ? list.COEF.extent2() : 0; }

// Copies term n of FROM into term m of TO (key, degree, every column FROM has).
void copy_term(const TermList& from, int n, TermList& to, int m) {
    to.KEY(m) = from.KEY(n);
    to.DEGREE(m) = from.DEGREE(n);
    for (int p = 1; p <= columns_of(from); ++p) to.COEF(m, p) = from.COEF(n, p);
}

void add_term(const TermList& from, int n, TermList& to, int m) {
    to.DEGREE(m) = std::max(to.DEGREE(m), from.DEGREE(n));
    for (int p = 1; p <= columns_of(from); ++p) to.COEF(m, p) += from.COEF(n, p);
}

// Key of term n, or the end mark N_DISTINCT_LAMBDAS + 1 past the last term.
int key_at(const TermList& list, int n) {
    return n <= list.N ? list.KEY(n) : CASE_PARAMETERS.N_DISTINCT_LAMBDAS + 1;
}

// Number of terms of the merge of A and B.
int merged_terms(const TermList& a, const TermList& b) {
    const int end = CASE_PARAMETERS.N_DISTINCT_LAMBDAS;
    int count = 0;
    for (int ia = 1, ib = 1; std::min(key_at(a, ia), key_at(b, ib)) <= end; ++count) {
        const int ka = key_at(a, ia), kb = key_at(b, ib);
        if (ka <= kb) ++ia;
        if (kb <= ka) ++ib;
    }
    return count;
}

// Position of the term with key K, 0 when LIST has none.
int term_with_key(const TermList& list, int k) {
    for (int n = 1; n <= list.N; ++n)
        if (list.KEY(n) == k) return n;
    return 0;
}

}  // namespace

TermList MMM_mp_SM_LD(double s, const TermList& l) {
    TermList out = make_term_list(l.N, columns_of(l));
    for (int n = 1; n <= l.N; ++n) {
        out.KEY(n) = l.KEY(n);
        out.DEGREE(n) = l.DEGREE(n);
        for (int p = 1; p <= columns_of(l); ++p) out.COEF(n, p) = s * l.COEF(n, p);
    }
    return out;
}

TermList MMM_mp_ADD_LD(const TermList& a, const TermList& b) {
    const int end = CASE_PARAMETERS.N_DISTINCT_LAMBDAS;
    TermList out = make_term_list(merged_terms(a, b), std::max(columns_of(a), columns_of(b)));
    int m = 0;
    for (int ia = 1, ib = 1; std::min(key_at(a, ia), key_at(b, ib)) <= end;) {
        const int ka = key_at(a, ia), kb = key_at(b, ib);
        ++m;
        if (ka <= kb) {
            copy_term(a, ia++, out, m);
            if (ka == kb) add_term(b, ib++, out, m);
        } else {
            copy_term(b, ib++, out, m);
        }
    }
    return out;
}

void LAPLACE(double a0, int iso, TermList& list) {
    const CaseArrays& A = CASE_ARRAYS;
    const int k0 = A.ISO_LAMBDA_INDEX(iso);
    const long double lambda0 = A.ISO_DISTINCT_LAMBDA(k0);
    const int pos = term_with_key(list, k0);
    const int columns = std::max({columns_of(list), term_list_columns(), pos ? list.DEGREE(pos) + 1 : 1});
    TermList out = make_term_list(list.N + (pos ? 0 : 1), columns);

    long double acc = a0;
    std::vector<long double> w;
    int m = 0;       // term of OUT being filled
    int own = 0;     // term of OUT with key k0
    for (int n = 1; n <= list.N; ++n) {
        if (own == 0 && pos == 0 && list.KEY(n) > k0) {
            own = ++m;
            out.KEY(own) = k0;
            out.DEGREE(own) = 1;
        }
        ++m;
        out.KEY(m) = list.KEY(n);
        out.DEGREE(m) = list.DEGREE(n);
        if (n == pos) {
            // (s + lambda0)^-p / (s + lambda0) = (s + lambda0)^-(p+1)
            own = m;
            out.DEGREE(m) = list.DEGREE(n) + 1;
            for (int p = 1; p <= list.DEGREE(n); ++p) out.COEF(m, p + 1) = list.COEF(n, p);
            continue;
        }
        const long double d = static_cast<long double>(A.ISO_DISTINCT_LAMBDA(list.KEY(n))) - lambda0;
        acc += split_pole(list, n, d, w);
        for (int q = 1; q <= list.DEGREE(n); ++q) out.COEF(m, q) = static_cast<double>(w[static_cast<size_t>(q)]);
    }
    if (own == 0) {
        own = ++m;
        out.KEY(own) = k0;
        out.DEGREE(own) = 1;
    }
    out.COEF(own, 1) = static_cast<double>(acc);
    list = std::move(out);
}

}  // namespace velkaspor
