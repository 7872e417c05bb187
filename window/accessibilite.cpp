// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibilite.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStringList>

namespace trigonex {

namespace {

using C = Controle;

// The unit list as an editable drop-down list, named like any other control:
// its own name, else its prompt's text. Its children are Qt's own: the list
// of items, then the edit box.
class ListeAccessible : public QAccessibleWidget {
public:
    explicit ListeAccessible(QComboBox* liste) : QAccessibleWidget(liste, QAccessible::ComboBox) {}

    QString text(QAccessible::Text quoi) const override {
        if (quoi == QAccessible::Value)
            return liste()->currentText();
        return QAccessibleWidget::text(quoi);
    }

    int childCount() const override { return liste()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int rang) const override {
        if (rang == 0)
            return QAccessible::queryAccessibleInterface(liste()->view());
        if (rang == 1 && liste()->isEditable())
            return QAccessible::queryAccessibleInterface(liste()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* enfant) const override {
        if (!enfant)
            return -1;
        if (enfant->object() == liste()->view())
            return 0;
        if (liste()->isEditable() && enfant->object() == liste()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QLineEdit* saisie = liste()->lineEdit();
        if (saisie && saisie->rect().contains(saisie->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }

    // The list is the focus proxy of its edit box, which is where the
    // typing goes.
    QAccessibleInterface* focusChild() const override {
        return liste()->isEditable() ? child(1) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (liste()->view()->isVisible())
            liste()->hidePopup();
        else
            liste()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* liste() const { return static_cast<QComboBox*>(widget()); }
};

// Qt's accessibility cache owns the interfaces a factory makes.
QAccessibleInterface* fabrique(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("trigonex::ListeUnites"))
        return new ListeAccessible(static_cast<QComboBox*>(objet));
    if (classe == QLatin1String("trigonex::Croquis"))
        return new QAccessibleWidget(static_cast<QWidget*>(objet), QAccessible::Graphic);
    // A plain widget would be a mere "filler" to a screen reader, not the
    // application's window.
    if (classe == QLatin1String("trigonex::TForm1"))
        return new QAccessibleWidget(static_cast<QWidget*>(objet), QAccessible::Window);
    return nullptr;
}

// The letters of a side's two ends, or nothing while one of them is unknown.
QString lettres(const QString& a, const QString& b) {
    return a.isEmpty() || b.isEmpty() ? QString() : a + b;
}

// The side that a side or a square stands on, by its letters.
QString lettres_du_cote(Partie partie, const Sommets& s) {
    switch (partie) {
    case Partie::cote1:
    case Partie::carre1:
        return lettres(s.haut, s.bas_gauche);
    case Partie::cote2:
    case Partie::carre2:
        return lettres(s.haut, s.droite);
    case Partie::cote0:
    case Partie::carre0:
        return lettres(s.bas_gauche, s.droite);
    case Partie::aucune:
        break;
    }
    return {};
}

// Where a side lies on the sketch, for the time its letters are unknown.
QString place_du_cote(Partie partie) {
    switch (partie) {
    case Partie::cote1:
    case Partie::carre1:
        return QStringLiteral("de gauche");
    case Partie::cote2:
    case Partie::carre2:
        return QStringLiteral("en haut à droite");
    case Partie::cote0:
    case Partie::carre0:
        return QStringLiteral("rouge");
    case Partie::aucune:
        break;
    }
    return {};
}

// "côté BC" or "côté de gauche".
QString cote(Partie partie, const Sommets& s) {
    const QString l = lettres_du_cote(partie, s);
    return QStringLiteral("côté ") + (l.isEmpty() ? place_du_cote(partie) : l);
}

// What a square is built on: "BC" or "le côté de gauche".
QString base_du_carre(Partie partie, const Sommets& s) {
    const QString l = lettres_du_cote(partie, s);
    return l.isEmpty() ? QStringLiteral("le ") + cote(partie, s) : l;
}

bool est_un_cote(Partie partie) {
    return partie == Partie::cote1 || partie == Partie::cote2 || partie == Partie::cote0;
}

} // namespace

void installer_interfaces_accessibles() {
    static const bool installees = [] {
        QAccessible::installFactory(fabrique);
        return true;
    }();
    (void)installees;
}

QString designation(Partie partie, const Sommets& sommets) {
    if (partie == Partie::aucune)
        return {};
    if (est_un_cote(partie))
        return QStringLiteral("le ") + cote(partie, sommets);
    return QStringLiteral("le carré construit sur ") + base_du_carre(partie, sommets);
}

QString description_etiquette(Controle etiquette, const Sommets& sommets) {
    const auto longueur = [&](Partie p) {
        return QStringLiteral("longueur du ") + cote(p, sommets);
    };
    const auto aire = [&](Partie p) {
        return QStringLiteral("aire du carré construit sur ") + base_du_carre(p, sommets);
    };
    switch (etiquette) {
    case C::sommet0:
        return QStringLiteral("sommet du haut");
    case C::sommet1:
        return QStringLiteral("sommet en bas à gauche");
    case C::sommet2:
        return QStringLiteral("sommet de droite");
    case C::cote1:
        return longueur(Partie::cote1);
    case C::cote2:
        return longueur(Partie::cote2);
    case C::cote0:
        return longueur(Partie::cote0);
    case C::aire1:
        return aire(Partie::carre1);
    case C::aire2:
        return aire(Partie::carre2);
    case C::aire0:
        return aire(Partie::carre0);
    default:
        return {};
    }
}

QString description_croquis(const Sommets& s) {
    QString texte = QStringLiteral("Un triangle avec un carré construit vers l'extérieur sur "
                                   "chacun de ses côtés ; le plus long côté est en rouge. ");
    if (s.haut.isEmpty() || s.bas_gauche.isEmpty() || s.droite.isEmpty())
        return texte + QStringLiteral("Un sommet en haut, un en bas à gauche et un à droite.");
    return texte + QStringLiteral("Sommets : %1 en haut, %2 en bas à gauche, %3 à droite.")
                       .arg(s.haut, s.bas_gauche, s.droite);
}

QString description_fleche(Partie montree, const Sommets& sommets) {
    const QString texte = QStringLiteral("montre l'élément demandé");
    if (montree == Partie::aucune)
        return texte;
    return texte + QStringLiteral(" : ") + designation(montree, sommets);
}

} // namespace trigonex
