// The steps of the second reading pass, in the order REZO_DUZOV_UDOR2 runs
// them. Each runs whatever the earlier ones found; faults are logged and
// counted, corrections of the case mark it modified.
#pragma once

namespace velkaspor {

// The reaction system: translation of the enabled reactions, charge and
// balance checks (reaction_system.cpp).
void check_reaction_system();
// Species of the exchange equations (reaction_system.cpp).
void add_exchange_species();
// Refreshable parameters must not be named like species (reaction_system.cpp).
void check_refreshable_names();

// The slot lists of reactions, plot expressions and data files (slot_list_builder.cpp).
void build_reaction_list();
void build_plot_expression_list();
void build_data_file_lists();

// Plot commands made or normalised, comparison commands checked (plot_commands.cpp).
void prepare_plot_commands();
void check_comparison_commands();

// Isotopes (isotope_data.cpp).
void read_isotope_yields();
void read_isotope_names();
void read_dose_rate_flags();

// Settings (output_settings.cpp).
void settle_pulses();
// Printouts the engine takes: a time span to spread over, no more during the
// pulses than in all (output_settings.cpp).
void settle_prints();
void set_result_number_format();
void split_output_lists();
void settle_units();

}  // namespace velkaspor
