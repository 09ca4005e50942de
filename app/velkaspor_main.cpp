// velkaspor [CASE]: the desktop program. CASE is a case file (or a job
// file, .vkj) to open; without it the most recent file is opened.
#include <string>
#include <vector>

#include <QApplication>

#include "app/install.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velkaspor"));
    std::vector<std::string> arguments(argv + 1, argv + argc);
    velkaspor::install_program();
    return velkaspor::WinMain(
        velkaspor::program_options(QCoreApplication::applicationDirPath().toStdString(), arguments));
}
