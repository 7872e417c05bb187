// SPDX-License-Identifier: GPL-3.0-or-later
#include "feuille_imprimee.h"

#include "croquis.h"
#include "geometrie.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace trigonex {

namespace {

QString en_qt(std::string_view texte) {
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

// The sheet is laid out in points (1/72 inch) from the page's top left
// corner; the same sizes as the page's print style sheet.
constexpr qreal marge = 42;      // about 15 mm
constexpr int taille_texte = 11; // the name line, the date, the write-up
constexpr int taille_titre = 15;
constexpr int taille_etiquettes = 13;  // in the sketch's pixels, as on the window
constexpr qreal hauteur_croquis = 300; // the sketch at most, labels included
constexpr qreal ecart_lignes = 0.35;   // between two lines of the write-up, a share of the size

// Sizes in the painter's units, which are points.
QFont police_de(const QFont& modele, int taille, bool gras = false) {
    QFont f(modele.family());
    f.setPixelSize(taille);
    f.setBold(gras);
    return f;
}

// Writes `texte` from `haut`, wrapped to `largeur` and aligned as `alignement`
// says; gives the height taken.
qreal ecrire(QPainter& peintre, const QString& texte, const QFont& police, qreal gauche, qreal haut,
             qreal largeur, Qt::Alignment alignement = Qt::AlignLeft) {
    const QRectF zone(gauche, haut, largeur, 10000);
    peintre.setFont(police);
    QRectF prise;
    peintre.drawText(zone, static_cast<int>(alignement | Qt::AlignTop | Qt::TextWordWrap), texte,
                     &prise);
    return std::max(prise.height(), QFontMetricsF(police, peintre.device()).height());
}

} // namespace

void preparer_imprimante(QPrinter& imprimante, const Feuille& feuille) {
    imprimante.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    imprimante.setFullPage(true);
    imprimante.setDocName(en_qt(feuille.titre));
    imprimante.setColorMode(QPrinter::GrayScale);
}

void peindre_feuille(QPagedPaintDevice& support, const Feuille& feuille,
                     const std::vector<EtiquetteFeuille>& etiquettes, const QFont& police) {
    QPainter peintre(&support);
    // One unit, one point, from the page's top left corner whatever the
    // printer's margins: the painter starts at its printable area.
    const QPageLayout page = support.pageLayout();
    const QRectF entiere = page.fullRect(QPageLayout::Point);
    const QRectF imprimable = page.paintRect(QPageLayout::Point);
    const qreal echelle = support.width() / imprimable.width();
    peintre.scale(echelle, echelle);
    peintre.translate(-imprimable.topLeft());
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::black);

    const qreal gauche = marge, largeur = entiere.width() - 2 * marge;
    qreal y = marge;

    // The name line on the left, the date on the right, then the question.
    const QFont texte = police_de(police, taille_texte);
    const qreal ligne = ecrire(peintre, en_qt(feuille.nom_et_classe), texte, gauche, y, largeur);
    ecrire(peintre, en_qt(feuille.date), texte, gauche, y, largeur, Qt::AlignRight);
    y += ligne * 2;
    y += ecrire(peintre, en_qt(feuille.titre), police_de(police, taille_titre, true), gauche, y,
                largeur, Qt::AlignHCenter);
    y += ligne;

    // The sketch, its labels with it, centred and as large as its height allows.
    QRectF etendue(0, 0, 0, 0);
    for (const CarreCroquis& c : carres_du_croquis)
        for (PointCroquis p : {c.a, c.b, c.coin_b, c.coin_a})
            etendue |= QRectF(p.x, p.y, 1, 1);
    for (const EtiquetteFeuille& e : etiquettes)
        etendue |= QRectF(e.place);
    const qreal reduction = std::min(hauteur_croquis / etendue.height(), largeur / etendue.width());
    peintre.save();
    peintre.translate(gauche + (largeur - etendue.width() * reduction) / 2, y);
    peintre.scale(reduction, reduction);
    peintre.translate(-etendue.topLeft());
    // Black on white: the long side, red on the screen, is the heavier line.
    dessiner_croquis(peintre, Qt::black, 1.5, Qt::black, 3.5);
    const QFont lettres = police_de(police, taille_etiquettes);
    peintre.setFont(lettres);
    for (const EtiquetteFeuille& e : etiquettes)
        peintre.drawText(QRectF(e.place).adjusted(0, 0, 200, 0),
                         static_cast<int>(Qt::AlignLeft | Qt::AlignTop), e.texte);
    peintre.restore();
    y += etendue.height() * reduction + ligne * 1.5;

    // The write-up, line for line; a line too long for the page goes on
    // below.
    for (const std::string& l : feuille.lignes)
        y += ecrire(peintre, en_qt(l), texte, gauche, y, largeur) + taille_texte * ecart_lignes;
}

} // namespace trigonex
