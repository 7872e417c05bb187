// SPDX-License-Identifier: GPL-3.0-or-later
// The modal boxes over Qt: buttons, defaults, Escape, the close box, titles,
// icons, place and modality, on real Qt boxes.
#include "boites.h"
#include "descriptions_boites.h"
#include "frontal.h"
#include "test_fenetre.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>

namespace trigonex {

// GoogleTest finds PrintTo by argument-dependent lookup, so this one stands in trigonex, outside
// the anonymous namespace where the tests are. Without it a failed parameter would show as a bare
// number or bytes.
void PrintTo(TypeQuestion type, std::ostream* sortie) {
    *sortie << (type == TypeQuestion::confirmation ? "confirmation" : "avertissement");
}

namespace essai {
namespace {

// A Yes/No box as every window asks it: the title its kind gives.
Bouton question_titree(QWidget* parent, const QString& message, TypeQuestion type) {
    // A string_view need not end in a null character, so its length goes to fromUtf8 with its
    // pointer.
    const std::string_view titre = titre_question(type);
    return boite_question(parent,
                          QString::fromUtf8(titre.data(), static_cast<qsizetype>(titre.size())),
                          message, type);
}

// What both front ends render: a box whose Enter, Escape or close fell on no
// button, or on the copy or print button, could not be left by the keyboard.
TEST(DescriptionsBoites, EnterEscapeAndCloseAnswerTheBox) {
    // The list is written by hand: a new kind of box is checked only once it is added here.
    for (Boite b : {Boite::information, Boite::erreur, Boite::confirmation, Boite::avertissement,
                    Boite::requete, Boite::redaction}) {
        const DescriptionBoite& d = description(b);
        SCOPED_TRACE(std::string(d.nom));
        EXPECT_EQ(d.boite, b);
        const auto boutons = d.boutons();
        ASSERT_FALSE(boutons.empty());
        // The index is asserted to be in range before it is used, so a wrong table entry ends the
        // test with a message instead of reading past the list.
        for (std::size_t k : {d.defaut, d.echap}) {
            ASSERT_LT(k, boutons.size());
            EXPECT_NE(boutons[k].role, Role::copier);
            EXPECT_NE(boutons[k].role, Role::imprimer);
        }
        if (d.fermeture) {
            ASSERT_LT(*d.fermeture, boutons.size());
            EXPECT_NE(boutons[*d.fermeture].role, Role::copier);
            EXPECT_NE(boutons[*d.fermeture].role, Role::imprimer);
        }
        // Holds in both directions: a box marked propre must carry a title, and a box of another
        // sort must leave it empty.
        EXPECT_EQ(d.sorte_titre == Titre::propre, !d.titre.empty());
    }
}

// The directory goes first, then everything from the first dot, and the rest gets one capital and
// small letters. So "./mon.programme.tar.gz" gives "Mon", the dot in "/a.b/" cuts nothing,
// accented letters change case too, and "/opt/.cache", whose name starts with the dot, gives an
// empty title.
TEST(TitreApplication, IsTheProgramNameCapitalised) {
    const std::vector<std::pair<QString, QString>> cas{
        {"/usr/bin/trigonex", "Trigonex"}, {"C:/Programmes/TRIGONEX.EXE", "Trigonex"},
        {"./mon.programme.tar.gz", "Mon"}, {"/a.b/c/ÉLÈVE", "Élève"},
        {"trigonex", "Trigonex"},          {"/opt/.cache", ""},
    };
    for (const auto& [chemin, titre] : cas)
        EXPECT_EQ(titre_application(chemin), titre) << chemin.toStdString();
}

// The boxes open over a small window in a corner, to show that they are
// centred on the screen and not on their parent.
class Boites : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no box is opened over a parent
    // that never reached the screen.
    void SetUp() override {
        application();
        parent.setGeometry(10, 10, 120, 80);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    // A reply still waiting means that a box the test counted on did not open.
    void TearDown() override { EXPECT_TRUE(guichet.tout_repondu()); }

    // For tests that have opened exactly one box. Those that open several in a loop read
    // guichet.vues().back() themselves.
    const Vue& vue() {
        EXPECT_EQ(guichet.vues().size(), 1u);
        return guichet.vues().back();
    }
    // The centre is that of the available area, without panels or task bars. Two pixels of total
    // drift are allowed for rounding of odd and even sizes: (1, 1) passes, (2, 1) does not.
    void est_centree(const Vue& v) {
        const QPoint centre = parent.screen()->availableGeometry().center();
        EXPECT_LE((v.cadre.center() - centre).manhattanLength(), 2)
            << v.cadre.x() << "," << v.cadre.y() << " " << v.cadre.width() << "x"
            << v.cadre.height();
    }

    Guichet guichet; // first: it makes the application, which `parent` needs
    QWidget parent;
};

struct CasQuestion {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* nom;
    // A plain function pointer, which a lambda without captures converts to. The reply is thus
    // built when the test runs, not while the static table is initialised.
    Guichet::Reponse (*reponse)();
    Bouton attendu;
};

void PrintTo(const CasQuestion& cas, std::ostream* sortie) {
    *sortie << cas.nom;
}

// Boites supplies the parent window and the replies, WithParamInterface the pair to test. Two
// kinds of question by eight ways to answer make sixteen tests.
class Question : public Boites,
                 public ::testing::WithParamInterface<std::tuple<TypeQuestion, CasQuestion>> {};

TEST_P(Question, AnswersByButtonKeyOrCloseBox) {
    const auto& [type, cas] = GetParam();
    // The reply has to be handed over first: the next call returns only when the box has been
    // answered.
    guichet.puis(cas.reponse());
    EXPECT_EQ(question_titree(&parent, "Y a-t-il égalité ?", type), cas.attendu);
    const Vue& v = vue();
    EXPECT_EQ(v.texte, QStringLiteral("Y a-t-il égalité ?"));
    EXPECT_EQ(v.boutons, (QStringList{"&Yes", "&No"}));
    if (type == TypeQuestion::confirmation) {
        EXPECT_EQ(v.titre, QStringLiteral("Confirm"));
        EXPECT_EQ(v.icone, QMessageBox::Question);
    } else {
        EXPECT_EQ(v.titre, QStringLiteral("Warning"));
        EXPECT_EQ(v.icone, QMessageBox::Warning);
    }
    EXPECT_TRUE(v.modale_application);
    est_centree(v);
}

// Escape answers No while the close box gives annuler, so a caller can tell a refusal from a box
// that was dismissed. Return and the keypad's Enter are distinct keys in Qt, hence a case for
// each. The letters Y and N are those marked by & in the button texts.
const CasQuestion cas_question[] = {
    {"Yes", [] { return cliquer("Yes"); }, Bouton::oui},
    {"No", [] { return cliquer("No"); }, Bouton::non},
    {"Enter", [] { return touche(Qt::Key_Return); }, Bouton::oui},
    {"KeypadEnter", [] { return touche(Qt::Key_Enter, Qt::KeypadModifier); }, Bouton::oui},
    {"Escape", [] { return touche(Qt::Key_Escape); }, Bouton::non},
    {"AccessKeyY", [] { return touche(Qt::Key_Y); }, Bouton::oui},
    {"AccessKeyN", [] { return touche(Qt::Key_N); }, Bouton::non},
    {"CloseBox", [] { return fermer(); }, Bouton::annuler},
};

INSTANTIATE_TEST_SUITE_P(
    Boites, Question,
    ::testing::Combine(::testing::Values(TypeQuestion::confirmation, TypeQuestion::avertissement),
                       ::testing::ValuesIn(cas_question)),
    [](const auto& info) {
        // The kind comes first because each case name occurs once for each kind, and GoogleTest
        // refuses duplicates: the keypad case yields ConfirmKeypadEnter and WarningKeypadEnter.
        return std::string(std::get<0>(info.param) == TypeQuestion::confirmation ? "Confirm"
                                                                                 : "Warning") +
               std::get<1>(info.param).nom;
    });

TEST_F(Boites, YesIsTheDefaultButtonAndHasTheFocus) {
    // Runs while the box is open, the only time its buttons and focus can be inspected. The ASSERT
    // macros need a function returning void, as this lambda does.
    guichet.puis([](QDialog& boite) {
        auto* message = qobject_cast<QMessageBox*>(&boite);
        ASSERT_NE(message, nullptr);
        ASSERT_NE(message->defaultButton(), nullptr);
        EXPECT_EQ(message->defaultButton()->text(), QStringLiteral("&Yes"));
        EXPECT_EQ(boite.focusWidget(), static_cast<QWidget*>(message->defaultButton()));
        EXPECT_EQ(message->escapeButton()->text(), QStringLiteral("&No"));
        // Ends the box; until something does, question_titree below does not return.
        message->defaultButton()->click();
    });
    EXPECT_EQ(question_titree(&parent, "?", TypeQuestion::confirmation), Bouton::oui);
}

TEST_F(Boites, InformationHasOneOkButtonNoIconAndTheProgramTitle) {
    // The tags must come back in the text as written, neither removed nor escaped.
    const QString message = QStringLiteral("Un message écrit <b>tel quel</b>.");
    const std::vector<std::pair<const char*, Guichet::Reponse>> cas{
        {"OK", ok()},
        {"Enter", touche(Qt::Key_Return)},
        {"Escape", touche(Qt::Key_Escape)},
        {"CloseBox", fermer()},
    };
    // One box opens at each turn and the views add up, so vue(), which expects a single one,
    // cannot serve here.
    for (const auto& [nom, reponse] : cas) {
        SCOPED_TRACE(nom);
        guichet.puis(reponse);
        boite_information(&parent, message);
        // Calling back() on an empty list is undefined, so this check must be fatal.
        ASSERT_FALSE(guichet.vues().empty());
        const Vue& v = guichet.vues().back();
        EXPECT_EQ(v.texte, message);
        EXPECT_EQ(v.boutons, QStringList{"OK"});
        EXPECT_EQ(v.icone, QMessageBox::NoIcon);
        // The caller passes no title: this one is the running test program's name, capitalised.
        // Renaming the executable changes the expected value here and in the error box's test.
        EXPECT_EQ(v.titre, QStringLiteral("Test_fenetre"));
        EXPECT_TRUE(v.modale_application);
        est_centree(v);
    }
}

TEST_F(Boites, ErrorBoxHasTheStopIconAndOk) {
    guichet.puis(touche(Qt::Key_Return));
    boite_erreur(&parent, "Dépassement de capacité.");
    const Vue& v = vue();
    EXPECT_EQ(v.texte, QStringLiteral("Dépassement de capacité."));
    EXPECT_EQ(v.icone, QMessageBox::Critical);
    EXPECT_EQ(v.boutons, QStringList{"OK"});
    EXPECT_EQ(v.titre, QStringLiteral("Test_fenetre"));
    est_centree(v);
}

// A screen reader reads a box's text with its title as it opens: the text is
// the box's description as well as its label's.
TEST_F(Boites, EveryMessageBoxOffersItsTextToAScreenReader) {
    const QString message = QStringLiteral("Tu as écrit deux fois le même sommet.");
    // Wrapping each call in a function of no arguments lets one loop drive boxes with different
    // signatures. The answers to the two questions are dropped, as only the open box matters here.
    const std::vector<std::pair<const char*, std::function<void()>>> cas{
        {"information", [&] { boite_information(&parent, message); }},
        {"confirmation", [&] { question_titree(&parent, message, TypeQuestion::confirmation); }},
        {"warning", [&] { question_titree(&parent, message, TypeQuestion::avertissement); }},
        {"error", [&] { boite_erreur(&parent, message); }},
    };
    for (const auto& [nom, ouvrir] : cas) {
        SCOPED_TRACE(nom);
        // Capturing by reference is sound because the reply runs inside ouvrir() below, while
        // message is still alive.
        guichet.puis([&](QDialog& boite) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&boite);
            ASSERT_NE(i, nullptr);
            EXPECT_EQ(i->role(), QAccessible::AlertMessage);
            EXPECT_EQ(i->text(QAccessible::Name), boite.windowTitle());
            EXPECT_EQ(i->text(QAccessible::Description), message);
            EXPECT_EQ(i->text(QAccessible::Value), message);
            // The text is said once, as the box's description: its label
            // says it is what the box controls, not a label of its own.
            auto* label = boite.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            // The name searched for is the one QMessageBox itself gives its text label, so this
            // check depends on Qt's internals.
            ASSERT_NE(label, nullptr);
            QAccessibleInterface* texte = QAccessible::queryAccessibleInterface(label);
            EXPECT_EQ(texte->text(QAccessible::Name), message);
            const auto controle = texte->relations(QAccessible::Controller);
            // The count is fixed before element 0 is read. Comparing pointers then works because
            // Qt keeps one accessible interface for each object.
            ASSERT_EQ(controle.size(), 1);
            EXPECT_EQ(controle[0].first, i);
            // fermer() makes a reply, which is applied at once to this box so that ouvrir() can
            // return.
            fermer()(boite);
        });
        ouvrir();
    }
}

// --- The text query ------------------------------------------------------------

QLineEdit& champ(QDialog& boite) {
    // findChild gives null when there is no such child, so the helper throws rather than form a
    // reference from null. The edit box belongs to the dialog: the reference must not outlive it.
    auto* c = boite.findChild<QLineEdit*>();
    if (!c)
        throw std::logic_error("the query has no edit box");
    return *c;
}

TEST_F(Boites, QueryShowsItsValueSelectedWithTheFocus) {
    guichet.puis([](QDialog& boite) {
        EXPECT_EQ(champ(boite).text(), QStringLiteral("B"));
        EXPECT_EQ(champ(boite).selectedText(), QStringLiteral("B"));
        EXPECT_EQ(boite.focusWidget(), &champ(boite));
        // The initial "B" is selected, so the typed letter replaces it. The result is "C"; had the
        // selection been lost, it would be "BC" or "CB".
        QTest::keyClicks(&champ(boite), "C");
        QTest::keyClick(&champ(boite), Qt::Key_Return);
    });
    EXPECT_EQ(boite_requete(&parent, "TRIGONEX",
                            "En quel sommet le triangle ABC est-il rectangle ?", "B"),
              QStringLiteral("C"));
    const Vue& v = vue();
    EXPECT_EQ(v.titre, QStringLiteral("TRIGONEX"));
    EXPECT_EQ(v.texte, QStringLiteral("En quel sommet le triangle ABC est-il rectangle ?"));
    EXPECT_EQ(v.boutons, (QStringList{"OK", "Cancel"}));
    EXPECT_TRUE(v.modale_application);
    est_centree(v);
}

TEST_F(Boites, QueryGivesTheTextOnOkOnly) {
    // Builds a reply that types "A" and then leaves the box by the given reply. fin is captured by
    // value because the returned lambda is called long after taper_puis has ended.
    const auto taper_puis = [](Guichet::Reponse fin) {
        return [fin](QDialog& boite) {
            QTest::keyClicks(&champ(boite), "A");
            fin(boite);
        };
    };
    // Text is typed in all five cases, so the last three show that it is discarded. They expect
    // nullopt, which differs from an empty string accepted with OK.
    const std::vector<std::tuple<const char*, Guichet::Reponse, std::optional<QString>>> cas{
        {"OK", taper_puis(cliquer("OK")), QStringLiteral("A")},
        {"Enter", taper_puis(touche(Qt::Key_Return)), QStringLiteral("A")},
        {"Cancel", taper_puis(cliquer("Cancel")), std::nullopt},
        {"Escape", taper_puis(touche(Qt::Key_Escape)), std::nullopt},
        {"CloseBox", taper_puis(fermer()), std::nullopt},
    };
    for (const auto& [nom, reponse, attendu] : cas) {
        SCOPED_TRACE(nom);
        guichet.puis(reponse);
        EXPECT_EQ(boite_requete(&parent, "TRIGONEX", "?", ""), attendu);
    }
}

TEST_F(Boites, QueryTakesAtMost255CharactersAsSeen) {
    // The limit counts letters, not UTF-16 units. The first two letters take one unit each and the
    // last two take two, so 255 of those are 510 units; a limit on units would stop after 127
    // whole letters.
    const std::vector<std::pair<const char*, QString>> cas{
        {"ascii", QStringLiteral("a")},
        {"precomposed", QStringLiteral("é")},
        {"decomposed", QStringLiteral("e\u0301")},
        {"outside the basic plane", QString::fromUcs4(U"\U0001F600", 1)},
    };
    for (const auto& [nom, lettre] : cas) {
        SCOPED_TRACE(nom);
        // 300 letters are entered, 45 more than fit. Checking the start for 255 and then 256 of
        // them pins the limit while leaving open whether part of a further letter follows.
        guichet.puis([lettre](QDialog& boite) {
            taper(champ(boite), lettre.repeated(300));
            cliquer("OK")(boite);
        });
        const std::optional<QString> texte = boite_requete(&parent, "TRIGONEX", "?", "");
        ASSERT_TRUE(texte.has_value());
        EXPECT_TRUE(texte->startsWith(lettre.repeated(255)));
        EXPECT_FALSE(texte->startsWith(lettre.repeated(256)));
    }
}

} // namespace
} // namespace essai
} // namespace trigonex
