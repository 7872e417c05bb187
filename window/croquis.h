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

// Draws the sketch's three squares in `couleur`, `epaisseur` wide, then its
// long side over them, in the sketch's own pixels: the window draws it red,
// the printed sheet black and heavier.
void dessiner_croquis(QPainter& peintre, const QColor& couleur, qreal epaisseur,
                      const QColor& couleur_long, qreal epaisseur_long);

// Draws the heavy down-arrow filling `zone`.
void dessiner_fleche(QPainter& peintre, const QRectF& zone, const QColor& couleur);

// The window's 32 x 32 icon: a small triangle with its squares.
QIcon icone_fenetre();

} // namespace trigonex
