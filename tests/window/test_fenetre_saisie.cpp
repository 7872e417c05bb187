// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers over the real exercise: Enter in the four boxes, the
// unit list, the error box and the introduction button.
#include "messages.h"
#include "test_fenetre.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace trigonex::essai {
namespace {

using C = Controle;

// A string_view need not end with a null character, so the length is passed along.
QString en_qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Sees key presses that a box lets through to its parent.
class Espion : public QObject {
public:
    int entrees = 0;

protected:
    // Counts and passes the event on, so watching does not change where Enter goes. Both the main
    // and the keypad Enter count.
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(evenement)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter)
                ++entrees;
        }
        return QObject::eventFilter(objet, evenement);
    }
};

// Does not own its name: the pointer leads into the static strings kept by cas_entree.
struct CasEntree {
    const char* nom;
    C boite;
    Qt::Key touche;
    Qt::KeyboardModifiers modificateurs;
};

// Google Test finds this by the argument's type and prints the case's name in failures instead of
// its raw bytes.
void PrintTo(const CasEntree& cas, std::ostream* sortie) {
    *sortie << cas.nom;
}

// The base is already a test fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class Entree : public Fenetre, public ::testing::WithParamInterface<CasEntree> {};

// Enter reaches the box's key-down handler, types nothing and goes no further.
TEST_P(Entree, TypesNothingAndReachesTheHandler) {
    const CasEntree& cas = GetParam();
    // A sound name and long side: Enter in their boxes opens no box.
    form->ecrire(C::info1, "ABC");
    form->ecrire(C::info2, "[CA]");
    // Each box gets content that suits it: "ABC" for the name, "[CA]" for the long side, "3" for
    // the two number boxes. It is then shown, since a hidden widget cannot take the focus.
    form->ecrire(cas.boite, cas.boite == C::info1 ? "ABC" : cas.boite == C::info2 ? "[CA]" : "3");
    form->montrer(cas.boite, true);
    focus(cas.boite);
    auto* boite = w<QLineEdit>(cas.boite);
    // Inside "ABC" or "[CA]", not at an end, so an inserted character or a moved cursor would
    // show.
    boite->setCursorPosition(1);
    const QString avant = boite->text();
    // The handler must take the key before QLineEdit acts on it, so returnPressed must stay
    // silent.
    int retours = 0;
    QObject::connect(boite, &QLineEdit::returnPressed, [&] { ++retours; });
    Espion espion;
    // A key event that a widget ignores goes to its parent. Watching both the parent of the
    // controls and the form catches Enter at either stage.
    w(C::Image1)->parentWidget()->installEventFilter(&espion);
    form->installEventFilter(&espion);

    appuyer(cas.touche, cas.modificateurs);

    EXPECT_EQ(boite->text(), avant);
    EXPECT_EQ(boite->cursorPosition(), 1);
    EXPECT_EQ(retours, 0);
    EXPECT_EQ(espion.entrees, 0) << "Enter went on to the window";
    // The next field appearing proves that the handler ran; without this, a box that merely
    // swallowed Enter would pass.
    if (cas.boite == C::info1) {
        EXPECT_TRUE(w(C::info2)->isVisible()) << "the name was checked";
    }
    if (cas.boite == C::info2) {
        EXPECT_TRUE(w(C::info4)->isVisible()) << "the long side was checked";
    }
}

// Crosses 4 boxes with 5 ways of pressing Enter into 20 cases, named like "info1_KeypadEnter":
// letters, digits and underscores, as Google Test requires of test names.
std::vector<CasEntree> cas_entree() {
    const std::pair<const char*, C> boites[] = {{"case_reponse", C::case_reponse},
                                                {"info1", C::info1},
                                                {"info2", C::info2},
                                                {"resultat", C::resultat}};
    const std::tuple<const char*, Qt::Key, Qt::KeyboardModifiers> touches[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
        {"ShiftReturn", Qt::Key_Return, Qt::ShiftModifier},
        {"CtrlReturn", Qt::Key_Return, Qt::ControlModifier},
        {"AltReturn", Qt::Key_Return, Qt::AltModifier},
    };
    // Static because the cases keep pointers into these strings long after this function has
    // returned.
    static std::vector<std::string> noms;
    std::vector<CasEntree> cas;
    for (const auto& [boite, c] : boites)
        for (const auto& [touche, k, m] : touches) {
            noms.push_back(std::string(boite) + "_" + touche);
            // The name stays null for now: noms is still growing, and a reallocation would move
            // the strings and leave earlier pointers dangling.
            cas.push_back({nullptr, c, k, m});
        }
    // All names are in place, so their addresses are stable. Both vectors were filled side by
    // side, so the same index fits both.
    for (std::size_t i = 0; i < cas.size(); ++i)
        cas[i].nom = noms[i].c_str();
    return cas;
}

INSTANTIATE_TEST_SUITE_P(Fenetre, Entree, ::testing::ValuesIn(cas_entree()),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Fenetre, OtherKeysTypeAsUsual) {
    focus(C::info1);
    QTest::keyClicks(QApplication::focusWidget(), "Ab c");
    EXPECT_EQ(form->texte(C::info1), "Ab c");
}

TEST_F(Fenetre, EnterWithAWrongNameShowsTheMessageAndKeepsTheText) {
    focus(C::info1);
    QTest::keyClicks(QApplication::focusWidget(), "AB");
    guichet.puis(ok());
    appuyer(Qt::Key_Return);
    // The introduction is box 0 and the error box 1.
    ASSERT_EQ(guichet.vues().size(), 2u);
    EXPECT_EQ(guichet.vues()[1].texte, en_qt(messages::nom_trois_lettres));
    EXPECT_EQ(form->texte(C::info1), "AB");
    EXPECT_TRUE(attendre([&] { return controle_focalise() == C::info1; }))
        << "the keyboard is back in the name box";
}

// --- The unit list ----------------------------------------------------------------

// Name and long side entered: the empty unit list is shown.
class Unites : public Fenetre {
protected:
    void SetUp() override {
        Fenetre::SetUp();
        // A failed assertion in the base set-up returns from that method alone, so without this
        // check the steps below would run on a half-built window.
        if (HasFatalFailure())
            return;
        focus(C::info1);
        QTest::keyClicks(QApplication::focusWidget(), "ABC");
        // Enter moves the focus to the long-side box, which is why the next keys can go to the
        // focused widget.
        appuyer(Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "[CA]");
        appuyer(Qt::Key_Return);
        ASSERT_TRUE(liste()->isVisible());
        ASSERT_EQ(liste()->currentText(), "");
    }
    QComboBox* liste() const { return w<QComboBox>(C::info4); }
    bool depart_visible() const { return w(C::Button1)->isVisible(); }
};

TEST_F(Unites, HoldsTheElevenUnitsInOrderEighteenPixelsHigh) {
    QStringList elements;
    for (int i = 0; i < liste()->count(); ++i)
        elements << liste()->itemText(i);
    EXPECT_EQ(elements,
              (QStringList{"mm", "cm", "dm", "m", "dam", "hm", "km", "in", "ft", "yd", "fm"}));
    // The rows are measured with the drop-down on screen, once the view has been laid out.
    liste()->showPopup();
    QAbstractItemView* vue = liste()->view();
    ASSERT_TRUE(attendre([&] { return vue->isVisible(); }));
    for (int i = 0; i < liste()->count(); ++i)
        EXPECT_EQ(vue->visualRect(vue->model()->index(i, 0)).height(), 18) << i;
    liste()->hidePopup();
}

TEST_F(Unites, TypingCompletesFromTheFirstMatchingItemWithTheAddedPartSelected) {
    // Each case is the text typed, the text then shown and the selected part. "m" stops at "mm",
    // the first item that begins with it; "da" passes over "dm" to reach "dam"; "K" matches
    // whatever the case and takes the list's spelling; "x" matches nothing and stays alone.
    const std::vector<std::tuple<const char*, QString, QString>> cas{
        {"m", "mm", "m"}, {"d", "dm", "m"}, {"da", "dam", "m"},
        {"K", "km", "m"}, {"i", "in", "n"}, {"x", "x", ""},
    };
    for (const auto& [tape, complete, choisi] : cas) {
        SCOPED_TRACE(tape);
        form->ecrire(C::info4, "");
        focus(C::info4);
        QTest::keyClicks(QApplication::focusWidget(), tape);
        // The result is not checked here: on a timeout the two expectations below fail and show
        // the actual texts.
        attendre([&] { return liste()->currentText() == complete; }, 1000);
        EXPECT_EQ(liste()->currentText(), complete);
        EXPECT_EQ(liste()->lineEdit()->selectedText(), choisi);
    }
}

TEST_F(Unites, TypingIsAChangeAndShowsTheStartButton) {
    focus(C::info4);
    QTest::keyClicks(QApplication::focusWidget(), "m");
    EXPECT_TRUE(depart_visible());
    EXPECT_EQ(form->texte(C::info4), "mm");
}

TEST_F(Unites, ChoosingWithTheKeyboardIsAChange) {
    focus(C::info4);
    // From the empty list, Down picks the first item.
    appuyer(Qt::Key_Down);
    EXPECT_EQ(form->texte(C::info4), "mm");
    EXPECT_TRUE(depart_visible());
}

TEST_F(Unites, ChoosingInTheDropDownIsAChange) {
    liste()->showPopup();
    QAbstractItemView* vue = liste()->view();
    ASSERT_TRUE(attendre([&] { return vue->isVisible(); }));
    // Row 1 is "cm", after "mm" in row 0.
    const QModelIndex cm = vue->model()->index(1, 0);
    vue->scrollTo(cm);
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the view
    // around it.
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(cm).center());
    ASSERT_TRUE(attendre([&] { return !vue->isVisible(); }));
    EXPECT_EQ(form->texte(C::info4), "cm");
    EXPECT_TRUE(depart_visible());
}

TEST_F(Unites, TextSetByTheProgramIsNoChange) {
    EXPECT_FALSE(depart_visible()) << "the long side's check emptied the list";
    // One text that is an item of the list and one that is not: neither may count as the pupil's
    // change.
    form->ecrire(C::info4, "cm");
    form->ecrire(C::info4, "pieds");
    EXPECT_EQ(form->texte(C::info4), "pieds");
    EXPECT_FALSE(depart_visible());
}

TEST_F(Unites, ADisabledListTakesNoTyping) {
    form->activer(C::info4, false);
    w(C::info4)->setFocus();
    // Sent straight to the inner edit field, as a disabled list cannot take the focus.
    QTest::keyClicks(w<QComboBox>(C::info4)->lineEdit(), "m");
    EXPECT_EQ(form->texte(C::info4), "");
    EXPECT_FALSE(depart_visible());
}

// --- Whole handlers ------------------------------------------------------------------

// Through the start button to step 1, the unit cm chosen.
class Mesures : public Unites {
protected:
    void SetUp() override {
        Unites::SetUp();
        if (HasFatalFailure())
            return;
        focus(C::info4);
        // "c" is enough: "cm" is the one unit beginning with it, and the completion counts as a
        // change, which shows the start button.
        QTest::keyClicks(QApplication::focusWidget(), "c");
        guichet.puis(ok()); // the instructions
        w<QPushButton>(C::Button1)->click();
        ASSERT_EQ(form->exercice().etape, 1);
        ASSERT_TRUE(attendre([&] { return controle_focalise() == C::case_reponse; }));
    }
};

TEST_F(Mesures, TheStartPlacesTheArrowAndTheBoxesAtSideOne) {
    // The answer box sits 28 pixels above the arrow (200 - 28 = 172) and the unit box 103 to its
    // right (444 + 103 = 547).
    EXPECT_EQ(w(C::fleche)->pos(), QPoint(444, 200));
    EXPECT_EQ(w(C::case_reponse)->pos(), QPoint(444, 172));
    EXPECT_EQ(w(C::unite)->pos(), QPoint(547, 172));
    EXPECT_EQ(form->texte(C::unite), "cm");
    EXPECT_EQ(form->texte(C::sommet0), "B");
    EXPECT_FALSE(w(C::info4)->isEnabled());
    EXPECT_TRUE(w(C::question)->isVisible());
}

// An error escaping a handler is shown in the error box; the rest of the
// handler is abandoned and the program goes on.
TEST_F(Mesures, AnErrorInAHandlerReachesTheErrorBoxAndTheProgramGoesOn) {
    QTest::keyClicks(QApplication::focusWidget(), "1E2467"); // its square overflows
    guichet.puis(ok());
    appuyer(Qt::Key_Return);
    // The introduction, the instructions, then the error.
    ASSERT_EQ(guichet.vues().size(), 3u);
    const Vue& erreur = guichet.vues().back();
    EXPECT_EQ(erreur.icone, QMessageBox::Critical);
    EXPECT_EQ(erreur.titre, QStringLiteral("Test_fenetre"));
    EXPECT_EQ(erreur.boutons, QStringList{"OK"});
    EXPECT_FALSE(erreur.texte.isEmpty());
    // An unchanged step and an unmoved arrow show that nothing after the failing calculation took
    // effect.
    EXPECT_EQ(form->exercice().etape, 1) << "the rest of the handler was abandoned";
    EXPECT_EQ(w(C::fleche)->pos(), QPoint(444, 200));

    ASSERT_TRUE(attendre([&] { return controle_focalise() == C::case_reponse; }));
    // Without this, "3" would be added to the number that failed.
    w<QLineEdit>(C::case_reponse)->clear();
    QTest::keyClicks(QApplication::focusWidget(), "3");
    appuyer(Qt::Key_Return);
    EXPECT_EQ(form->exercice().etape, 2);
    EXPECT_EQ(form->texte(C::cote1), "3 cm");
}

// Everything the pupil can see of the window.
struct Etat {
    // Text, visible, enabled and geometry of each control, in the order of the conception table,
    // so the defaulted comparison pairs like with like.
    std::vector<std::tuple<std::string, bool, bool, QRect>> controles;
    friend bool operator==(const Etat&, const Etat&) = default;
};

Etat etat(TForm1& form) {
    Etat e;
    for (const Conception& d : conception) {
        QWidget* c = form.controle(d.controle);
        e.controles.emplace_back(form.texte(d.controle), c->isVisible(), c->isEnabled(),
                                 c->geometry());
    }
    return e;
}

TEST_F(Mesures, TheIntroductionButtonShowsTheIntroductionAndChangesNothingElse) {
    QTest::keyClicks(QApplication::focusWidget(), "3");
    appuyer(Qt::Key_Return);
    // Left without Enter on purpose: the comparison then also covers an answer half typed.
    QTest::keyClicks(QApplication::focusWidget(), "4");
    const Etat avant = etat(*form);
    // Copies taken before the click, as the exercise itself is what might change.
    const auto etape = form->exercice().etape;
    const auto longueur = form->exercice().cote_un.longueur;

    guichet.puis(ok());
    w<QPushButton>(C::Button3)->click();

    ASSERT_EQ(guichet.vues().size(), 3u);
    EXPECT_EQ(guichet.vues().back().texte, en_qt(messages::introduction));
    EXPECT_EQ(guichet.vues().back().icone, QMessageBox::NoIcon);
    EXPECT_TRUE(guichet.vues().back().modale_application);
    EXPECT_TRUE(etat(*form) == avant);
    EXPECT_EQ(form->exercice().etape, etape);
    EXPECT_EQ(form->exercice().cote_un.longueur, longueur);
}

} // namespace
} // namespace trigonex::essai
