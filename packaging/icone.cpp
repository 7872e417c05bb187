// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the window's own 32 x 32 icon to a PNG file, so the icon theme shows
// the very picture the running window carries.
#include "croquis.h"

#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s FICHIER.png\n", argv[0]);
        return 2;
    }
    // Run during the build: no display is needed nor wanted.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QPixmap image = trigonex::icone_fenetre().pixmap(QSize(32, 32));
    if (image.size() != QSize(32, 32) || !image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "impossible d'écrire %s\n", argv[1]);
        return 1;
    }
    return 0;
}
