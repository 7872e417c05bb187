// SPDX-License-Identifier: GPL-3.0-or-later
#include "croquis.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace trigonex {

namespace {

// The sketch, in its own pixels: a right triangle (3 : 4 : 5, right angle at
// the top vertex) with a square drawn outwards on each side. Each outer corner
// is the neighbouring vertex moved by that side turned a quarter turn outwards.
constexpr QPoint haut{137, 131};
constexpr QPoint bas_gauche{100, 230};
constexpr QPoint droite{267, 181};

struct Carre {
    QPoint a, b;           // the side it stands on
    QPoint coin_b, coin_a; // outer corners, beside b and beside a
};
constexpr std::array<Carre, 3> carres{{
    {haut, bas_gauche, {1, 193}, {38, 94}},
    {haut, droite, {317, 51}, {187, 1}},
    {bas_gauche, droite, {316, 348}, {149, 397}},
}};

const QColor rouge{0xFF, 0x00, 0x00};

// How far from a side a point still counts as on it: the arrow's tip stops
// just above the side it shows.
constexpr qreal pres_du_cote = 10;

qreal distance_au_segment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const qreal longueur2 = QPointF::dotProduct(ab, ab);
    const qreal t = std::clamp(QPointF::dotProduct(p - a, ab) / longueur2, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

void tracer(QPainter& peintre, const QColor& couleur, qreal epaisseur) {
    for (const Carre& c : carres) {
        peintre.setPen(QPen(couleur, epaisseur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        peintre.drawPolygon(QPolygon{{c.a, c.b, c.coin_b, c.coin_a}});
    }
    // The long side last, so that its red lies over the black of its square.
    peintre.setPen(QPen(rouge, epaisseur, Qt::SolidLine, Qt::SquareCap));
    peintre.drawLine(bas_gauche, droite);
}

} // namespace

Partie partie_du_croquis(QPointF point) {
    // In the order of `carres`: side 1, side 2, the long side.
    constexpr std::array<Partie, 3> cotes{Partie::cote1, Partie::cote2, Partie::cote0};
    constexpr std::array<Partie, 3> carres_{Partie::carre1, Partie::carre2, Partie::carre0};
    std::size_t proche = 0;
    qreal distance = std::numeric_limits<qreal>::infinity();
    for (std::size_t i = 0; i < carres.size(); ++i)
        if (const qreal d = distance_au_segment(point, carres[i].a, carres[i].b); d < distance) {
            distance = d;
            proche = i;
        }
    if (distance <= pres_du_cote)
        return cotes[proche];
    for (std::size_t i = 0; i < carres.size(); ++i) {
        const Carre& c = carres[i];
        if (QPolygonF(QList<QPointF>{c.a, c.b, c.coin_b, c.coin_a})
                .containsPoint(point, Qt::OddEvenFill))
            return carres_[i];
    }
    return Partie::aucune;
}

void Croquis::paintEvent(QPaintEvent*) {
    // No antialiasing: the sketch has three colours only, red, black and none.
    QPainter peintre(this);
    tracer(peintre, Qt::black, 2);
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
        for (std::size_t i = 0; i < carres.size(); ++i) {
            const Carre& c = carres[i];
            peintre.setBrush(remplissages[i]);
            peintre.setPen(QPen(Qt::black, 14));
            peintre.drawPolygon(QPolygon{{c.a, c.b, c.coin_b, c.coin_a}});
        }
        peintre.setPen(QPen(rouge, 28));
        peintre.drawLine(bas_gauche, droite);
        peintre.end();
        icone.addPixmap(image);
    }
    return icone;
}

} // namespace trigonex
