/*
 * Defines the single loaded data file that the graphs share.
 */
#include "plotdata/loaded_data_file.h"

namespace velkaspor {

LoadedDataFile LOADED_DATA_FILE;

}  // namespace velkaspor
