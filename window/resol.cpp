// SPDX-License-Identifier: GPL-3.0-or-later
#include "resol.h"

#include "accessible.h"
#include "boites.h"
#include "croquis.h"
#include "descriptions_boites.h"
#include "disposition.h"
#include "feuille_imprimee.h"
#include "interfaces_accessibles.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <utility>

namespace trigonex {

namespace {

using C = Controle;

// The window's outer place; with a usual frame its outer size is then about
// 738 x 549.
constexpr QPoint place_fenetre{192, 114};

constexpr int hauteur_police = 13;
constexpr int hauteur_police_grande = 16; // the panel and Memo1
constexpr int hauteur_fleche = 27;
constexpr int hauteur_unite = 18; // each item of the unit list

QString en_qt(std::string_view texte) {
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

QFont police(int pixels) {
    static const QString famille =
        QFontDatabase::families().contains(QStringLiteral("Comic Sans MS"), Qt::CaseInsensitive)
            ? QStringLiteral("Comic Sans MS")
            : QStringLiteral("Comic Neue");
    QFont f(famille);
    f.setPixelSize(pixels);
    return f;
}

bool est_entree(const QKeyEvent& appui) {
    return appui.key() == Qt::Key_Return || appui.key() == Qt::Key_Enter;
}

// The layout's extent: scroll bars appear when the window is smaller.
QSize etendue() {
    QSize taille;
    for (const Disposee& d : disposition)
        taille =
            taille.expandedTo(QSize(d.rect.gauche + d.rect.largeur, d.rect.haut + d.rect.hauteur));
    return taille;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), client_(new QWidget(this)), annonce_(new Annonce(this)) {
    installer_interfaces_accessibles();
    setObjectName(en_qt(nom_fenetre));
    setWindowTitle(QStringLiteral("TRIGONEX"));
    setWindowIcon(icone_fenetre());
    QPalette couleurs = palette();
    couleurs.setColor(QPalette::Window, couleurs.color(QPalette::Button));
    setPalette(couleurs);
    setFont(police(hauteur_police));

    for (const Conception& d : conception) // creation order is stacking order
        controles_[static_cast<std::size_t>(d.controle)] = creer(d);
    ordonner_tabulation();
    // A prompt names the box it stands before (and is reported as its label).
    for (const Conception& d : conception)
        if (const std::optional<Controle> invite = invite_de(d.controle))
            static_cast<QLabel*>(controle(*invite))->setBuddy(controle(d.controle));
    accorder_accessibilite();

    client_->setMinimumSize(etendue());
    auto* defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setFocusPolicy(Qt::NoFocus);
    defilement->setWidgetResizable(true); // a larger window leaves every control in place
    defilement->setWidget(client_);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(defilement);

    // Out of the layout and under it: it draws nothing anyway.
    annonce_->setGeometry(0, 0, 1, 1);
    annonce_->hide();
    annonce_->lower();

    resize(largeur_client, hauteur_client);
    move(place_fenetre);
    ecouter(feuille_);
    recevoir(Evenement::FormCreate);
}

TForm1::~TForm1() {
    // The controls outlive this part of the window for a moment and may still
    // signal (the unit list does as it loses the focus): nothing of it may
    // reach the exercise any more.
    for (QObject* enfant : findChildren<QObject*>()) {
        enfant->disconnect(this);
        enfant->removeEventFilter(this);
    }
}

QWidget* TForm1::creer(const Conception& d) {
    const QString texte = en_qt(d.texte);
    QWidget* w = nullptr;
    switch (d.genre) {
    case Genre::image:
        w = new Croquis(client_);
        break;
    case Genre::etiquette: {
        QLabel* etiquette = nullptr;
        if (d.controle == C::fleche) {
            etiquette = new Fleche(texte, client_);
            QPalette couleurs = etiquette->palette();
            couleurs.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
            etiquette->setPalette(couleurs);
            QFont f = etiquette->font();
            f.setPixelSize(hauteur_fleche);
            etiquette->setFont(f);
        } else {
            etiquette = new QLabel(texte, client_);
            // The prompts hide what lies under them; the sketch's labels do not.
            etiquette->setAutoFillBackground(se_dimensionne(d.controle));
        }
        etiquette->setTextFormat(Qt::PlainText);
        etiquette->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = etiquette;
        break;
    }
    case Genre::champ: {
        auto* saisie = new QLineEdit(texte, client_);
        if (valide_par_entree(d.controle))
            saisie->installEventFilter(this); // Enter: key-down and key-press handlers
        w = saisie;
        break;
    }
    case Genre::bouton: {
        auto* bouton = new QPushButton(texte, client_);
        bouton->setAutoDefault(true); // Enter presses the focused button
        const Evenement clic = evenement_de(d.controle);
        connect(bouton, &QPushButton::clicked, this, [this, clic] { recevoir(clic); });
        w = bouton;
        break;
    }
    case Genre::panneau: {
        auto* panneau = new Panneau(texte, client_);
        panneau->setTextFormat(Qt::PlainText);
        panneau->setFont(police(hauteur_police_grande));
        w = panneau;
        break;
    }
    case Genre::liste: {
        auto* liste = new ListeUnites(client_);
        liste->setEditable(true); // its completer completes inline, case ignored
        liste->setInsertPolicy(QComboBox::NoInsert);
        liste->setItemDelegate(new QStyledItemDelegate(liste));
        for (std::string_view u : unites)
            liste->addItem(en_qt(u));
        for (int i = 0; i < liste->count(); ++i)
            liste->setItemData(i, QSize(0, hauteur_unite), Qt::SizeHintRole);
        liste->setCurrentIndex(-1);
        liste->setEditText(texte);
        // The completion takes the item's own spelling: "K" gives "km", not
        // "Km", the added part still selected. Queued: the line edit connects
        // itself to the completer only when it gets the focus, after us.
        QLineEdit* saisie = liste->lineEdit();
        connect(
            saisie->completer(), qOverload<const QString&>(&QCompleter::highlighted), liste,
            [saisie](const QString& element) {
                if (saisie->text() == element ||
                    saisie->text().compare(element, Qt::CaseInsensitive) != 0)
                    return;
                const int tape =
                    saisie->hasSelectedText() ? saisie->selectionStart() : saisie->cursorPosition();
                saisie->setText(element);
                saisie->setSelection(tape, static_cast<int>(element.size()) - tape);
            },
            Qt::QueuedConnection);
        // Only the pupil's choice or typing is a change, never the program's.
        const Evenement changement = evenement_de(d.controle);
        connect(liste, &QComboBox::textActivated, this,
                [this, changement] { recevoir(changement); });
        connect(liste->lineEdit(), &QLineEdit::textEdited, this,
                [this, changement] { recevoir(changement); });
        w = liste;
        break;
    }
    case Genre::memo: {
        auto* memo = new QPlainTextEdit(texte, client_);
        memo->setFont(police(hauteur_police_grande));
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setTabChangesFocus(true);
        w = memo;
        break;
    }
    }
    w->setObjectName(en_qt(d.nom));
    const Rect& r = rect_de(d.controle);
    w->setGeometry(r.gauche, r.haut, r.largeur, r.hauteur);
    if (se_dimensionne(d.controle))
        w->adjustSize();
    if (!d.bulle.empty())
        w->setToolTip(en_qt(d.bulle));
    w->setVisible(d.visible);
    return w;
}

void TForm1::ordonner_tabulation() {
    std::vector<const Conception*> ordre;
    for (const Conception& d : conception)
        if (d.ordre_tabulation >= 0 && controle(d.controle)->focusPolicy() != Qt::NoFocus)
            ordre.push_back(&d);
    std::ranges::sort(ordre, {}, &Conception::ordre_tabulation);
    for (std::size_t i = 1; i < ordre.size(); ++i)
        setTabOrder(controle(ordre[i - 1]->controle), controle(ordre[i]->controle));
}

void TForm1::decrire(Controle c, std::string_view nom, std::string_view description) {
    QWidget* w = controle(c);
    // Qt names a box after the prompt it is the buddy of: the same text. The
    // unit list's name is that of its edit box, where the typing goes. A
    // label named in words that no longer need them (emptied, or a text said
    // as written) is named by its own text again.
    const bool etiquette = conception_de(c).genre == Genre::etiquette;
    if ((!nom.empty() || etiquette) && c != C::info2 && c != C::resultat) {
        QWidget* nomme = c == C::info4 ? static_cast<QComboBox*>(w)->lineEdit() : w;
        if (const QString n = en_qt(nom); nomme->accessibleName() != n)
            nomme->setAccessibleName(n);
    }
    if (const QString d = en_qt(description); w->accessibleDescription() != d)
        w->setAccessibleDescription(d);
}

void TForm1::afficher() {
    show();
    raise();
    activateWindow();
}

// --- Events -------------------------------------------------------------------

bool TForm1::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objet, evenement);
    const auto& appui = static_cast<const QKeyEvent&>(*evenement);
    // Enter whatever the modifiers; no other key has the code 13.
    const int touche = est_entree(appui) ? touche_entree : appui.key();
    const auto boite = std::ranges::find(controles_, objet);
    if (boite != controles_.end())
        recevoir(evenement_de(static_cast<Controle>(boite - controles_.begin())), touche);
    // Enter is consumed (the key-press handler): it types nothing, and no
    // button takes it as its own.
    return est_entree(appui);
}

// --- Ecran ------------------------------------------------------------------------

std::string TForm1::texte(Controle c) const {
    QWidget* w = controle(c);
    QString t;
    if (auto* etiquette = qobject_cast<QLabel*>(w))
        t = etiquette->text();
    else if (auto* saisie = qobject_cast<QLineEdit*>(w))
        t = saisie->text();
    else if (auto* liste = qobject_cast<QComboBox*>(w))
        t = liste->currentText();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        t = memo->toPlainText();
    else if (auto* bouton = qobject_cast<QPushButton*>(w))
        t = bouton->text();
    return t.toStdString();
}

void TForm1::ecrire_controle(Controle c, std::string_view texte) {
    QWidget* w = controle(c);
    const QString t = en_qt(texte);
    if (auto* etiquette = qobject_cast<QLabel*>(w)) {
        etiquette->setText(t);
        if (se_dimensionne(c))
            etiquette->adjustSize();
    } else if (auto* saisie = qobject_cast<QLineEdit*>(w)) {
        saisie->setText(t);
    } else if (auto* liste = qobject_cast<QComboBox*>(w)) {
        liste->setCurrentIndex(liste->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive));
        liste->setEditText(t);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        memo->setPlainText(t);
    } else if (auto* bouton = qobject_cast<QPushButton*>(w)) {
        bouton->setText(t);
    }
}

void TForm1::montrer_controle(Controle c, bool visible) {
    controle(c)->setVisible(visible);
}

void TForm1::placer_controle(Controle c, int gauche, int haut) {
    controle(c)->move(gauche, haut);
}

void TForm1::focaliser(Controle c) {
    controle(c)->setFocus();
}

void TForm1::activer(Controle c, bool actif) {
    controle(c)->setEnabled(actif);
}

void TForm1::annoncer(std::string_view texte) {
    if (texte.empty())
        return;
    if (isActiveWindow() && !QApplication::activeModalWidget())
        annonce_->dire(en_qt(texte));
    else
        annonce_en_attente_ = en_qt(texte);
}

void TForm1::changeEvent(QEvent* evenement) {
    QWidget::changeEvent(evenement);
    if (evenement->type() == QEvent::ActivationChange && isActiveWindow() &&
        !annonce_en_attente_.isEmpty())
        annonce_->dire(std::exchange(annonce_en_attente_, QString()));
}

void TForm1::information(std::string_view message) {
    boite_information(this, en_qt(message));
}

Bouton TForm1::poser_question(std::string_view titre, std::string_view message, TypeQuestion type) {
    return boite_question(this, en_qt(titre), en_qt(message), type);
}

void TForm1::montrer_erreur(std::string_view message) {
    boite_erreur(this, en_qt(message));
}

void TForm1::montrer_redaction(std::string_view titre, std::string_view texte) {
    boite_redaction(this, en_qt(titre), en_qt(texte), [this](QWidget* boite) { imprimer(boite); });
}

bool TForm1::peindre_feuille(QPagedPaintDevice& support, Date date) const {
    if (feuille_.redaction.empty())
        return false;
    // The labels as the window wrote them, where it shows them on the
    // sketch: the lengths too, which gave way to the areas on the screen
    // but not on paper, where they do not overlap.
    const QPoint origine = controle(C::Image1)->pos();
    std::vector<EtiquetteFeuille> etiquettes;
    for (Controle c : etiquettes_du_croquis) {
        const auto* e = qobject_cast<const QLabel*>(controle(c));
        if (e && !e->text().isEmpty())
            etiquettes.push_back({e->text(), e->geometry().translated(-origine)});
    }
    trigonex::peindre_feuille(support, feuille(feuille_.question, feuille_.redaction, date),
                              etiquettes, font());
    return true;
}

void TForm1::imprimer(QWidget* boite) const {
    const QDate aujourd_hui = QDate::currentDate();
    const Date date{aujourd_hui.day(), aujourd_hui.month(), aujourd_hui.year()};
    QPrinter imprimante(QPrinter::HighResolution);
    preparer_imprimante(imprimante, feuille(feuille_.question, feuille_.redaction, date));
    QPrintDialog dialogue(&imprimante, boite);
    dialogue.setOptions(QAbstractPrintDialog::PrintToFile);
    if (dialogue.exec() == QDialog::Accepted)
        peindre_feuille(imprimante, date);
    boite->activateWindow();
}

std::optional<std::string> TForm1::demander(std::string_view titre, std::string_view invite,
                                            std::string_view valeur) {
    const std::optional<QString> reponse =
        boite_requete(this, en_qt(titre), en_qt(invite), en_qt(valeur));
    if (!reponse)
        return std::nullopt;
    return reponse->toStdString();
}

} // namespace trigonex
