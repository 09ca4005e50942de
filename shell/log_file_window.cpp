/*
 * Fills the log-file dialog on its initialise event only: the text field gets LOG_FILE_WINDOW cut
 * to 1000 characters and an 8-point Courier New font.
 */
#include "shell/log_file_window.h"

#include <QFont>
#include <QWidget>

#include "casedata/fixed_text.h"
#include "platform/font_faces.h"

namespace velkaspor {

std::string LOG_FILE_WINDOW;

namespace {
constexpr int TEXT_FIELD = 1145;
constexpr int TEXT_LENGTH = 1000;
constexpr int FONT_POINTS = 8;
}  // namespace

void LOG_FILE_SETUP(Dialog& DLG, int, Event KIND) {
    if (KIND != Event::Initialise) return;
    DLG.set_text(TEXT_FIELD, cut(LOG_FILE_WINDOW, TEXT_LENGTH));
    QWidget* field = DLG.control(TEXT_FIELD);
    if (field == nullptr) return;
    // Log lines are laid out in columns.
    QFont font = make_font("Courier New", FONT_POINTS);
    // The style hint and fixed pitch let Qt choose a monospaced substitute when Courier New itself
    // is not available.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    field->setFont(font);
}

}  // namespace velkaspor
