// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the toolkit sets: a bare Qt Widgets program that shows one
// information box, with the introduction's text so that the box has the same
// size and lines as the program's, and ends when it is closed.
#include "messages.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const std::string_view texte = trigonex::messages::introduction;
    QMessageBox::information(nullptr, QStringLiteral("Nu"),
                             QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())));
    return 0;
}
