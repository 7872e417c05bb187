// SPDX-License-Identifier: GPL-3.0-or-later
#include "croquis.h"

#include "geometrie.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <array>

namespace trigonex {

namespace {

// The sketch's geometry is shared, so that every front end draws
// and describes the same triangle.
QPoint point(PointCroquis p) {
    return {p.x, p.y};
}

QPolygon contour(const CarreCroquis& c) {
    return QPolygon{{point(c.a), point(c.b), point(c.coin_b), point(c.coin_a)}};
}

const QColor rouge{0xFF, 0x00, 0x00};

} // namespace

void dessiner_croquis(QPainter& peintre, const QColor& couleur, qreal epaisseur,
                      const QColor& couleur_long, qreal epaisseur_long) {
    peintre.setBrush(Qt::NoBrush);
    for (const CarreCroquis& c : carres_du_croquis) {
        peintre.setPen(QPen(couleur, epaisseur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        peintre.drawPolygon(contour(c));
    }
    // The long side last, so that it lies over the line of its square.
    peintre.setPen(QPen(couleur_long, epaisseur_long, Qt::SolidLine, Qt::SquareCap));
    peintre.drawLine(point(sommet_bas_gauche), point(sommet_droite));
}

void Croquis::paintEvent(QPaintEvent*) {
    // No antialiasing: the sketch has three colours only, red, black and none.
    QPainter peintre(this);
    dessiner_croquis(peintre, Qt::black, 2, rouge, 2);
}

Fleche::Fleche(const QString& texte, QWidget* parent) : QLabel(texte, parent) {}

void Fleche::paintEvent(QPaintEvent* evenement) {
    const QString texte = text();
    const bool glyphe = !texte.isEmpty() && QFontMetrics(font()).inFontUcs4(texte.toUcs4().at(0));
    if (glyphe) {
        QLabel::paintEvent(evenement);
        return;
    }
    QPainter peintre(this);
    dessiner_fleche(peintre, QRectF(contentsRect()).adjusted(2, 4, -2, -4),
                    palette().color(QPalette::WindowText));
}

void dessiner_fleche(QPainter& peintre, const QRectF& zone, const QColor& couleur) {
    const qreal x = zone.left(), y = zone.top(), l = zone.width(), h = zone.height();
    const QPolygonF fleche{{
        {x + 0.3 * l, y},
        {x + 0.7 * l, y},
        {x + 0.7 * l, y + 0.5 * h},
        {x + l, y + 0.5 * h},
        {x + 0.5 * l, y + h},
        {x, y + 0.5 * h},
        {x + 0.3 * l, y + 0.5 * h},
    }};
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(couleur);
    peintre.drawPolygon(fleche);
    peintre.restore();
}

Panneau::Panneau(const QString& texte, QWidget* parent) : QLabel(texte, parent) {
    setAlignment(Qt::AlignCenter);
    setContentsMargins(3, 3, 3, 3); // the border and the bevel
    QPalette couleurs = palette();
    couleurs.setColor(QPalette::Window, Qt::white);
    setPalette(couleurs);
    setAutoFillBackground(true);
}

namespace {

// A 1-pixel frame of the layout, top and left in one colour, bottom and right
// in the other, as the 3-D borders of the form library are drawn. Filled
// rectangles, not lines: a cosmetic pen stays one device pixel wide and falls
// between pixels on a denser screen.
void cadre(QPainter& peintre, const QRect& r, const QColor& haut_gauche, const QColor& bas_droite) {
    peintre.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), haut_gauche);
    peintre.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), haut_gauche);
    peintre.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bas_droite);
    peintre.fillRect(QRect(r.right(), r.top(), 1, r.height()), bas_droite);
}

} // namespace

void Panneau::paintEvent(QPaintEvent* evenement) {
    QLabel::paintEvent(evenement);
    QPainter peintre(this);
    const QPalette& p = palette();
    // Sunken, two pixels deep...
    cadre(peintre, rect(), p.color(QPalette::Dark), p.color(QPalette::Light));
    cadre(peintre, rect().adjusted(1, 1, -1, -1), p.color(QPalette::Shadow),
          p.color(QPalette::Midlight));
    // ...with a raised bevel inside.
    cadre(peintre, rect().adjusted(2, 2, -2, -2), p.color(QPalette::Light),
          p.color(QPalette::Dark));
}

QIcon icone_fenetre() {
    // The sketch at a tenth of its size, its squares filled with plain colours;
    // twice as fine for screens of twice the density.
    QIcon icone;
    for (const int cote : {32, 64}) {
        QPixmap image(cote, cote);
        image.fill(Qt::transparent);
        QPainter peintre(&image);
        peintre.scale(cote / 32.0, cote / 32.0);
        peintre.translate(3, 0);
        peintre.scale(0.08, 0.08);
        const std::array<QColor, 3> remplissages{QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0xFF, 0xFF),
                                                 QColor(0x00, 0xFF, 0x00)};
        for (std::size_t i = 0; i < carres_du_croquis.size(); ++i) {
            peintre.setBrush(remplissages[i]);
            peintre.setPen(QPen(Qt::black, 14));
            peintre.drawPolygon(contour(carres_du_croquis[i]));
        }
        peintre.setPen(QPen(rouge, 28));
        peintre.drawLine(point(sommet_bas_gauche), point(sommet_droite));
        peintre.end();
        icone.addPixmap(image);
    }
    return icone;
}

} // namespace trigonex
