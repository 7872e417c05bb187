// SPDX-License-Identifier: GPL-3.0-or-later
// TRIGONEX: start-up. The window builds itself, runs its creation handler
// (which shows the introduction), then is shown; closing it ends the program.
#include "resol.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // A steady caret: a blinking one wakes the program twice a second while
    // the pupil thinks, and steadiness is kinder to pupils who find blinking hard.
    QApplication::setCursorFlashTime(0);
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.trigonex.Trigonex"));
    trigonex::TForm1 Form1;
    Form1.afficher();
    return QApplication::exec();
}
