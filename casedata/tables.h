// Rate tables, the temperature programme and cubic splines.
//
// A spline through X(1) < ... < X(N) with ordinates Y is, on [X(i), X(i+1)],
//   S(u) = Y(i) + B(i) d + C(i) d^2 + D(i) d^3,  d = u - X(i);
// B(N), C(N), D(N) continue the last interval's cubic beyond X(N).
// Arrays are indexed from 1.
#pragma once

#include "casedata/farray.h"

namespace velkaspor {

// The interval SEVAL used last (shared by every table of one thread; starts at
// 1). Only a search hint, kept per thread so that the interface drawing a table
// and a run on the worker never race on it.
extern thread_local int SEVAL_LAST_INTERVAL;

// Reads the rate table "TABLE TEMP RE<id>" into reaction record `ireac` and
// fits its spline; faults by the error convention.
void RATETAB(int id, int ireac);

// Builds the temperature programme when TABLETIMETEMP is set, else gives TEMP
// its default; faults by the error convention.
void TABTTEMP();

// TEMP of the temperature programme at time T into TEMP. Where the
// programme is not above 0 K (a point given so, or its spline swinging
// below 0 between points), false after an error naming the programme and T.
bool programme_temperature(double t, double& temp);

// Spline coefficients B, C, D (1..n) through the points (X, Y) with end
// condition `iend`.
void CSPLIN(int n, const FArray<double>& x, const FArray<double>& y, int iend, FArray<double>& b,
            FArray<double>& c, FArray<double>& d);

// S(u) of the spline; updates SEVAL_LAST_INTERVAL.
double SEVAL(int n, double u, const FArray<double>& x, const FArray<double>& y, const FArray<double>& b,
             const FArray<double>& c, const FArray<double>& d);

// INDEX (1..n) := a permutation with KEY(INDEX(1)) <= KEY(INDEX(2)) <= ...
void INSORT(int n, const FArray<int>& key, FArray<int>& index);

}  // namespace velkaspor
