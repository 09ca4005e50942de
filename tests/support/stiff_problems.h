// Two classic stiff test problems with their Jacobians, shared by the solver
// tests and the solver benchmark. Jacobians are written column-major with
// leading dimension ld: element (i, j), 1-based, at pd[(i-1) + (j-1)*ld].
#pragma once

namespace velkaspor::stiff {

// ROBER: Robertson's chemical kinetics, rates 0.04, 3e7, 1e4; y0 = (1, 0, 0).
inline void rober(int, double, const double* y, double* yd) {
    yd[0] = -0.04 * y[0] + 1.0e4 * y[1] * y[2];
    yd[2] = 3.0e7 * y[1] * y[1];
    yd[1] = -yd[0] - yd[2];
}
inline void rober_jac(int, double, const double* y, double* pd, int ld) {
    auto J = [&](int i, int j) -> double& { return pd[(i - 1) + (j - 1) * ld]; };
    J(1, 1) = -0.04;
    J(1, 2) = 1.0e4 * y[2];
    J(1, 3) = 1.0e4 * y[1];
    J(3, 2) = 6.0e7 * y[1];
    J(2, 1) = 0.04;
    J(2, 2) = -J(1, 2) - J(3, 2);
    J(2, 3) = -J(1, 3);
}

// HIRES: growth and differentiation of plant tissue, 8 equations.
inline void hires(int, double, const double* y, double* dy) {
    dy[0] = -1.71 * y[0] + 0.43 * y[1] + 8.32 * y[2] + 0.0007;
    dy[1] = 1.71 * y[0] - 8.75 * y[1];
    dy[2] = -10.03 * y[2] + 0.43 * y[3] + 0.035 * y[4];
    dy[3] = 8.32 * y[1] + 1.71 * y[2] - 1.12 * y[3];
    dy[4] = -1.745 * y[4] + 0.43 * y[5] + 0.43 * y[6];
    dy[5] = -280.0 * y[5] * y[7] + 0.69 * y[3] + 1.71 * y[4] - 0.43 * y[5] + 0.69 * y[6];
    dy[6] = 280.0 * y[5] * y[7] - 1.81 * y[6];
    dy[7] = -dy[6];
}
inline void hires_jac(int, double, const double* y, double* pd, int ld) {
    auto J = [&](int i, int j) -> double& { return pd[(i - 1) + (j - 1) * ld]; };
    J(1, 1) = -1.71, J(1, 2) = 0.43, J(1, 3) = 8.32;
    J(2, 1) = 1.71, J(2, 2) = -8.75;
    J(3, 3) = -10.03, J(3, 4) = 0.43, J(3, 5) = 0.035;
    J(4, 2) = 8.32, J(4, 3) = 1.71, J(4, 4) = -1.12;
    J(5, 5) = -1.745, J(5, 6) = 0.43, J(5, 7) = 0.43;
    J(6, 4) = 0.69, J(6, 5) = 1.71, J(6, 6) = -0.43 - 280.0 * y[7], J(6, 7) = 0.69;
    J(6, 8) = -280.0 * y[5];
    J(7, 6) = 280.0 * y[7], J(7, 7) = -1.81, J(7, 8) = 280.0 * y[5];
    J(8, 6) = -J(7, 6), J(8, 7) = 1.81, J(8, 8) = -J(7, 8);
}

}  // namespace velkaspor::stiff
