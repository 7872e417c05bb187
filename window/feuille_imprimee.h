// SPDX-License-Identifier: GPL-3.0-or-later
// The printed sheet on paper or in a PDF file: one portrait page, black on
// white, its texts from the core (feuille.h) and its sketch drawn as vectors,
// with the labels as the window shows them.
#pragma once

#include "feuille.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

class QPagedPaintDevice;
class QPrinter;

namespace trigonex {

// A label written onto the sketch, where the window shows it, in the
// sketch's own pixels.
struct EtiquetteFeuille {
    QString texte;
    QRect place;
};

// Paints the sheet on one page of `support` (a printer, a PDF writer), in
// the page size and margins it was given; `police` is the window's, whose
// family the sheet keeps.
void peindre_feuille(QPagedPaintDevice& support, const Feuille& feuille,
                     const std::vector<EtiquetteFeuille>& etiquettes, const QFont& police);

// The printer a sheet starts with: A4 portrait, the sheet's title as the
// document's name.
void preparer_imprimante(QPrinter& imprimante, const Feuille& feuille);

} // namespace trigonex
