/*
 * Evaluates a MassActionSystem and moves it through a text file. rhs and jacobian build the
 * derivative and its partial derivatives from the term list. write_system and read_system use
 * whitespace-separated keywords and values, and put writes each double with "%a" so that strtod
 * reads back the same value. read_system expects the sections in exactly the order write_system
 * writes them (n, jacobian, rtol, atol, tstart, y0, source, terms, stretches, outputs). It returns
 * false at the first keyword or number that does not fit.
 */
#include "mass_action.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace velkaspor::bench {

// ydot starts from the source when irradiated and from zero otherwise. Terms are then added in
// list order, so the rounding follows that order. Example: a term with receiver 2, factor -3, a 0,
// b 1, y[0]=2 and y[1]=5 adds -30 to ydot[2].
void MassActionSystem::rhs(bool irradiated, const double* y, double* ydot) const {
    for (int i = 0; i < n; ++i) ydot[i] = irradiated ? source[i] : 0.0;
    for (const Term& t : terms) ydot[t.receiver] += t.factor * y[t.a] * (t.b >= 0 ? y[t.b] : 1.0);
}

// Adds to pd and never clears it, so the caller must zero pd first. When a equals b, both
// additions land in the same entry, giving 2*factor*y[a], the derivative of factor*y[a]^2.
void MassActionSystem::jacobian(const double* y, double* pd, int ld) const {
    for (const Term& t : terms) {
        pd[t.receiver + static_cast<size_t>(t.a) * ld] += t.factor * (t.b >= 0 ? y[t.b] : 1.0);
        if (t.b >= 0) pd[t.receiver + static_cast<size_t>(t.b) * ld] += t.factor * y[t.a];
    }
}

namespace {

// The leading blank separates this value from the keyword or value before it on the line.
void put(std::ostream& out, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %a", v);
    out << buf;
}

// The whole word must be consumed by strtod, so a word such as "1.5x" fails.
bool get(std::istream& in, double& v) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    v = std::strtod(word.c_str(), &end);
    return *end == '\0';
}

// The vector is resized before reading, so after a failure it holds count entries, some of them
// unread.
bool get_all(std::istream& in, std::vector<double>& v, size_t count) {
    v.resize(count);
    for (double& x : v)
        if (!get(in, x)) return false;
    return true;
}

// The keyword must match the next word exactly, including case.
bool expect(std::istream& in, const char* keyword) {
    std::string word;
    return in >> word && word == keyword;
}

}  // namespace

// The result is the stream's state after the last write, so a path that cannot be opened gives
// false. y0 and source are written at their own sizes but read back as n values each, so each must
// hold n entries.
bool write_system(const MassActionSystem& s, const std::string& path) {
    std::ofstream out(path);
    out << "n " << s.n << " jacobian " << (s.analytic_jacobian ? 1 : 0) << "\nrtol";
    put(out, s.rtol);
    out << "\natol";
    put(out, s.atol);
    out << "\ntstart";
    put(out, s.tstart);
    out << "\ny0";
    for (double v : s.y0) put(out, v);
    out << "\nsource";
    for (double v : s.source) put(out, v);
    out << "\nterms " << s.terms.size() << "\n";
    for (const MassActionSystem::Term& t : s.terms) {
        out << t.receiver;
        put(out, t.factor);
        out << " " << t.a << " " << t.b << "\n";
    }
    out << "stretches " << s.stretches.size() << "\n";
    for (const MassActionSystem::Stretch& st : s.stretches) {
        put(out, st.end);
        out << " " << (st.irradiated ? 1 : 0) << "\n";
    }
    out << "outputs " << s.outputs.size();
    for (double v : s.outputs) put(out, v);
    out << "\n";
    return static_cast<bool>(out);
}

// Fills s in place, and on false s is left partly read.
bool read_system(const std::string& path, MassActionSystem& s) {
    std::ifstream in(path);
    int jac = 0;
    size_t count = 0;
    if (!expect(in, "n") || !(in >> s.n) || !expect(in, "jacobian") || !(in >> jac)) return false;
    s.analytic_jacobian = jac != 0;
    if (!expect(in, "rtol") || !get(in, s.rtol) || !expect(in, "atol") || !get(in, s.atol)) return false;
    if (!expect(in, "tstart") || !get(in, s.tstart)) return false;
    if (!expect(in, "y0") || !get_all(in, s.y0, s.n)) return false;
    if (!expect(in, "source") || !get_all(in, s.source, s.n)) return false;
    if (!expect(in, "terms") || !(in >> count)) return false;
    s.terms.resize(count);
    for (MassActionSystem::Term& t : s.terms)
        if (!(in >> t.receiver) || !get(in, t.factor) || !(in >> t.a >> t.b)) return false;
    if (!expect(in, "stretches") || !(in >> count)) return false;
    s.stretches.resize(count);
    for (MassActionSystem::Stretch& st : s.stretches) {
        int on = 0;
        // A stretch is its end time followed by 0 or 1; any nonzero value counts as irradiated.
        if (!get(in, st.end) || !(in >> on)) return false;
        st.irradiated = on != 0;
    }
    if (!expect(in, "outputs") || !(in >> count)) return false;
    // The output count and the times follow the keyword on the same line.
    return get_all(in, s.outputs, count);
}

}  // namespace velkaspor::bench
