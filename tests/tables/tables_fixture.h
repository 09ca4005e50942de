// Test fixture for the tables: a case loaded from text, a recorder of the
// warnings and queries the table routines show, with scripted answers, and
// a look at the store as header and entry texts.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "case_model_fixture.h"
#include "casedata/case_parameters.h"
#include "casemodel/ui_case_arrays.h"
#include "tables/table_services.h"
#include "tables/table_store.h"

namespace velkaspor::testing {

class TablesTest : public CaseModelTest {
protected:
    std::vector<std::string> warnings;
    std::vector<std::string> questions;
    std::deque<bool> answers;  // answers to ASK_YN in turn; Yes when none is left
    TableServices table_services;

    TablesTest() {
        table_services.WARN = [this](const std::string& t) { warnings.push_back(t); };
        table_services.ASK_YN = [this](const std::string& t) {
            questions.push_back(t);
            if (answers.empty()) return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
    }

    // Loads a case whose tabular block holds BLOCK (may be empty).
    void load_tables(const std::string& block) {
        ASSERT_TRUE(load("$Miscellaneous\nR=8.3144721984863281E+00\n$Tabular data\n" + block + "$End data\n"));
    }

    // The tables of the store, each its header then its entries.
    static std::vector<std::vector<std::string>> tables() {
        std::vector<std::vector<std::string>> all;
        for (int i = 1; i <= table_count(); ++i) {
            std::vector<std::string> t{table_header(i)};
            for (const std::string& e : table_entries(i)) t.push_back(e);
            all.push_back(t);
        }
        return all;
    }
};

}  // namespace velkaspor::testing
