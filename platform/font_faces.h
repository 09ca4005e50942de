// Font faces: the faces the program names ("MS Sans Serif", "Arial",
// "Courier New", ...) are Windows faces that Linux lacks; they map to
// installed families of the same kind, so text renders and measures alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QFont>
#include <QString>

namespace velkaspor {

// The installed family that stands for `face` (the face itself when it is
// installed; a sans, serif or fixed-pitch equivalent otherwise).
QString resolve_face(std::string_view face);

// A font of `face` at `points`, normal weight.
QFont make_font(std::string_view face, double points);

// Families of scalable (outline) fonts installed, as the system lists them.
std::vector<std::string> scalable_families();

}  // namespace velkaspor
