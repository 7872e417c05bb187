// TRIGONEX: start-up. The window builds itself, runs its creation handler
// (which shows the introduction), then is shown; closing it ends the program.
#include "resol.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    trigonex::TForm1 Form1;
    Form1.afficher();
    return QApplication::exec();
}
