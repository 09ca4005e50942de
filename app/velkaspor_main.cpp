// velkaspor [CASE]: the desktop program. CASE is a case file (or a job
// file, .vkj) to open; without it the most recent file is opened.
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>

#include "editors/install.h"
#include "graphics/install_pages.h"
#include "reactions/install.h"
#include "runs/install.h"
#include "tables/install.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velkaspor"));
    velkaspor::StartOptions options;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    options.program_folder = velkaspor::settings_folder(QCoreApplication::applicationDirPath().toStdString(),
                                                        xdg ? xdg : "", home ? home : "");
    for (int i = 1; i < argc; ++i) options.arguments.emplace_back(argv[i]);
    velkaspor::install_runs();
    velkaspor::install_editors();
    velkaspor::install_graphics_pages();
    velkaspor::install_reaction_pages();
    velkaspor::install_tables_pages();
    return velkaspor::WinMain(options);
}
