// Finding the species in an expression before it is split: a species name
// may hold parentheses ("Fe(OH)2") and must reach the split as one atom.
#include <string>
#include <string_view>

#include "reactions/expression_tree.h"

namespace velkaspor {
namespace {

constexpr std::string_view WORD_ENDS = "+-*/^:='";

// One pass of the word scan. Returns true after it has replaced a species
// word, so the caller scans the changed text again from its start.
bool replace_first_species(std::string& text) {
    int depth = 0;
    bool in_word = false;
    size_t start = 0;
    std::string word;

    // Looks the word up and puts the reference in its place. A word that
    // already is a reference is never a name: species names begin with a
    // letter.
    auto replaced = [&]() {
        const std::string name = word;
        in_word = false;
        if (name.empty() || name[0] == '#') return false;
        const int k = IDENTIFY_SPECIES(name);
        if (k == 0) return false;
        size_t length = name.size();
        while (length > 0 && name[length - 1] == ' ') --length;  // the blanks after it stay
        text.replace(start, length, "#" + std::to_string(k));
        return true;
    };

    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!in_word) {
            if (c == '(') {
                depth = 0;
                continue;
            }
            in_word = true;
            start = i;
            word.clear();
        }
        if (c == ')') {
            --depth;
            if (depth >= 0 || word.empty()) {
                word += c;
            } else if (replaced()) {
                return true;
            }
        } else if (WORD_ENDS.find(c) != std::string_view::npos) {
            if (replaced()) return true;
        } else if (c == '(') {
            if (depth == 0 && IS_FUNCTION(word)) {
                in_word = false;  // a function's name is not looked up
            } else {
                ++depth;  // a name such as Fe(OH)2 is one word
                word += c;
            }
        } else {
            word += c;
        }
    }
    return in_word && replaced();
}

}  // namespace

void insert_species_references(std::string& text) {
    while (replace_first_species(text)) {
    }
}

}  // namespace velkaspor
