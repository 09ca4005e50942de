/*
 * Saves the formula of the page on view as an enhanced metafile. SAVEFORMULA finds the page from
 * the selected tab and proposes a file name built from the case file and the picture's name. It
 * then creates an EMF device sized from the picture and draws with the routines the panes use:
 * PLOTFORMULA for a reaction, and DRAWITEM on EXPRESSION_TREE.EXPRESSION_ROOT for an expression.
 * Expression pictures take the tree and width left by the last layout of the pane, so that layout
 * must have run before the save.
 */
#include "reactions/formula_metafile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/page_flags.h"
#include "platform/draw_device.h"
#include "platform/file_dialogs.h"
#include "reactions/expression_drawing.h"
#include "reactions/reaction_formula.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/status_toolbar.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

// What a page's metafile shows.
struct FormulaPicture {
    // True selects PLOTFORMULA; false draws the expression tree.
    bool reaction = false;
    std::string image_name;
    std::string formula;  // the reaction text; expressions draw EXPRESSION_ROOT
    int width = 0;        // pixels
    int height = 0;
};

// A page counts as shown only when it has a tab (position above 0) and that tab is the one
// selected.
bool shown(TabPosition section) {
    const int tab = WINDOW_STATE.TAB_POSITIONS[static_cast<size_t>(section)];
    return tab > 0 && WINDOW_STATE.SELECTED_TAB == tab;
}

const std::string& current_formula(FormulaPane pane) { return PAGE_FLAGS.CURRENT_FORMULA[static_cast<size_t>(pane)]; }

// Width comes from the last expression layout and height from the pane's size setting.
FormulaPicture expression_picture(std::string name, FormulaPane pane) {
    return {false, std::move(name), EXPRESSION_TREE.EXPRESSION_ROOT, EXPRESSION_DRAWING.EXPRESSION_WIDTH,
            SETTINGS.FORMULA_PANE_SIZES[static_cast<size_t>(pane)]};
}

// The picture of the page shown; false for a page without a formula.
bool picture_of_shown_page(FormulaPicture& picture) {
    // The name is the text before ":", cut to 30 characters, and the formula follows the ":"; a
    // text with no ";" gives an empty formula.
    if (shown(TAB_REACTIONS)) {
        const std::string& text = current_formula(PANE_REACTIONS);
        const int p = index_of(text, ":"), q = index_of(text, ";");
        picture.reaction = true;
        picture.image_name = cut(sub(text, 1, p - 1), 30);
        picture.formula = q > 0 ? sub(text, p + 1, q) : std::string();
        picture.width = REACTION_FORMULA.MARKED_FORMULA_WIDTH;
        // Three font sizes high, the frame in which the raised charges of a reaction fit.
        picture.height = 3 * formula_font_size();
        return true;
    }
    if (shown(TAB_EXCHANGE)) {
        const std::string& text = current_formula(PANE_EXCHANGE);
        // Named from the text before "/" plus "_dt"; with no "/" the whole text is used.
        picture = expression_picture(text.substr(0, text.find('/')) + "_dt", PANE_EXCHANGE);
        return true;
    }
    if (shown(TAB_GRAPHICS_SETUP)) {
        const std::string& text = current_formula(PANE_GRAPHICS_SETUP);
        picture = expression_picture(text.substr(0, text.find(':')), PANE_GRAPHICS_SETUP);
        return true;
    }
    if (shown(TAB_REFRESHABLES)) {
        const std::string& text = current_formula(PANE_REFRESHABLES);
        const int equals = index_of(text, "=");
        // The name runs from the second character to just before "=", or to the last non-blank
        // when there is no "=", and is cut to 25 characters.
        const int last = equals > 0 ? equals - 1 : len_trim(text);
        picture = expression_picture("Refr_" + cut(sub(text, 2, last), 25), PANE_REFRESHABLES);
        return true;
    }
    return false;
}

void draw_picture(DrawDevice& dc, const FormulaPicture& picture) {
    const int S = formula_font_size();
    // HORZRES / 20 x 0.0254, at least the thinnest pen.
    dc.set_pen(rgb(0, 0, 0), std::max(1, static_cast<int>(dc.width() / 20.0 * 0.0254)));
    dc.set_text_colour(rgb(0, 0, 0));
    int x = 5;
    if (picture.reaction) {
        // The reaction's own top is 0: the raised charges then just fit
        // in its frame of 3 * S.
        int y = static_cast<int>(0.8 * S);
        make_formula_fonts(dc, S);
        PLOTFORMULA(dc, x, y, trim(picture.formula));
        return;
    }
    // The expression starts at the layout's top plus 0.8 font sizes, the same offset the reaction
    // uses.
    const int y = static_cast<int>(EXPRESSION_DRAWING.EXPRESSION_TOP + 0.8 * S);
    // DRAWITEM draws on EXPRESSION_DC, so the pointer is set to the metafile only for this call
    // and cleared afterwards.
    EXPRESSION_DRAWING.EXPRESSION_DC = &dc;
    make_expression_fonts(dc, S);
    int end = x;
    DRAWITEM(EXPRESSION_TREE.EXPRESSION_ROOT, x, y, end, 0);
    EXPRESSION_DRAWING.EXPRESSION_DC = nullptr;
}

}  // namespace

void SAVEFORMULA(Dialog& DLG, int, Event) {
    const SplitPath casefile = split_path(CASE_FILE.CASE_FILE_PATH);
    FormulaPicture picture;
    if (!picture_of_shown_page(picture)) {
        WARN("Internal error - SaveFormula from unknown window");
        return;
    }
    // The proposal is the case's drive, folder and name, then "_", the picture name and ".emf".
    const std::string proposed = trim(casefile.DRIVE) + trim(casefile.DIRECTORY) + trim(casefile.NAME) + "_" +
                                 trim(picture.image_name) + ".emf";
    std::string path = trim(save_file_dialog(DLG.window(), proposed, "Velkaspor WMF Imagefile",
                                             "WMF file (*.emf)|*.emf||", ".emf"));
    if (path.empty()) return;
    const SplitPath chosen = split_path(path);
    // Only a name with no extension gets ".emf"; any other extension is kept.
    if (chosen.EXTENSION.empty()) path = chosen.DRIVE + chosen.DIRECTORY + chosen.NAME + ".emf";

    // Application and picture names are separated by a NUL, the layout of an EMF description.
    const std::string description = std::string("Velkaspor") + '\0' + chosen.NAME;
    // Each size is at least 1 pixel; the frame is 32 times the size in each direction.
    std::unique_ptr<DrawDevice> dc = emf_device(path, std::max(1, picture.width), std::max(1, picture.height),
                                                32 * picture.width, 32 * picture.height, description);
    // A metafile that cannot be made is said so, never reported as saved.
    if (dc == nullptr) {
        WARN("Unable to create the formula file " + path);
        return;
    }
    draw_picture(*dc, picture);
    // A failed finish is reported, and the status line then says nothing about a save.
    if (!dc->finish()) {
        WARN("Unable to write the formula file " + path);
        return;
    }
    SETSTATUSTEXT(2, path + " saved");
}

}  // namespace velkaspor
