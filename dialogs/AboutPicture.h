// The About window's decoration, drawn rather than shipped as an image file:
// a sky gradient and, on it, a large eighth note with the program's name.
#pragma once

#include <QLinearGradient>
#include <QPixmap>

namespace quillora {

// The gradient, top to bottom over the given height.
QLinearGradient AboutSky(int height);

// The note and the name on a transparent square of the given size.
QPixmap AboutPicture(int size);

}  // namespace quillora
