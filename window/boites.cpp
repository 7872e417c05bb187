// SPDX-License-Identifier: GPL-3.0-or-later
#include "boites.h"

#include "descriptions_boites.h"
#include "frontal.h"
#include "interfaces_accessibles.h"
#include "parole.h"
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
#include <algorithm>
#include <functional>
#include <vector>

namespace trigonex {

namespace {

QString en_qt(std::string_view texte) {
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

std::string majuscules(std::string_view texte) {
    return en_qt(texte).toUpper().toStdString();
}

std::string minuscules(std::string_view texte) {
    return en_qt(texte).toLower().toStdString();
}

} // namespace

QString titre_application(const QString& chemin_programme) {
    return QString::fromStdString(
        titre_application(chemin_programme.toStdString(), majuscules, minuscules));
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

QMessageBox::StandardButton bouton_standard(Role role) {
    switch (role) {
    case Role::oui:
        return QMessageBox::Yes;
    case Role::non:
        return QMessageBox::No;
    case Role::annuler:
        return QMessageBox::Cancel;
    case Role::ok:
    case Role::copier:
    case Role::imprimer:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon icone_de(Boite genre) {
    switch (genre) {
    case Boite::erreur:
        return QMessageBox::Critical;
    case Boite::confirmation:
        return QMessageBox::Question;
    case Boite::avertissement:
        return QMessageBox::Warning;
    default:
        return QMessageBox::NoIcon;
    }
}

QString titre_de(const DescriptionBoite& d, const QString& titre_appel) {
    switch (d.sorte_titre) {
    case Titre::application:
        return titre_application();
    case Titre::propre:
        return en_qt(d.titre);
    case Titre::appel:
        break;
    }
    return titre_appel;
}

// A message box of the kind `genre`, as its description says; the role of the
// button pressed, that of the one a close counts as, or nothing when a close
// counts as none.
std::optional<Role> boite_message(QWidget* parent, Boite genre, const QString& message,
                                  const QString& titre = {}) {
    const DescriptionBoite& d = description(genre);
    BoiteMessage boite(parent, icone_de(genre), titre_de(d, titre), message);
    std::vector<QPushButton*> boutons;
    for (const BoutonBoite& b : d.boutons())
        boutons.push_back(boite.bouton(bouton_standard(b.role), en_qt(b.legende)));
    boite.setDefaultButton(boutons[d.defaut]);
    boite.setEscapeButton(boutons[d.echap]);
    boite.exec();
    reactiver(parent);
    if (boite.fermee()) {
        if (!d.fermeture)
            return std::nullopt;
        return d.boutons()[*d.fermeture].role;
    }
    const auto k = std::ranges::find(boutons, boite.clickedButton()) - boutons.begin();
    return d.boutons()[static_cast<std::size_t>(k)].role;
}

// The buttons of a dialog of the kind `genre`, as its description says: "OK"
// accepts, "Cancel" rejects (as Escape and a close do), `copier` copies,
// `imprimer` prints.
QHBoxLayout* rangee_boutons(QDialog& boite, Boite genre, const std::function<void()>& copier = {},
                            const std::function<void()>& imprimer = {}) {
    const DescriptionBoite& d = description(genre);
    auto* rangee = new QHBoxLayout;
    rangee->addStretch();
    std::size_t k = 0;
    for (const BoutonBoite& b : d.boutons()) {
        auto* bouton = new QPushButton(en_qt(b.legende), &boite);
        if (b.role == Role::copier || b.role == Role::imprimer) {
            bouton->setAutoDefault(false);
            QObject::connect(bouton, &QPushButton::clicked, &boite,
                             b.role == Role::copier ? copier : imprimer);
        } else if (b.role == Role::annuler || b.role == Role::non) {
            QObject::connect(bouton, &QPushButton::clicked, &boite, &QDialog::reject);
        } else {
            QObject::connect(bouton, &QPushButton::clicked, &boite, &QDialog::accept);
        }
        bouton->setDefault(k++ == d.defaut);
        rangee->addWidget(bouton);
    }
    return rangee;
}

// Counts characters as the pupil sees them, not UTF-16 units.
class LongueurMaximale : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texte, int&) const override {
        return caracteres(texte.toStdString()).size() <= longueur_saisie_max ? Acceptable : Invalid;
    }
};

class BoiteRequete : public QDialog {
public:
    BoiteRequete(QWidget* parent, const QString& titre, const QString& invite,
                 const QString& valeur)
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

        auto* colonne = new QVBoxLayout(this);
        colonne->setSizeConstraint(QLayout::SetFixedSize);
        colonne->addWidget(texte);
        colonne->addWidget(champ_);
        colonne->addLayout(rangee_boutons(*this, Boite::requete));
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
                   const std::function<void(QWidget*)>& imprimer)
        : QDialog(parent) {
        installer_interfaces_accessibles();
        setWindowModality(Qt::ApplicationModal);
        setWindowTitle(titre);
        // Heard in words, line by line; seen and copied as written.
        auto* lignes = new LignesRedaction(texte, en_qt(dire(texte.toStdString())), this);
        lignes->setReadOnly(true);
        lignes->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        lignes->setTabChangesFocus(true);
        lignes->setAccessibleName(titre);
        lignes->setMinimumSize(largeur, hauteur);
        lignes->setObjectName(QStringLiteral("redaction"));

        auto* colonne = new QVBoxLayout(this);
        colonne->addWidget(lignes);
        colonne->addLayout(rangee_boutons(
            *this, Boite::redaction, [texte] { QGuiApplication::clipboard()->setText(texte); },
            [this, imprimer] { imprimer(this); }));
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
                     const std::function<void(QWidget*)>& imprimer) {
    BoiteRedaction boite(parent, titre, texte, imprimer);
    boite.exec();
    reactiver(parent);
}

void boite_information(QWidget* parent, const QString& message) {
    boite_message(parent, Boite::information, message);
}

void boite_erreur(QWidget* parent, const QString& message) {
    boite_message(parent, Boite::erreur, message);
}

Bouton boite_question(QWidget* parent, const QString& titre, const QString& message,
                      TypeQuestion type) {
    const std::optional<Role> role = boite_message(parent, boite_de(type), message, titre);
    if (!role)
        return Bouton::annuler;
    return role == Role::oui ? Bouton::oui : Bouton::non;
}

std::optional<QString> boite_requete(QWidget* parent, const QString& titre, const QString& invite,
                                     const QString& valeur) {
    BoiteRequete boite(parent, titre, invite, valeur);
    const bool accepte = boite.exec() == QDialog::Accepted;
    reactiver(parent);
    if (!accepte)
        return std::nullopt;
    return boite.texte();
}

} // namespace trigonex
