// The program's pictures, built into the program: its icon (in several
// sizes) and the picture of the about box.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace metrova {

QIcon LoadProgramIcon();
// 116 x 138 pixels; a null pixmap if it could not be read.
QPixmap LoadAboutPicture();

}  // namespace metrova
