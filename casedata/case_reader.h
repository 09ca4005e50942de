// The engine's reader of a case file: the structure of the thirteen blocks,
// the block readers in their fixed order, and the links between blocks.
// The case file must be open on the input channel; errors follow the error
// convention (RUN_ERROR_TEXT, RUN_ERROR_LINE, RUN_ERROR_COLUMN).
#pragma once

namespace velkaspor {

// Reads the whole case from the input channel into the case data.
void DUDIRID();

// Counts the items that size the arrays (an upper bound: each reader writes
// back the number it stored) and rewinds the input.
void PRESCANC();

// Resizes ISOTOPE_NAMES to 1:N, keeping the names that fit.
void R_INA(int n);

// Block readers; each runs whether or not its block is present.
void DATAIDEN();
void DATASYMB();
void DATATABU();
void DATAREFR();
void DATACONC();
void DATAINTE();
void DATAOUTP();
void DATAIRRA();
void DATAEXCH();
void DATAISOT();
void DATAMISC();
void DATAGRAP();

// Resolve the primary-yield, start-concentration and heat-capacity lines
// into per-species values once all species are known.
void STOREGVA();
void STORECON();
void STOREHCV();

}  // namespace velkaspor
