// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tells a screen reader: the descriptions of the sketch and
// of the labels written onto it, derived from the vertex letters, and the
// accessible interfaces that Qt lacks for the unit list and the sketch.
#pragma once

#include "controles.h"
#include "croquis.h"

#include <QComboBox>
#include <QString>

namespace trigonex {

// The unit list. A class of its own so that a screen reader hears its prompt
// as its name: Qt on Unix names an editable list after the text it holds.
class ListeUnites : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

// Installs, once for the program, the interfaces of the window (a window),
// the unit list (named after its prompt) and the sketch (a picture).
void installer_interfaces_accessibles();

// The letters written at the sketch's vertices: top, lower left, right.
// Empty before the start of the measuring.
struct Sommets {
    QString haut, bas_gauche, droite;
};

// "le côté BC", "le carré construit sur BC"; before the letters are written,
// "le côté de gauche", "le carré construit sur le côté rouge"... Empty for
// `Partie::aucune`.
QString designation(Partie partie, const Sommets& sommets);

// What one of the nine labels written onto the sketch shows: "sommet du
// haut", "longueur du côté BC", "aire du carré construit sur BC"...
QString description_etiquette(Controle etiquette, const Sommets& sommets);

// What the sketch shows, with its vertex letters once they are written.
QString description_croquis(const Sommets& sommets);

// What the arrow shows, when it points at a part of the sketch.
QString description_fleche(Partie montree, const Sommets& sommets);

} // namespace trigonex
