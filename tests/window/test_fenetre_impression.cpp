// SPDX-License-Identifier: GPL-3.0-or-later
// The printed sheet from the desktop: "Imprimer" in the write-up box, by the
// keyboard, opens the print dialog; the sheet printed to a PDF file is one
// A4 page whose text a PDF reader finds, with nothing of the window on it.
#include "test_fenetre.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDate>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace trigonex::essai {
namespace {

using C = Controle;

// What a PDF reader of poppler-utils prints of `pdf`.
QString lire(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(20000) || p.exitCode() != 0) {
        ADD_FAILURE() << programme.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Blanks as one space: a line too long for the page is wrapped.
QString tasse(QString texte) {
    return texte.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// Today in French, as the sheet writes it. An independent copy of the
// months' names: the rule checked is the core's.
QString aujourd_hui() {
    static const QStringList mois{"janvier",   "février", "mars",     "avril",
                                  "mai",       "juin",    "juillet",  "août",
                                  "septembre", "octobre", "novembre", "décembre"};
    const QDate d = QDate::currentDate();
    return (d.day() == 1 ? QStringLiteral("1er") : QString::number(d.day())) + ' ' +
           mois[d.month() - 1] + ' ' + QString::number(d.year());
}

// A whole exercise by the keyboard (triangle ABC right-angled at B), to the
// congratulation.
class Impression : public Fenetre {
protected:
    void SetUp() override {
        Fenetre::SetUp();
        if (HasFatalFailure())
            return;
        commencer_abc();
        if (HasFatalFailure())
            return;
        for (const char* r : {"3", "4", "5", "9", "16", "25"})
            repondre(QString::fromLatin1(r));
        for (int k = 0; k < 3; ++k)
            guichet.puis(cliquer(QStringLiteral("Yes")));
        guichet.puis([](QDialog& boite) {
            QTest::keyClicks(boite.focusWidget(), QStringLiteral("B"));
            QTest::keyClick(boite.focusWidget(), Qt::Key_Return);
        });
        guichet.puis(ok()); // the congratulation
        repondre(QStringLiteral("25"));
        ASSERT_TRUE(w(C::Button5)->isVisible());
        redaction = QString::fromStdString(form->exercice().redaction());
        ASSERT_FALSE(redaction.isEmpty());
    }

    // Checks the PDF at `pdf`: one A4 page, the sheet's texts, vectors only,
    // nothing of the window.
    void verifier_feuille(const QString& pdf) {
        const QString info = lire(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
        const QString texte = tasse(lire(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
        for (const QString& attendu :
             QStringList{QStringLiteral("Le triangle ABC est-il rectangle ?"), aujourd_hui(),
                         QStringLiteral("Nom : ........ Classe : ........")} +
                 redaction.split('\n'))
            EXPECT_TRUE(texte.contains(tasse(attendu)))
                << "« " << attendu.toStdString() << " » not in: " << texte.toStdString();
        // The labels on the sketch, each a word of its own.
        const QStringList mots = texte.split(' ');
        for (const char* lettre : {"A", "B", "C"})
            EXPECT_TRUE(mots.contains(QString::fromLatin1(lettre))) << lettre;
        for (const char* etiquette : {"3 cm", "4 cm", "5 cm", "9 cm ²", "16 cm ²", "25 cm ²"})
            EXPECT_TRUE(texte.contains(QString::fromUtf8(etiquette))) << etiquette;
        for (const char* legende :
             {"Nouvelle recherche", "Voir la rédaction", "Revoir le message", "Copier", "Imprimer",
              "Je n'y arrive pas", "Tu trouves", "Le triangle s'appelle", "Le plus long côté",
              "Calcule la somme", "Rédaction", "Quelle sera"})
            EXPECT_FALSE(texte.contains(QString::fromUtf8(legende))) << legende;
        // Drawn as vectors: no picture in it, sharp at any resolution.
        const QString images = lire(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        EXPECT_EQ(images.trimmed().split('\n').size(), 2) << images.toStdString();
    }

    QString redaction;
    QTemporaryDir dossier;
};

TEST_F(Impression, TheKeyboardReachesImprimerWhichPrintsTheSheetAndLeavesTheBoxOpen) {
    const QString pdf = dossier.filePath(QStringLiteral("feuille.pdf"));
    QString nom, dialogue;
    bool encore_ouverte = false;
    guichet.puis([&](QDialog& boite) {
        // From the text, Tab: "Copier", then "Imprimer", named for a screen reader.
        ASSERT_TRUE(attendre(
            [&] { return qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()) != nullptr; }));
        appuyer(Qt::Key_Tab);
        appuyer(Qt::Key_Tab);
        auto* imprimer = qobject_cast<QPushButton*>(QApplication::focusWidget());
        ASSERT_NE(imprimer, nullptr);
        nom = QAccessible::queryAccessibleInterface(imprimer)->text(QAccessible::Name);
        EXPECT_FALSE(imprimer->isDefault()) << "Enter still answers OK";
        guichet.puis([&](QDialog& d) {
            auto* impression = qobject_cast<QPrintDialog*>(&d);
            dialogue = d.metaObject()->className();
            ASSERT_NE(impression, nullptr);
            // As if "Print to file (PDF)" were chosen with this name.
            impression->printer()->setOutputFormat(QPrinter::PdfFormat);
            impression->printer()->setOutputFileName(pdf);
            impression->done(QDialog::Accepted);
        });
        appuyer(Qt::Key_Space);
        encore_ouverte = boite.isVisible();
        // The keyboard back in the box, on the button pressed.
        EXPECT_TRUE(attendre([&] { return QApplication::focusWidget() == imprimer; }));
        QTest::keyClick(&boite, Qt::Key_Escape);
    });
    w<QPushButton>(C::Button5)->click();
    EXPECT_EQ(nom, QStringLiteral("Imprimer"));
    EXPECT_TRUE(dialogue.contains(QStringLiteral("PrintDialog"))) << dialogue.toStdString();
    EXPECT_TRUE(encore_ouverte) << "the write-up stays open after printing";
    ASSERT_EQ(guichet.vues().size(), 9u);
    EXPECT_EQ(guichet.vues()[7].boutons, (QStringList{"Copier", "&Imprimer", "OK"}));
    verifier_feuille(pdf);
}

TEST_F(Impression, AltIPressesImprimerAndACancelledDialogPrintsNothing) {
    const QString pdf = dossier.filePath(QStringLiteral("rien.pdf"));
    guichet.puis([&](QDialog& boite) {
        guichet.puis([&](QDialog& d) {
            auto* impression = qobject_cast<QPrintDialog*>(&d);
            ASSERT_NE(impression, nullptr);
            impression->printer()->setOutputFormat(QPrinter::PdfFormat);
            impression->printer()->setOutputFileName(pdf);
            QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
        });
        ASSERT_TRUE(attendre([&] { return QApplication::activeWindow() == &boite; }));
        // A button's access key clicks it a moment later, as it shows it pressed.
        QTest::keyClick(&boite, Qt::Key_I, Qt::AltModifier);
        ASSERT_TRUE(attendre([&] { return guichet.vues().size() == 9; }));
        ASSERT_TRUE(attendre([&] { return QApplication::activeWindow() == &boite; }));
        appuyer(Qt::Key_Return); // OK, the default
    });
    w<QPushButton>(C::Button5)->click();
    EXPECT_EQ(guichet.vues().size(), 9u) << "the print dialog opened";
    EXPECT_FALSE(QFile::exists(pdf));
}

// What "Imprimer" paints, on a PDF writer of any page size too: the sheet
// exists only once the write-up does.
TEST_F(Impression, TheSheetIsPaintedOnAnyPagedDeviceOnlyOnceWrittenUp) {
    const QString pdf = dossier.filePath(QStringLiteral("directe.pdf"));
    {
        QPrinter imprimante(QPrinter::HighResolution);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(pdf);
        imprimante.setPageSize(QPageSize(QPageSize::A4));
        const QDate d = QDate::currentDate();
        ASSERT_TRUE(form->peindre_feuille(imprimante, {d.day(), d.month(), d.year()}));
    }
    verifier_feuille(pdf);
    if (const char* copie = std::getenv("TRIGONEX_FEUILLE_PDF"))
        QFile::copy(pdf, QString::fromLocal8Bit(copie));

    w<QPushButton>(C::Button2)->click(); // a new exercise: no sheet any more
    QPrinter autre;
    autre.setOutputFormat(QPrinter::PdfFormat);
    autre.setOutputFileName(dossier.filePath(QStringLiteral("vide.pdf")));
    EXPECT_FALSE(form->peindre_feuille(autre, {1, 1, 2027}));
}

} // namespace
} // namespace trigonex::essai
