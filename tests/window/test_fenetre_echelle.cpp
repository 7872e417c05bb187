// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen of twice the density (run with QT_SCALE_FACTOR=2):
// the layout keeps its 96-dpi geometry, and what the window draws itself is
// drawn at the screen's resolution, sharp, not a 96-dpi picture enlarged.
#include "disposition.h"
#include "test_fenetre.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <map>
#include <set>

namespace trigonex::essai {
namespace {

using C = Controle;

// At step 2 (name ABC, long side [CA], unit cm, side 1 of 3): the arrow at
// side 2 and letters and a length written onto the sketch.
class Echelle2 : public Fenetre {
protected:
    void SetUp() override {
        Fenetre::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(form->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
        commencer_abc();
        if (HasFatalFailure())
            return;
        repondre("3");
        ASSERT_EQ(form->exercice().etape, 2);
    }

    // What the control shows on the screen, in device pixels.
    QImage ecran(C c) const {
        const QPixmap p = w(c)->grab();
        EXPECT_EQ(p.devicePixelRatio(), 2.0);
        return p.toImage().convertToFormat(QImage::Format_ARGB32);
    }
};

// The prompts and the arrow fit their text (an independent model of the table).
bool ajuste_a_son_texte(C c) {
    return c == C::fleche || c == C::etape1 || c == C::etape2 || c == C::etape4 || c == C::etape5;
}

TEST_F(Echelle2, EveryControlKeepsItsPlaceAndSizeInTheLayout) {
    EXPECT_EQ(form->size(), QSize(730, 515));
    // Where the procedure has put them for step 2.
    const std::map<C, QPoint> placees{
        {C::fleche, {532, 160}}, {C::case_reponse, {532, 132}}, {C::unite, {635, 132}}};
    for (const Conception& d : conception) {
        SCOPED_TRACE(std::string(d.nom));
        const Rect& r = rect_de(d.controle);
        QWidget* c = w(d.controle);
        EXPECT_EQ(c->pos(),
                  placees.contains(d.controle) ? placees.at(d.controle) : QPoint(r.gauche, r.haut));
        if (ajuste_a_son_texte(d.controle)) {
            EXPECT_EQ(c->size(), c->sizeHint());
        } else {
            EXPECT_EQ(c->size(), QSize(r.largeur, r.hauteur));
        }
    }
}

TEST_F(Echelle2, TheSketchIsDrawnSharpAtTheScreensResolution) {
    const QImage i = ecran(C::Image1);
    ASSERT_EQ(i.size(), QSize(2 * 321, 2 * 401));

    // Black, red and the window showing through, nothing in between: no blur
    // from enlarging, no smoothing.
    std::set<QRgb> couleurs;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            couleurs.insert(i.pixel(x, y));
    EXPECT_EQ(couleurs, (std::set<QRgb>{form->palette().color(QPalette::Window).rgb(),
                                        qRgb(0, 0, 0), qRgb(255, 0, 0)}));

    // The 2-pixel long side is 4 device pixels thick, across it.
    const auto epaisseur_rouge = [&](int x) {
        int n = 0;
        for (int y = 0; y < i.height(); ++y)
            n += i.pixelColor(x, y) == QColor(255, 0, 0);
        return n;
    };
    for (int x : {2 * 150, 2 * 150 + 1, 2 * 183, 2 * 220 + 1}) {
        SCOPED_TRACE(x);
        EXPECT_GE(epaisseur_rouge(x), 4);
        EXPECT_LE(epaisseur_rouge(x), 5);
    }

    // Drawn at device pixels: the slanting lines step by single device
    // pixels, which an enlarged 96-dpi picture, made of 2 x 2 blocks, cannot.
    int blocs_partages = 0;
    for (int y = 0; y + 1 < i.height(); y += 2)
        for (int x = 0; x + 1 < i.width(); x += 2) {
            const QRgb p = i.pixel(x, y);
            if (i.pixel(x + 1, y) != p || i.pixel(x, y + 1) != p || i.pixel(x + 1, y + 1) != p)
                ++blocs_partages;
        }
    EXPECT_GT(blocs_partages, 100);
}

TEST_F(Echelle2, ThePanelsBorderIsTwoLayoutPixelsDeep) {
    const QImage i = ecran(C::question);
    ASSERT_EQ(i.size(), QSize(2 * 265, 2 * 57));
    const QPalette& p = w(C::question)->palette();
    const int milieu = i.height() / 2;
    // Left edge: dark, then shadow, then the light bevel, each one layout
    // pixel: two device pixels.
    const auto rgb = [&](QPalette::ColorRole r) { return p.color(r).rgb(); };
    const std::vector<QRgb> attendues{rgb(QPalette::Dark),   rgb(QPalette::Dark),
                                      rgb(QPalette::Shadow), rgb(QPalette::Shadow),
                                      rgb(QPalette::Light),  rgb(QPalette::Light)};
    for (int x = 0; x < static_cast<int>(attendues.size()); ++x)
        EXPECT_EQ(i.pixel(x, milieu), attendues[static_cast<std::size_t>(x)]) << x;
    // Bottom edge: light, then midlight, then the bevel's dark.
    const int bas = i.height() - 1;
    const std::vector<QRgb> en_bas{rgb(QPalette::Light),    rgb(QPalette::Light),
                                   rgb(QPalette::Midlight), rgb(QPalette::Midlight),
                                   rgb(QPalette::Dark),     rgb(QPalette::Dark)};
    for (int y = 0; y < static_cast<int>(en_bas.size()); ++y)
        EXPECT_EQ(i.pixel(i.width() / 2, bas - y), en_bas[static_cast<std::size_t>(y)]) << y;
}

TEST_F(Echelle2, TheArrowAndTheLabelsLieOverTheSketchWhereTheLayoutPutsThem) {
    // The whole client area on the screen: the sketch's black side 1 under
    // the length label, the red arrow right above side 2.
    QWidget* client = w(C::Image1)->parentWidget();
    const QImage i = client->grab().toImage();
    ASSERT_EQ(i.size(), 2 * client->size());
    const auto couleur_pres = [&](QPoint logique, QColor couleur) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (i.pixelColor(2 * logique + QPoint(dx, dy)) == couleur)
                    return true;
        return false;
    };
    const QPoint croquis = w(C::Image1)->pos();
    // Side 2 from the top vertex (137, 131) to the right one (267, 181).
    EXPECT_TRUE(couleur_pres(croquis + QPoint(202, 156), Qt::black));
    const QRect fleche = w(C::fleche)->geometry();
    EXPECT_TRUE(couleur_pres(fleche.center(), QColor(255, 0, 0)));
    EXPECT_FALSE(couleur_pres(fleche.center() + QPoint(0, -40), QColor(255, 0, 0)));
}

TEST_F(Echelle2, TheIconHasAPictureTwiceAsFine) {
    const QPixmap icone = form->windowIcon().pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(icone.size(), QSize(64, 64));
    EXPECT_EQ(icone.devicePixelRatio(), 2.0);
    EXPECT_EQ(form->windowIcon().availableSizes(), (QList<QSize>{{32, 32}, {64, 64}}));
}

} // namespace
} // namespace trigonex::essai
