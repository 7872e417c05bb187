// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the window: the names and descriptions of
// the controls, read through Qt's accessibility interfaces as the real
// exercise moves on.
#include "frontal.h"
#include "interfaces_accessibles.h"
#include "messages.h"
#include "parole.h"
#include "test_fenetre.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <set>

namespace trigonex::essai {
namespace {

using C = Controle;

QString en_qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QAccessibleInterface& interface_de(QObject* objet) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(objet);
    if (!i)
        throw std::logic_error("no accessible interface");
    return *i;
}
QString nom(QObject* objet) {
    return interface_de(objet).text(QAccessible::Name);
}
QString description(QObject* objet) {
    return interface_de(objet).text(QAccessible::Description);
}

// The nine labels on the sketch, with what they say they are.
using Descriptions = std::vector<std::pair<C, QString>>;

void decrites(TForm1& form, const Descriptions& attendues) {
    for (const auto& [c, texte] : attendues) {
        SCOPED_TRACE(conception_de(c).nom);
        EXPECT_EQ(description(form.controle(c)), texte);
        // Their name is their visible text, as Qt gives it to any label, or
        // its words where it shows a measure (the program's own rule,
        // parole.h, which its tests check).
        const std::string vu = form.texte(c);
        EXPECT_EQ(nom(form.controle(c)), en_qt(dire(vu)));
        EXPECT_EQ(form.controle(c)->accessibleName().isEmpty(), dire(vu) == vu);
    }
}

TEST_F(Fenetre, EveryBoxIsNamedAfterItsPromptAndReportsItAsItsLabel) {
    const std::vector<std::tuple<C, QString, QAccessible::Role, std::optional<C>>> cas{
        {C::info1, "Le triangle s'appelle", QAccessible::EditableText, C::etape1},
        {C::info2, "Le plus long côté est", QAccessible::EditableText, C::etape2},
        {C::info4, "Quelle sera l'unité de longueur utilisée ?", QAccessible::ComboBox, C::etape4},
        {C::resultat, "Tu trouves :", QAccessible::EditableText, C::etape5},
        {C::case_reponse, "Combien mesure ce côté ?", QAccessible::EditableText, std::nullopt},
        {C::unite, "Unité", QAccessible::EditableText, std::nullopt},
        {C::Memo1, "Consigne", QAccessible::EditableText, std::nullopt},
    };
    for (const auto& [c, attendu, role, invite] : cas) {
        SCOPED_TRACE(conception_de(c).nom);
        QAccessibleInterface& i = interface_de(w(c));
        EXPECT_EQ(i.text(QAccessible::Name), attendu);
        EXPECT_EQ(i.role(), role);
        if (invite) {
            const auto etiquettes = i.relations(QAccessible::Label);
            ASSERT_EQ(etiquettes.size(), 1);
            EXPECT_EQ(etiquettes[0].first->object(), w(*invite));
        }
    }
    // The visible prompt keeps its trailing space.
    EXPECT_EQ(w<QLabel>(C::etape1)->text(), QStringLiteral("Le triangle s'appelle "));
}

TEST_F(Fenetre, IsAWindowNamedByItsCaption) {
    QAccessibleInterface& fenetre = interface_de(form.get());
    EXPECT_EQ(fenetre.role(), QAccessible::Window);
    EXPECT_EQ(fenetre.text(QAccessible::Name), QStringLiteral("TRIGONEX"));
}

TEST_F(Fenetre, TheSketchIsANamedPictureDescribedWithoutLettersBeforeTheStart) {
    QAccessibleInterface& croquis = interface_de(w(C::Image1));
    EXPECT_EQ(croquis.role(), QAccessible::Graphic);
    EXPECT_EQ(croquis.text(QAccessible::Name), QStringLiteral("Croquis"));
    EXPECT_EQ(croquis.text(QAccessible::Description),
              QStringLiteral("Un triangle avec un carré construit vers l'extérieur sur chacun de "
                             "ses côtés ; le plus long côté est en rouge. Un sommet en haut, un "
                             "en bas à gauche et un à droite."));

    EXPECT_EQ(nom(w(C::fleche)), QStringLiteral("Flèche"));
    EXPECT_EQ(description(w(C::fleche)), QStringLiteral("montre l'élément demandé"));

    decrites(*form, {
                        {C::sommet0, "sommet du haut"},
                        {C::sommet1, "sommet en bas à gauche"},
                        {C::sommet2, "sommet de droite"},
                        {C::cote1, "longueur du côté de gauche"},
                        {C::cote2, "longueur du côté en haut à droite"},
                        {C::cote0, "longueur du côté rouge"},
                        {C::aire1, "aire du carré construit sur le côté de gauche"},
                        {C::aire2, "aire du carré construit sur le côté en haut à droite"},
                        {C::aire0, "aire du carré construit sur le côté rouge"},
                    });
}

// Qt on Unix would name an editable list after its text ("cm").
TEST_F(Fenetre, TheUnitListKeepsItsPromptAsNameWhateverItHolds) {
    focus(C::info1);
    repondre("ABC");
    repondre("[CA]");
    focus(C::info4);
    QTest::keyClicks(QApplication::focusWidget(), "c");
    auto* liste = w<QComboBox>(C::info4);
    ASSERT_EQ(liste->currentText(), QStringLiteral("cm"));

    QAccessibleInterface& i = interface_de(liste);
    const QString invite = QStringLiteral("Quelle sera l'unité de longueur utilisée ?");
    EXPECT_EQ(i.text(QAccessible::Name), invite);
    EXPECT_EQ(i.text(QAccessible::Value), QStringLiteral("cm"));
    ASSERT_EQ(i.childCount(), 2);
    EXPECT_EQ(i.child(0)->object(), liste->view());
    EXPECT_EQ(i.child(0)->childCount(), 11) << "the items";
    EXPECT_EQ(i.child(1)->object(), liste->lineEdit());
    EXPECT_EQ(i.child(1)->text(QAccessible::Name), invite);
    EXPECT_EQ(i.indexOfChild(i.child(1)), 1);
    EXPECT_EQ(i.focusChild(), i.child(1));
    const QRect champ(liste->lineEdit()->mapToGlobal(QPoint()), liste->lineEdit()->size());
    EXPECT_EQ(i.childAt(champ.center().x(), champ.center().y()), i.child(1));

    // A screen reader's "press" opens and closes the list.
    ASSERT_NE(i.actionInterface(), nullptr);
    i.actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(attendre([&] { return liste->view()->isVisible(); }));
    i.actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(attendre([&] { return !liste->view()->isVisible(); }));
}

// --- As the exercise moves on ----------------------------------------------------

class Lecteur : public Fenetre {
protected:
    void SetUp() override {
        Fenetre::SetUp();
        if (!HasFatalFailure())
            commencer_abc();
    }
};

const Descriptions avec_lettres_abc{
    {C::sommet0, "sommet du haut"},
    {C::sommet1, "sommet en bas à gauche"},
    {C::sommet2, "sommet de droite"},
    {C::cote1, "longueur du côté BC"},
    {C::cote2, "longueur du côté BA"},
    {C::cote0, "longueur du côté CA"},
    {C::aire1, "aire du carré construit sur BC"},
    {C::aire2, "aire du carré construit sur BA"},
    {C::aire0, "aire du carré construit sur CA"},
};

// ABC with the long side [CA]: B at the top, C lower left, A on the right.
TEST_F(Lecteur, SketchLabelsNameTheirSidesAndSquaresByTheVertexLetters) {
    EXPECT_EQ(nom(w(C::sommet0)), QStringLiteral("B"));
    EXPECT_EQ(nom(w(C::sommet1)), QStringLiteral("C"));
    EXPECT_EQ(nom(w(C::sommet2)), QStringLiteral("A"));
    decrites(*form, avec_lettres_abc);
    EXPECT_EQ(description(w(C::Image1)),
              QStringLiteral("Un triangle avec un carré construit vers l'extérieur sur chacun de "
                             "ses côtés ; le plus long côté est en rouge. Sommets : B en haut, C "
                             "en bas à gauche, A à droite."));
}

struct Pas {
    int etape;
    const char* question;
    const char* montre;  // what the arrow points at
    const char* reponse; // the answer that leads to the next step
};

TEST_F(Lecteur, TheAnswerBoxSaysWhatIsAskedAndTheArrowWhatItShows) {
    const Pas pas[] = {
        {1, "Combien mesure ce côté ?", "le côté BC", "3"},
        {2, "Combien mesure ce côté ?", "le côté BA", "4"},
        {3, "Combien mesure ce côté ?", "le côté CA", "5"},
        {4, "Quelle est l'aire de ce carré ?", "le carré construit sur BC", "9"},
        {5, "Quelle est l'aire de ce carré ?", "le carré construit sur BA", "16"},
        {6, "Quelle est l'aire de ce carré ?", "le carré construit sur CA", "25"},
    };
    for (const Pas& p : pas) {
        SCOPED_TRACE(p.etape);
        ASSERT_EQ(form->exercice().etape, p.etape);
        EXPECT_EQ(nom(w(C::case_reponse)), QString::fromUtf8(p.question));
        EXPECT_EQ(nom(w(C::question)), QString::fromUtf8(p.question));
        EXPECT_EQ(description(w(C::case_reponse)),
                  QStringLiteral("la flèche montre ") + QString::fromUtf8(p.montre));
        EXPECT_EQ(description(w(C::fleche)),
                  QStringLiteral("montre l'élément demandé : ") + QString::fromUtf8(p.montre));
        ASSERT_EQ(controle_focalise(), C::case_reponse);
        repondre(p.reponse);
    }
    // The lengths and areas written onto the sketch are named in words.
    EXPECT_EQ(nom(w(C::aire1)), QStringLiteral("9 centimètres carrés"));
    EXPECT_EQ(nom(w(C::cote0)), QStringLiteral("5 centimètres"));
    EXPECT_EQ(description(w(C::unite)), QStringLiteral("centimètres carrés"));
    decrites(*form, avec_lettres_abc);

    // The sum step: no arrow, and the answer box, hidden, says no more
    // than its tooltip.
    ASSERT_EQ(form->exercice().etape, 7);
    EXPECT_EQ(description(w(C::fleche)), QStringLiteral("montre l'élément demandé"));
    EXPECT_EQ(description(w(C::case_reponse)), w(C::case_reponse)->toolTip());
    EXPECT_EQ(nom(w(C::resultat)), QStringLiteral("Tu trouves :"));
}

TEST_F(Lecteur, TheVertexQueryIsReadAndNewResearchForgetsTheLetters) {
    for (const char* reponse : {"3", "4", "5", "9", "16", "25"})
        repondre(reponse);
    ASSERT_EQ(controle_focalise(), C::resultat);
    QTest::keyClicks(QApplication::focusWidget(), "25");
    for (int i = 0; i < 3; ++i)
        guichet.puis(cliquer("Yes"));
    const QString invite = QStringLiteral("En quel sommet le triangle ABC est-il rectangle ?");
    guichet.puis([&](QDialog& boite) {
        QAccessibleInterface& dialogue = interface_de(&boite);
        EXPECT_EQ(dialogue.role(), QAccessible::Dialog);
        EXPECT_EQ(dialogue.text(QAccessible::Name), QStringLiteral("TRIGONEX"));
        // The prompt is heard once: the box that has the focus is named by
        // it, and the dialog does not repeat it as its description.
        EXPECT_TRUE(dialogue.text(QAccessible::Description).isEmpty());
        ASSERT_NE(boite.focusWidget(), nullptr);
        EXPECT_EQ(nom(boite.focusWidget()), invite);
        QTest::keyClicks(boite.focusWidget(), "B");
        cliquer("OK")(boite);
    });
    guichet.puis(ok()); // the congratulation
    appuyer(Qt::Key_Return);
    ASSERT_TRUE(w(C::Button2)->isVisible());

    w<QPushButton>(C::Button2)->click();
    EXPECT_EQ(description(w(C::cote1)), QStringLiteral("longueur du côté de gauche"));
    EXPECT_EQ(description(w(C::aire0)),
              QStringLiteral("aire du carré construit sur le côté rouge"));
    EXPECT_TRUE(description(w(C::Image1)).endsWith(QStringLiteral("et un à droite.")));
}

// A screen reader joins the attribute runs of a line to read it: each edit
// box gives one run over its whole text, or its last character is lost.
TEST_F(Lecteur, EditBoxesGiveOneAttributeRunOverTheirWholeText) {
    auto* liste = w<QComboBox>(C::info4);
    const std::vector<std::pair<const char*, QLineEdit*>> boites{
        {"case_reponse", w<QLineEdit>(C::case_reponse)},
        {"info1", w<QLineEdit>(C::info1)},
        {"info4", liste->lineEdit()},
    };
    w<QLineEdit>(C::case_reponse)->setText(QStringLiteral("1E4933"));
    for (const auto& [nom_boite, boite] : boites) {
        SCOPED_TRACE(nom_boite);
        QAccessibleTextInterface* texte = interface_de(boite).textInterface();
        ASSERT_NE(texte, nullptr);
        const int n = texte->characterCount();
        ASSERT_GT(n, 1);
        EXPECT_EQ(texte->text(0, n), boite->text());
        for (int i = 0; i < n; ++i) {
            int debut = -1, fin = -1;
            EXPECT_TRUE(texte->attributes(i, &debut, &fin).isEmpty());
            EXPECT_EQ(std::pair(debut, fin), std::pair(0, n)) << "at " << i;
        }
        // The rest of the text interface is as Qt's own.
        boite->setSelection(1, n - 1);
        ASSERT_EQ(texte->selectionCount(), 1);
        int debut = -1, fin = -1;
        texte->selection(0, &debut, &fin);
        EXPECT_EQ(std::pair(debut, fin), std::pair(1, n));
        texte->setCursorPosition(n);
        EXPECT_EQ(texte->cursorPosition(), n);
        EXPECT_EQ(interface_de(boite).text(QAccessible::Value), boite->text());
        EXPECT_TRUE(interface_de(boite).state().editable);
    }
}

// What an accepted entry changed is told as a notification, which a screen
// reader speaks as it shows, without the keyboard leaving the answer box.
TEST_F(Lecteur, AnAcceptedEntryIsAnnouncedAsANotification) {
    repondre("3");
    const auto notifications = [this] {
        std::vector<QAccessibleInterface*> n;
        for (QWidget* enfant : form->findChildren<QWidget*>())
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(enfant);
                i && i->role() == QAccessible::Notification)
                n.push_back(i);
        return n;
    };
    ASSERT_EQ(notifications().size(), 1u);
    QAccessibleInterface& annonce = *notifications()[0];
    EXPECT_TRUE(attendre([&] { return !annonce.state().invisible; }));
    EXPECT_EQ(annonce.text(QAccessible::Name),
              QStringLiteral("longueur du côté BC, 3 centimètres. Combien mesure ce côté ? la "
                             "flèche montre le côté BA"));
    EXPECT_EQ(controle_focalise(), C::case_reponse);
    EXPECT_EQ(annonce.object()->parent(), form.get()) << "out of the window's layout";
}

// --- What a write re-describes, through the window's primitives alone ----------

// The window over the exercise with toolkit primitives that only record: the
// texts of the controls, and every call that names or describes one.
class FrontalEnregistre : public trigonex::Frontal {
public:
    FrontalEnregistre() {
        for (const Conception& d : conception)
            textes_[static_cast<std::size_t>(d.controle)] = d.texte;
        accorder_accessibilite();
    }

    struct Description {
        std::string nom, description;
    };
    std::map<C, Description> decrits; // every call since the last `oublier`
    std::size_t appels = 0;
    void oublier() {
        decrits.clear();
        appels = 0;
    }
    std::set<C> redecrits() const {
        std::set<C> c;
        for (const auto& [controle, d] : decrits)
            c.insert(controle);
        return c;
    }

    std::string texte(C c) const override { return textes_[static_cast<std::size_t>(c)]; }
    void focaliser(C) override {}
    void activer(C, bool) override {}
    void information(std::string_view) override {}
    std::optional<std::string> demander(std::string_view, std::string_view,
                                        std::string_view) override {
        return std::nullopt;
    }
    void montrer_redaction(std::string_view, std::string_view) override {}

protected:
    void ecrire_controle(C c, std::string_view t) override {
        textes_[static_cast<std::size_t>(c)] = t;
    }
    void montrer_controle(C, bool) override {}
    void placer_controle(C, int, int) override {}
    Bouton poser_question(std::string_view, std::string_view, TypeQuestion) override {
        return Bouton::annuler;
    }
    void decrire(C c, std::string_view nom, std::string_view description) override {
        decrits[c] = {std::string(nom), std::string(description)};
        ++appels;
    }
    void montrer_erreur(std::string_view) override {}

private:
    std::array<std::string, nombre_controles> textes_;
};

TEST(FenetreDecrite, EveryControlOnceBuiltThenOnlyWhatAWriteChanged) {
    FrontalEnregistre f;
    EXPECT_EQ(f.appels, nombre_controles) << "every control once the controls are built";
    f.oublier();

    // The letters and the question are the exercise's own (a side told by
    // its letters once both its ends have one, the sketch once all three
    // have: test_accessible.cpp): written by anything else, they change
    // nothing of what is told.
    for (const auto& [c, texte] : std::vector<std::pair<C, const char*>>{
             {C::sommet0, "B"}, {C::question, "Quelle est l'aire de ce carré ?"}}) {
        f.ecrire(c, texte);
        EXPECT_EQ(f.appels, 0u) << conception_de(c).nom;
    }
    // The measures on the sketch are told as written.
    const std::vector<std::tuple<C, const char*, std::set<C>>> ecritures{
        {C::cote1, "3 cm", {C::cote1}}, // named in words
        {C::cote1, "3 cm", {}},
        {C::cote1, "BC", {C::cote1}}, // named by its own text again
    };
    for (const auto& [c, texte, attendus] : ecritures) {
        SCOPED_TRACE(std::string(conception_de(c).nom) + " <- " + texte);
        f.ecrire(c, texte);
        EXPECT_EQ(f.redecrits(), attendus);
        EXPECT_EQ(f.appels, attendus.size()) << "each changed control once";
        f.oublier();
    }
    // What the exercise writes is told with its letters: ABC, long side
    // [CA] (each changed control once: TheArrowReDescribesOnlyWhatItShows).
    f.recevoir(Evenement::FormCreate);
    f.ecrire(C::info1, "ABC");
    f.ecrire(C::info2, "[CA]");
    f.ecrire(C::info4, "cm");
    f.recevoir(Evenement::Button1Click);
    EXPECT_EQ(f.decrits.at(C::cote1).description, "longueur du côté BC");
    EXPECT_EQ(f.decrits.at(C::Image1).nom, "Croquis");
    EXPECT_TRUE(f.decrits.at(C::Image1).description.ends_with(
        "Sommets : B en haut, C en bas à gauche, A à droite."));
}

TEST(FenetreDecrite, TheArrowReDescribesOnlyWhatItShows) {
    FrontalEnregistre f;
    f.recevoir(Evenement::FormCreate);
    f.ecrire(C::info1, "ABC");
    f.ecrire(C::info2, "[CA]");
    f.ecrire(C::info4, "cm");
    f.oublier();
    f.recevoir(Evenement::Button1Click);
    ASSERT_EQ(f.exercice().etape, 1);
    // The letters and the arrow on side 1: the sketch, its six side and
    // square labels, the arrow and the answer box, each once at most; and the
    // unit box, its unit in words.
    EXPECT_EQ(f.redecrits(),
              (std::set<C>{C::Image1, C::cote1, C::cote2, C::cote0, C::aire1, C::aire2, C::aire0,
                           C::fleche, C::case_reponse, C::unite}));
    EXPECT_EQ(f.appels, 10u);
    EXPECT_EQ(f.decrits.at(C::unite).description, "centimètres");
    EXPECT_EQ(f.decrits.at(C::case_reponse).description, "la flèche montre le côté BC");

    f.oublier();
    f.ecrire(C::case_reponse, "3");
    f.recevoir(Evenement::case_reponseKeyDown);
    ASSERT_EQ(f.exercice().etape, 2);
    // ... and the length written on side 1, named in words.
    EXPECT_EQ(f.redecrits(), (std::set<C>{C::fleche, C::case_reponse, C::cote1}));
    EXPECT_EQ(f.decrits.at(C::fleche).description, "montre l'élément demandé : le côté BA");
    EXPECT_EQ(f.decrits.at(C::cote1).nom, "3 centimètres");
}

} // namespace
} // namespace trigonex::essai
