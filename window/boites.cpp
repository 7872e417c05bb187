// SPDX-License-Identifier: GPL-3.0-or-later
#include "boites.h"

#include "accessibilite.h"
#include "fenetre.h"
#include "texte.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>
#include <QWindow>

namespace trigonex {

QString titre_application(const QString& chemin_programme) {
    QString nom = QFileInfo(chemin_programme).fileName();
    nom.truncate(nom.indexOf(u'.') < 0 ? nom.size() : nom.indexOf(u'.'));
    if (nom.isEmpty())
        return nom;
    const qsizetype premier = nom.at(0).isHighSurrogate() && nom.size() > 1 ? 2 : 1;
    return nom.left(premier).toUpper() + nom.mid(premier).toLower();
}

QString titre_application() {
    QString chemin = QCoreApplication::applicationFilePath();
    if (chemin.isEmpty())
        chemin = QCoreApplication::arguments().value(0);
    return titre_application(chemin);
}

namespace {

// Boxes open in the middle of the screen, and take the keyboard themselves:
// without a window manager nothing else would activate them.
void centrer_et_activer(QWidget& boite) {
    // Before a box is first mapped some platforms (X11) do not know its frame
    // yet, and place its client area where the frame was asked for; the frame
    // of the window below, when there is one, is the best guess of it.
    const QMargins connues = boite.windowHandle()->frameMargins();
    QMargins marges = connues;
    if (marges.isNull())
        if (const QWidget* parent = boite.parentWidget(); parent && parent->window()->isVisible())
            marges = parent->window()->windowHandle()->frameMargins();
    const QSize cadre = boite.size().grownBy(marges);
    if (const QScreen* ecran = boite.screen()) {
        QPoint place = ecran->availableGeometry().center() -
                       QPoint((cadre.width() - 1) / 2, (cadre.height() - 1) / 2);
        if (connues.isNull())
            place += QPoint(marges.left(), marges.top());
        boite.move(place);
    }
    boite.raise();
    boite.activateWindow();
}

// Gives the keyboard back to the window once a box is gone, for the same
// reason.
void reactiver(QWidget* parent) {
    if (parent && parent->window()->isVisible())
        parent->window()->activateWindow();
}

// Some desktops put the affirmative button last; the pupil is told to click
// "Yes", which comes first, then "No".
class BoutonsDansLOrdre : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint indication, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retour) const override {
        if (indication == SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(indication, option, widget, retour);
    }
};

class BoiteMessage : public QMessageBox {
public:
    BoiteMessage(QWidget* parent, Icon icone, const QString& titre, const QString& message)
        : QMessageBox(parent) {
        installer_interfaces_accessibles(); // asked for as a screen reader reads
        setWindowModality(Qt::ApplicationModal);
        setIcon(icone);
        setWindowTitle(titre);
        setTextFormat(Qt::PlainText);
        setText(message);
        // Read out as the box opens, with its title (QMessageBox itself
        // raises the alert).
        setAccessibleDescription(message);
        if (auto* rangee = findChild<QDialogButtonBox*>()) {
            auto* style = new BoutonsDansLOrdre(QApplication::style()->name());
            style->setParent(rangee);
            rangee->setStyle(style);
        }
    }

    QPushButton* bouton(StandardButton type, const QString& texte) {
        QPushButton* b = addButton(type);
        b->setText(texte);
        b->setIcon(QIcon()); // words only, as the pupil is told to click "Yes"
        return b;
    }

    // Closed by its close button or Alt+F4 rather than by one of its buttons.
    bool fermee() const { return fermee_; }

protected:
    void showEvent(QShowEvent* evenement) override {
        QMessageBox::showEvent(evenement); // sizes the box first
        centrer_et_activer(*this);
    }

    // QMessageBox reports a close as its Escape button; keep them apart.
    void closeEvent(QCloseEvent* evenement) override {
        if (!clickedButton())
            fermee_ = true;
        QMessageBox::closeEvent(evenement);
    }

private:
    bool fermee_ = false;
};

void boite_ok(QWidget* parent, QMessageBox::Icon icone, const QString& message) {
    BoiteMessage boite(parent, icone, titre_application(), message);
    QPushButton* ok = boite.bouton(QMessageBox::Ok, QStringLiteral("OK"));
    boite.setDefaultButton(ok);
    boite.setEscapeButton(ok);
    boite.exec();
    reactiver(parent);
}

// Counts characters as the pupil sees them, not UTF-16 units.
class LongueurMaximale : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texte, int&) const override {
        return caracteres(texte.toStdString()).size() <= longueur_saisie_max ? Acceptable : Invalid;
    }
};

class BoiteSaisie : public QDialog {
public:
    BoiteSaisie(QWidget* parent, const QString& titre, const QString& invite, const QString& valeur)
        : QDialog(parent), champ_(new QLineEdit(valeur, this)) {
        installer_interfaces_accessibles(); // asked for as a screen reader reads
        setWindowModality(Qt::ApplicationModal);
        setWindowTitle(titre);

        auto* texte = new QLabel(invite, this);
        texte->setTextFormat(Qt::PlainText);
        texte->setWordWrap(true);
        texte->setFixedWidth(largeur_invite);
        // A screen reader reads the prompt once, as the name of the edit box
        // that has the focus: the box itself has no description repeating it.
        texte->setBuddy(champ_);
        champ_->setValidator(new LongueurMaximale(champ_));
        champ_->selectAll();

        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        auto* annuler = new QPushButton(QStringLiteral("Cancel"), this);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(annuler, &QPushButton::clicked, this, &QDialog::reject);

        auto* boutons = new QHBoxLayout;
        boutons->addStretch();
        boutons->addWidget(ok);
        boutons->addWidget(annuler);
        auto* colonne = new QVBoxLayout(this);
        colonne->setSizeConstraint(QLayout::SetFixedSize);
        colonne->addWidget(texte);
        colonne->addWidget(champ_);
        colonne->addLayout(boutons);
        champ_->setFocus();
    }

    QString texte() const { return champ_->text(); }

protected:
    void showEvent(QShowEvent* evenement) override {
        QDialog::showEvent(evenement);
        centrer_et_activer(*this);
        // As a message box does: the pupil must hear the question.
        QAccessibleEvent alerte(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alerte);
    }

private:
    static constexpr int largeur_invite = 300;
    QLineEdit* champ_;
};

// The write-up: its lines in a read-only text the keyboard moves through, so
// that a screen reader reads them one by one and Ctrl+A, Ctrl+C work.
class BoiteRedaction : public QDialog {
public:
    BoiteRedaction(QWidget* parent, const QString& titre, const QString& texte,
                   const QString& copier)
        : QDialog(parent) {
        installer_interfaces_accessibles();
        setWindowModality(Qt::ApplicationModal);
        setWindowTitle(titre);
        auto* lignes = new QPlainTextEdit(texte, this);
        lignes->setReadOnly(true);
        lignes->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        lignes->setTabChangesFocus(true);
        lignes->setAccessibleName(titre);
        lignes->setMinimumSize(largeur, hauteur);
        lignes->setObjectName(QStringLiteral("redaction"));

        auto* bouton_copier = new QPushButton(copier, this);
        bouton_copier->setAutoDefault(false);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setDefault(true);
        connect(bouton_copier, &QPushButton::clicked, this,
                [texte] { QGuiApplication::clipboard()->setText(texte); });
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);

        auto* boutons = new QHBoxLayout;
        boutons->addStretch();
        boutons->addWidget(bouton_copier);
        boutons->addWidget(ok);
        auto* colonne = new QVBoxLayout(this);
        colonne->addWidget(lignes);
        colonne->addLayout(boutons);
        lignes->setFocus();
    }

protected:
    void showEvent(QShowEvent* evenement) override {
        QDialog::showEvent(evenement);
        centrer_et_activer(*this);
    }

private:
    static constexpr int largeur = 620, hauteur = 110;
};

} // namespace

void boite_redaction(QWidget* parent, const QString& titre, const QString& texte,
                     const QString& copier) {
    BoiteRedaction boite(parent, titre, texte, copier);
    boite.exec();
    reactiver(parent);
}

void boite_information(QWidget* parent, const QString& message) {
    boite_ok(parent, QMessageBox::NoIcon, message);
}

void boite_erreur(QWidget* parent, const QString& message) {
    boite_ok(parent, QMessageBox::Critical, message);
}

Bouton boite_question(QWidget* parent, const QString& titre, const QString& message,
                      TypeQuestion type) {
    const bool confirmation = type == TypeQuestion::confirmation;
    BoiteMessage boite(parent, confirmation ? QMessageBox::Question : QMessageBox::Warning, titre,
                       message);
    QPushButton* oui = boite.bouton(QMessageBox::Yes, QStringLiteral("&Yes"));
    QPushButton* non = boite.bouton(QMessageBox::No, QStringLiteral("&No"));
    boite.setDefaultButton(oui);
    boite.setEscapeButton(non);
    boite.exec();
    reactiver(parent);
    if (boite.fermee())
        return Bouton::annuler;
    return boite.clickedButton() == oui ? Bouton::oui : Bouton::non;
}

std::optional<QString> boite_saisie(QWidget* parent, const QString& titre, const QString& invite,
                                    const QString& valeur) {
    BoiteSaisie boite(parent, titre, invite, valeur);
    const bool accepte = boite.exec() == QDialog::Accepted;
    reactiver(parent);
    if (!accepte)
        return std::nullopt;
    return boite.texte();
}

} // namespace trigonex
