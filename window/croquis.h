// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn parts of the window: the sketch of the triangle with its three
// squares, the red arrow, the question panel and the window's icon.
#pragma once

#include <QIcon>
#include <QLabel>
#include <QWidget>

namespace trigonex {

// The sketch, on a transparent ground so the window's colour shows through.
class Croquis : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* evenement) override;
};

// The red down-arrow. Its caption is the arrow character; where no installed
// font has that glyph the arrow is drawn instead, so it always shows.
class Fleche : public QLabel {
    Q_OBJECT
public:
    Fleche(const QString& texte, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* evenement) override;
};

// A caption on one line, centred, on white, inside a sunken 3-D border with
// a raised 1-pixel bevel within it.
class Panneau : public QLabel {
    Q_OBJECT
public:
    Panneau(const QString& texte, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* evenement) override;
};

// A part of the sketch, named after the label written beside it: the side
// top - lower left (`cote1`), top - right (`cote2`), the long red side
// (`cote0`), and the square built outwards on each of them.
enum class Partie { aucune, cote1, cote2, cote0, carre1, carre2, carre0 };

// What lies at `point` (the sketch's own pixels): a side when the point is
// within a few pixels of one, else the square that holds it.
Partie partie_du_croquis(QPointF point);

// Draws the heavy down-arrow filling `zone`.
void dessiner_fleche(QPainter& peintre, const QRectF& zone, const QColor& couleur);

// The window's 32 x 32 icon: a small triangle with its squares.
QIcon icone_fenetre();

} // namespace trigonex
