// Solver sources are added here.
