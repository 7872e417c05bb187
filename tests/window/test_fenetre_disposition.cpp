// SPDX-License-Identifier: GPL-3.0-or-later
// The window as laid out: controls, start-up state, tab order, stacking,
// fonts, scrolling, the sketch, the arrow and the icon.
#include "croquis.h"
#include "disposition.h"
#include "messages.h"
#include "test_fenetre.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <set>

namespace trigonex::essai {
namespace {

using C = Controle;

// Gives the name that QObject::inherits compares, which includes the namespace for the program's
// own widgets. The switch has no default, so a compiler can warn when a new Genre is left out.
const char* classe(Genre g) {
    switch (g) {
    case Genre::image:
        return "trigonex::Croquis";
    case Genre::etiquette:
        return "QLabel";
    case Genre::champ:
        return "QLineEdit";
    case Genre::bouton:
        return "QPushButton";
    case Genre::panneau:
        return "trigonex::Panneau";
    case Genre::liste:
        return "QComboBox";
    case Genre::memo:
        return "QPlainTextEdit";
    }
    // Reached only by a value outside the enumeration. No class has an empty name, so the inherits
    // check then fails.
    return "";
}

// The prompts and the arrow fit their text (an independent model of the table).
bool ajuste_a_son_texte(C c) {
    return c == C::fleche || c == C::etape1 || c == C::etape2 || c == C::etape4 || c == C::etape5;
}

// The length is passed because a string_view need not be null-terminated.
QString en_qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

TEST_F(Fenetre, StartsWithTheIntroductionAloneThenTheWindowWithTheNameBoxFocused) {
    // The fixture has already opened the window and answered the introduction when the body
    // starts, so its view is read back from the record.
    ASSERT_EQ(guichet.vues().size(), 1u);
    const Vue& intro = guichet.vues()[0];
    EXPECT_EQ(intro.texte, en_qt(messages::introduction));
    EXPECT_EQ(intro.icone, QMessageBox::NoIcon);
    EXPECT_EQ(intro.titre, QStringLiteral("Test_fenetre"));
    EXPECT_TRUE(intro.seule_visible) << "shown before the window";

    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("TRIGONEX"));
    // The position is that of the frame, title bar included, while size() below measures the
    // inside without the frame.
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(192, 114));
    EXPECT_EQ(form->size(), QSize(730, 515));
    EXPECT_EQ(controle_focalise(), C::info1);
    EXPECT_TRUE(form->isActiveWindow());
}

TEST_F(Fenetre, EveryControlHasItsNameKindPlaceTextAndTooltip) {
    // Ten controls show at start-up. The others exist from the start but are hidden, so they are
    // checked for place and text as well.
    const std::set<C> visibles{C::Image1, C::sommet0, C::sommet1, C::sommet2, C::cote1,
                               C::cote2,  C::cote0,   C::etape1,  C::info1,   C::Button3};
    // The parent of the sketch serves as the reference: the controls must all be its direct
    // children, which makes their pos() comparable with the table.
    QWidget* client = w(C::Image1)->parentWidget();
    for (const Conception& d : conception) {
        SCOPED_TRACE(std::string(d.nom));
        const Rect& r = rect_de(d.controle);
        QWidget* c = w(d.controle);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->objectName(), en_qt(d.nom));
        EXPECT_TRUE(c->inherits(classe(d.genre))) << c->metaObject()->className();
        EXPECT_EQ(c->parentWidget(), client);
        EXPECT_EQ(c->pos(), QPoint(r.gauche, r.haut));
        // The size of a fitted label depends on the installed font, so it is compared with the
        // label's own hint. Its top left corner still comes from the table.
        if (ajuste_a_son_texte(d.controle)) {
            EXPECT_EQ(c->size(), c->sizeHint()) << "fits its text";
        } else {
            EXPECT_EQ(c->size(), QSize(r.largeur, r.hauteur));
        }
        EXPECT_EQ(c->toolTip(), en_qt(d.bulle));
        EXPECT_EQ(form->texte(d.controle), std::string(d.texte));
        EXPECT_EQ(c->isVisible(), visibles.contains(d.controle));
        EXPECT_TRUE(c->isEnabled());
    }
}

TEST_F(Fenetre, FontsAreComicAtTheirPixelHeights) {
    // QFontInfo tells which font is really used, whereas font() would only repeat the one asked
    // for. Either of two families may be installed; the controls below must then agree on the one
    // found.
    const QString famille = QFontInfo(w(C::info1)->font()).family();
    EXPECT_TRUE(famille == "Comic Sans MS" || famille == "Comic Neue") << famille.toStdString();
    for (const Conception& d : conception) {
        SCOPED_TRACE(std::string(d.nom));
        const int attendue = d.controle == C::fleche                               ? 27
                             : d.controle == C::question || d.controle == C::Memo1 ? 16
                                                                                   : 13;
        // pixelSize() is -1 for a font set in points, so this also requires sizes in pixels, which
        // do not vary with the screen's dpi.
        EXPECT_EQ(w(d.controle)->font().pixelSize(), attendue);
        if (d.controle != C::fleche) {
            EXPECT_EQ(QFontInfo(w(d.controle)->font()).family(), famille);
        }
    }
}

TEST_F(Fenetre, SketchLabelsKeepTheirSizeAndPromptsFitTheirText) {
    form->ecrire(C::cote1, "123456789,123456789 cm");
    // The text is far wider than 73 pixels, yet the label must neither grow nor move: it would
    // cover more of the sketch.
    EXPECT_EQ(w(C::cote1)->geometry(), QRect(400, 208, 73, 25)) << "cut at its edge";

    // Taken before the text changes, to show that the prompt really widens. It grows from a fixed
    // top left corner.
    const QSize avant = w(C::etape1)->size();
    form->ecrire(C::etape1, "Le triangle s'appelle vraiment, vraiment ");
    EXPECT_EQ(w(C::etape1)->pos(), QPoint(16, 40));
    EXPECT_GT(w(C::etape1)->width(), avant.width());
    EXPECT_EQ(w(C::etape1)->size(), w(C::etape1)->sizeHint());
}

// The sketch shows through its labels; a prompt hides what lies under it.
TEST_F(Fenetre, SketchLabelsAreTransparentAndPromptsOpaque) {
    QWidget* client = w(C::Image1)->parentWidget();
    // On the black side from the top vertex (137, 131) to the lower left one
    // (100, 230) of the picture, at the picture's row 188: inside cote1.
    const QPoint sur_le_trait = w(C::Image1)->pos() + QPoint(137 - 37 * 57 / 99, 188);
    // The slope is worked out in integers, multiplying first: 37 * 57 / 99 is 21, which gives x =
    // 116 in the picture, whereas 57 / 99 taken first would be 0. If the point missed the label,
    // the test would prove nothing.
    ASSERT_TRUE(w(C::cote1)->geometry().contains(sur_le_trait));
    form->ecrire(C::cote1, "3 cm");
    // Grabs the common parent afresh at each call, so the siblings appear as they are stacked at
    // that moment. Five pixels of one row are enough to meet a steep line. Layout coordinates
    // serve as image pixels, which needs a device pixel ratio of 1.
    auto noir_pres_de = [&](QPoint p) {
        const QImage image = client->grab().toImage();
        for (int dx = -2; dx <= 2; ++dx)
            if (image.pixelColor(p + QPoint(dx, 0)) == Qt::black)
                return true;
        return false;
    };
    EXPECT_TRUE(noir_pres_de(sur_le_trait));

    // The prompt's last row lies below its text.
    form->montrer(C::etape5, true);
    // Puts the prompt's bottom row exactly on the point: with a height of 17, the top is 16 rows
    // above it.
    form->placer(C::etape5, sur_le_trait.x() - 20, sur_le_trait.y() - w(C::etape5)->height() + 1);
    ASSERT_TRUE(w(C::etape5)->geometry().contains(sur_le_trait));
    EXPECT_FALSE(noir_pres_de(sur_le_trait));
    // Not being black is not enough: the pixel must have the button colour, which shows that the
    // prompt paints its background.
    EXPECT_EQ(client->grab().toImage().pixelColor(sur_le_trait),
              form->palette().color(QPalette::Button));
}

TEST_F(Fenetre, LaterControlsLieAboveEarlierOnesAndBoxesAboveLabels) {
    // Qt keeps sibling widgets in stacking order, the last child on top, so a rank in this list is
    // a height in the pile.
    const QObjectList enfants = w(C::Image1)->parentWidget()->children();
    qsizetype precedent = -1;
    for (const Conception& d : conception) {
        SCOPED_TRACE(std::string(d.nom));
        const qsizetype rang = enfants.indexOf(w(d.controle));
        // Ranks must rise but may leave gaps for other children. A control missing from the list
        // has rank -1 and fails too, even as the first.
        EXPECT_GT(rang, precedent);
        precedent = rang;
    }
}

TEST_F(Fenetre, TabFollowsTheTableAndSkipsThePanel) {
    // Tab passes over hidden widgets, so all are shown to walk the whole order.
    for (const Conception& d : conception)
        form->montrer(d.controle, true);
    // Starts on the last control expected, so the first Tab must wrap round to info1 and the
    // twelfth come back here.
    focus(C::case_reponse);
    // Memo1 stands in the middle of the list: Tab has to leave it, not insert a tab character as a
    // QPlainTextEdit does by default.
    const std::vector<C> attendu{C::info1,   C::info2,    C::Button1, C::Button2,
                                 C::Button3, C::info4,    C::Button4, C::unite,
                                 C::Memo1,   C::resultat, C::Button5, C::case_reponse};
    std::vector<C> parcours;
    for (std::size_t i = 0; i < attendu.size(); ++i) {
        appuyer(Qt::Key_Tab);
        const auto c = controle_focalise();
        ASSERT_TRUE(c.has_value());
        parcours.push_back(*c);
    }
    EXPECT_EQ(parcours, attendu);
    // Skipping them with Tab is not enough: with NoFocus a click cannot give them the focus
    // either.
    for (const Conception& d : conception)
        if (d.genre == Genre::etiquette || d.genre == Genre::image || d.genre == Genre::panneau) {
            EXPECT_EQ(w(d.controle)->focusPolicy(), Qt::NoFocus) << d.nom;
        }
}

TEST_F(Fenetre, TabAtStartUpGoesBetweenTheNameBoxAndTheIntroductionButton) {
    // Only info1 and Button3 are both visible and focusable at this point, so the second Tab wraps
    // round.
    appuyer(Qt::Key_Tab);
    EXPECT_EQ(controle_focalise(), C::Button3);
    appuyer(Qt::Key_Tab);
    EXPECT_EQ(controle_focalise(), C::info1);
}

TEST_F(Fenetre, ScrollBarsReachTheLayoutWhenSmallerAndNothingMovesWhenLarger) {
    auto* defilement = form->findChild<QScrollArea*>();
    ASSERT_NE(defilement, nullptr);
    EXPECT_FALSE(defilement->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(defilement->verticalScrollBar()->isVisible());

    // Places are taken relative to the window, since pos() is relative to the scrolled content and
    // would not change if that content were shifted as a whole.
    std::vector<QPoint> places;
    for (const Conception& d : conception)
        places.push_back(w(d.controle)->mapTo(form.get(), QPoint()));

    form->resize(1000, 800);
    // A window system may apply a resize later, so the test waits for it before measuring.
    ASSERT_TRUE(attendre([&] { return form->size() == QSize(1000, 800); }));
    EXPECT_FALSE(defilement->horizontalScrollBar()->isVisible());
    for (std::size_t i = 0; i < conception.size(); ++i)
        EXPECT_EQ(w(conception[i].controle)->mapTo(form.get(), QPoint()), places[i])
            << conception[i].nom;

    // Smaller than the 730 x 515 layout both ways, so both bars are needed.
    form->resize(400, 300);
    ASSERT_TRUE(attendre([&] { return defilement->verticalScrollBar()->isVisible(); }));
    EXPECT_TRUE(defilement->horizontalScrollBar()->isVisible());
    defilement->horizontalScrollBar()->setValue(defilement->horizontalScrollBar()->maximum());
    defilement->verticalScrollBar()->setValue(defilement->verticalScrollBar()->maximum());
    // The lowest control and the rightmost one come fully into view.
    const QRect vue = defilement->viewport()->rect();
    const auto dans_la_vue = [&](C c) {
        return QRect(w(c)->mapTo(defilement->viewport(), QPoint()), w(c)->size());
    };
    // Both edges are tested, as a control may stick out on either side. QRect's bottom() and
    // right() are the last pixels inside, hence the comparisons with equality.
    EXPECT_LE(dans_la_vue(C::Button3).bottom(), vue.bottom());
    EXPECT_GE(dans_la_vue(C::Button3).top(), vue.top());
    EXPECT_LE(dans_la_vue(C::unite).right(), vue.right());
    EXPECT_GE(dans_la_vue(C::unite).left(), vue.left());
}

// --- The sketch ----------------------------------------------------------------

class Croquis : public Fenetre {
protected:
    // Starts from a transparent image and renders without the window background flag, so pixels
    // the sketch leaves alone keep an alpha of 0.
    QImage image() const {
        QImage i(w(C::Image1)->size(), QImage::Format_ARGB32);
        i.fill(Qt::transparent);
        w(C::Image1)->render(&i, QPoint(), QRegion(), QWidget::RenderFlags());
        return i;
    }
    // Searches a square of 5 x 5 pixels to absorb rounding of the lines. valid() matters near the
    // edges: around (1, 193) the search reaches x = -1.
    static bool trace_pres_de(const QImage& i, QPoint p, QColor couleur) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (i.valid(p + QPoint(dx, dy)) && i.pixelColor(p + QPoint(dx, dy)) == couleur)
                    return true;
        return false;
    }
};

TEST_F(Croquis, HasThreeColoursOnly) {
    const QImage i = image();
    std::set<QRgb> couleurs;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            couleurs.insert(i.pixel(x, y));
    // Equality of the sets demands all three colours and forbids a fourth, so one smoothed edge
    // pixel would fail it.
    EXPECT_EQ(couleurs, (std::set<QRgb>{qRgba(0, 0, 0, 0), qRgb(0, 0, 0), qRgb(255, 0, 0)}));
    for (int x = 0; x < i.width(); ++x)
        for (int y = 399; y < i.height(); ++y)
            EXPECT_EQ(qAlpha(i.pixel(x, y)), 0) << "the picture is 399 pixels high";
}

TEST_F(Croquis, DrawsTheTriangleAndItsSquaresWithTheLongSideInRed) {
    // The points probed at the end are the centres of the shapes: (168, 181) is the mean of the
    // three vertices, and (69, 162) lies midway between the opposite corners (137, 131) and (1,
    // 193) of a square.
    const QImage i = image();
    const QPoint haut{137, 131}, gauche{100, 230}, droite{267, 181};
    // The six outer corners are the vertices moved by a side turned through a right angle. The
    // side from haut to gauche is (-37, 99); turned it is (-99, -37), which takes (137, 131) to
    // (38, 94) and (100, 230) to (1, 193).
    const std::vector<QPoint> coins{haut,     gauche,    droite,     {38, 94},  {1, 193},
                                    {187, 1}, {317, 51}, {316, 348}, {149, 397}};
    for (QPoint p : coins) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        EXPECT_TRUE(trace_pres_de(i, p, Qt::black) || trace_pres_de(i, p, QColor(255, 0, 0)));
    }
    // Halving a QPoint rounds: gauche and droite add up to (367, 411), whose half is no whole
    // pixel. The search in trace_pres_de covers the difference.
    const auto milieu = [](QPoint a, QPoint b) { return (a + b) / 2; };
    EXPECT_TRUE(trace_pres_de(i, milieu(gauche, droite), QColor(255, 0, 0)));
    // The red must replace the black line, not run beside it.
    EXPECT_FALSE(trace_pres_de(i, milieu(gauche, droite), Qt::black));
    for (auto [a, b] : std::vector<std::pair<QPoint, QPoint>>{{haut, gauche},
                                                              {haut, droite},
                                                              {{38, 94}, {1, 193}},
                                                              {{187, 1}, {317, 51}},
                                                              {{316, 348}, {149, 397}},
                                                              {droite, {316, 348}}}) {
        SCOPED_TRACE(testing::Message() << a.x() << "," << a.y());
        EXPECT_TRUE(trace_pres_de(i, milieu(a, b), Qt::black));
    }
    // Inside the triangle and the squares the window shows through.
    for (QPoint p : std::vector<QPoint>{{168, 181}, {69, 162}, {227, 91}, {208, 289}})
        EXPECT_EQ(qAlpha(i.pixel(p)), 0) << p.x() << "," << p.y();
}

// --- The arrow and the icon ------------------------------------------------------

bool a_du_rouge(const QImage& i) {
    // A single pixel of pure red is enough, but blended edge pixels do not count.
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            if (i.pixelColor(x, y) == QColor(255, 0, 0))
                return true;
    return false;
}

// As for the sketch, the background starts transparent, so red found in the result was painted by
// the widget itself.
QImage rendu(QWidget& widget) {
    QImage i(widget.size(), QImage::Format_ARGB32);
    i.fill(Qt::transparent);
    widget.render(&i, QPoint(), QRegion(), QWidget::RenderFlags());
    return i;
}

TEST_F(Fenetre, TheArrowIsRedAndShowsEvenWithoutAFontForItsGlyph) {
    auto* fleche = w<QLabel>(C::fleche);
    EXPECT_EQ(fleche->text(), QString(QChar(0x2B07)));
    // An opaque background would hide the part of the sketch around the arrow.
    EXPECT_FALSE(fleche->autoFillBackground());
    EXPECT_TRUE(a_du_rouge(rendu(*fleche)));

    // A character no font has: the arrow is drawn all the same.
    const char32_t sans_glyphe = 0x10FFFD;
    // A precondition: if the font had this character, the check below would no longer show that
    // the arrow is drawn without a glyph.
    ASSERT_FALSE(QFontMetrics(fleche->font()).inFontUcs4(sans_glyphe));
    // The count of 1 is needed because a single char32_t has no terminator. The character lies
    // beyond 16 bits and becomes a surrogate pair in the QString.
    fleche->setText(QString::fromUcs4(&sans_glyphe, 1));
    EXPECT_TRUE(a_du_rouge(rendu(*fleche)));
}

TEST_F(Fenetre, TheWindowHasA32PixelIcon) {
    const QPixmap icone = form->windowIcon().pixmap(32, 32);
    ASSERT_FALSE(icone.isNull());
    // QIcon may return a smaller pixmap than asked for but does not enlarge one, so this shows
    // that a picture of at least that size exists.
    EXPECT_EQ(icone.size(), QSize(32, 32));
    EXPECT_TRUE(a_du_rouge(icone.toImage()));
}

TEST_F(Fenetre, ThePanelIsWhiteWithItsCaptionCentredOnOneLine) {
    auto* panneau = w<QLabel>(C::question);
    form->montrer(C::question, true);
    EXPECT_EQ(panneau->alignment(), Qt::AlignCenter);
    EXPECT_FALSE(panneau->wordWrap());
    const QImage i = panneau->grab().toImage();
    // Eight pixels in at mid-height lies past the border and left of the centred caption, so only
    // the background can be there.
    EXPECT_EQ(i.pixelColor(8, i.height() / 2), Qt::white);
    EXPECT_NE(i.pixelColor(0, 0), Qt::white) << "its sunken border";
}

} // namespace
} // namespace trigonex::essai
