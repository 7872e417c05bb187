// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibilite.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStringList>

namespace trigonex {

namespace {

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

} // namespace

void installer_interfaces_accessibles() {
    static const bool installees = [] {
        QAccessible::installFactory(fabrique);
        return true;
    }();
    (void)installees;
}

} // namespace trigonex
