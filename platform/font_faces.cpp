/*
 * Maps face names the program asks for to installed font families: an installed name is used as it
 * is, otherwise keywords in the name choose a fixed-pitch, serif or sans list of candidates.
 * make_font and the EMF device both go through resolve_face, so text drawn and text measured share
 * one family.
 */
#include "platform/font_faces.h"

#include <algorithm>
#include <cctype>

#include <QFontDatabase>
#include <QStringList>

namespace velkaspor {
namespace {

std::string lower(std::string_view s) {
    std::string r(s);
    // The cast keeps a negative char from reaching tolower.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The first of FAMILIES installed, else the system's own font of KIND.
QString first_installed(std::initializer_list<const char*> families,
                        QFontDatabase::SystemFont kind = QFontDatabase::GeneralFont) {
    const QStringList installed = QFontDatabase::families();
    for (const char* f : families)
        if (installed.contains(QString::fromLatin1(f), Qt::CaseInsensitive)) return QString::fromLatin1(f);
    // After the candidates comes the system font of KIND; failing that, the first candidate is
    // returned even though it is not installed.
    const QString system = QFontDatabase::systemFont(kind).family();
    if (installed.contains(system, Qt::CaseInsensitive)) return system;
    return QString::fromLatin1(*families.begin());
}

}  // namespace

QString resolve_face(std::string_view face) {
    std::string name(face);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const QString wanted = QString::fromStdString(name);
    if (!wanted.isEmpty() && QFontDatabase::families().contains(wanted, Qt::CaseInsensitive)) return wanted;
    const std::string key = lower(name);
    auto has = [&](const char* part) { return key.find(part) != std::string::npos; };
    if (has("courier") || has("mono") || has("console") || has("fixed") || has("lucida console"))
        return first_installed({"DejaVu Sans Mono", "Liberation Mono", "FreeMono"},
                               QFontDatabase::FixedFont);
    // "MS Sans Serif" contains "serif" but also "sans", so it goes to the sans list; "Times New
    // Roman" goes to the serif list.
    if (has("times") || (has("serif") && !has("sans")) || has("roman") || has("georgia"))
        return first_installed({"DejaVu Serif", "Liberation Serif", "FreeSerif"});
    return first_installed({"DejaVu Sans", "Liberation Sans", "FreeSans"});
}

QFont make_font(std::string_view face, double points) {
    QFont f(resolve_face(face));
    // A size of 0 or less falls back to 8 points.
    f.setPointSizeF(points > 0 ? points : 8.0);
    f.setWeight(QFont::Normal);
    return f;
}

std::vector<std::string> scalable_families() {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) && !QFontDatabase::isPrivateFamily(family))
            names.push_back(family.toStdString());
    return names;
}

}  // namespace velkaspor
