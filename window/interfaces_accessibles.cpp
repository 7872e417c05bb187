// SPDX-License-Identifier: GPL-3.0-or-later
#include "interfaces_accessibles.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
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

// An edit box, as Qt's own interface shows it, but for its text attributes.
// Qt reports for each character a run of no length, and a screen reader
// that joins the runs of a line (Orca) then reads the box's text without its
// last character: "ab" for "abc". The box has no attributes at all: one run
// covers its whole text.
class SaisieAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit SaisieAccessible(QLineEdit* saisie)
        : QAccessibleWidget(saisie, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text quoi) const override {
        if (quoi == QAccessible::Value)
            return montre();
        return QAccessibleWidget::text(quoi);
    }

    void setText(QAccessible::Text quoi, const QString& texte) override {
        if (quoi == QAccessible::Value)
            saisie()->setText(texte);
        else
            QAccessibleWidget::setText(quoi, texte);
    }

    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        if (saisie()->isReadOnly())
            etat.readOnly = true;
        else
            etat.editable = true;
        if (saisie()->echoMode() != QLineEdit::Normal)
            etat.passwordEdit = true;
        etat.selectableText = true;
        return etat;
    }

    // --- QAccessibleTextInterface

    QString attributes(int position, int* debut, int* fin) const override {
        const int n = characterCount();
        if (position < 0 || position > n) {
            *debut = *fin = -1;
            return {};
        }
        *debut = 0;
        *fin = n;
        return {};
    }

    int characterCount() const override { return static_cast<int>(montre().size()); }
    QString text(int debut, int fin) const override { return montre().mid(debut, fin - debut); }
    int cursorPosition() const override { return saisie()->cursorPosition(); }
    void setCursorPosition(int position) override { saisie()->setCursorPosition(position); }

    int selectionCount() const override { return saisie()->hasSelectedText() ? 1 : 0; }
    void selection(int rang, int* debut, int* fin) const override {
        *debut = *fin = 0;
        if (rang != 0 || !saisie()->hasSelectedText())
            return;
        *debut = saisie()->selectionStart();
        *fin = *debut + static_cast<int>(saisie()->selectedText().size());
    }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int rang) override {
        if (rang == 0)
            saisie()->deselect();
    }
    void setSelection(int rang, int debut, int fin) override {
        if (rang == 0)
            saisie()->setSelection(debut, fin - debut);
    }

    // Beside the caret, whose place the box tells; a screen reader asks for
    // it when it reviews the screen.
    QRect characterRect(int position) const override {
        const QString caractere = text(position, position + 1);
        if (caractere.isEmpty())
            return {};
        const QFontMetrics mesure(saisie()->font());
        const QString t = montre();
        const int curseur = cursorPosition();
        const QRect place = saisie()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x =
            position >= curseur
                ? place.x() + mesure.horizontalAdvance(t.mid(curseur, position - curseur))
                : place.x() - mesure.horizontalAdvance(t.mid(position, curseur - position));
        return {saisie()->mapToGlobal(QPoint(x, place.y())),
                QSize(mesure.horizontalAdvance(caractere), mesure.height())};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = saisie()->mapFromGlobal(point);
        if (!saisie()->rect().contains(local))
            return -1;
        return saisie()->inputMethodQuery(Qt::ImCursorPosition, QPointF(local)).toInt();
    }
    void scrollToSubstring(int debut, int fin) override {
        saisie()->setCursorPosition(fin);
        saisie()->setCursorPosition(debut);
    }

    // --- QAccessibleEditableTextInterface

    void deleteText(int debut, int fin) override {
        saisie()->setText(saisie()->text().remove(debut, fin - debut));
    }
    void insertText(int position, const QString& texte) override {
        saisie()->setText(saisie()->text().insert(position, texte));
    }
    void replaceText(int debut, int fin, const QString& texte) override {
        saisie()->setText(saisie()->text().replace(debut, fin - debut, texte));
    }

private:
    QLineEdit* saisie() const { return static_cast<QLineEdit*>(widget()); }
    QString montre() const { return saisie()->displayText(); }
};

// What a message box says, reported as what the box it stands in controls:
// a screen reader then reads it once, as the box's description, rather than
// once more as a label of its own.
class MessageAccessible : public QAccessibleWidget {
public:
    explicit MessageAccessible(QLabel* message)
        : QAccessibleWidget(message, QAccessible::StaticText) {}

    QString text(QAccessible::Text quoi) const override {
        if (quoi == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(quoi);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation quelles) const override {
        auto liste = QAccessibleWidget::relations(quelles);
        if (quelles & QAccessible::Controller)
            if (QAccessibleInterface* boite =
                    QAccessible::queryAccessibleInterface(widget()->window()))
                liste.append({boite, QAccessible::Controller});
        return liste;
    }
};

// Says, when shown, the last announcement as its name.
class AnnonceAccessible : public QAccessibleWidget {
public:
    explicit AnnonceAccessible(Annonce* annonce)
        : QAccessibleWidget(annonce, QAccessible::Notification) {}

    QString text(QAccessible::Text quoi) const override {
        if (quoi == QAccessible::Name)
            return static_cast<Annonce*>(widget())->texte();
        return QAccessibleWidget::text(quoi);
    }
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
    if (classe == QLatin1String("trigonex::Annonce"))
        return new AnnonceAccessible(static_cast<Annonce*>(objet));
    if (classe == QLatin1String("QLineEdit"))
        return new SaisieAccessible(static_cast<QLineEdit*>(objet));
    // The text of a message box (Qt names it so).
    if (classe == QLatin1String("QLabel") &&
        objet->objectName() == QLatin1String("qt_msgbox_label"))
        return new MessageAccessible(static_cast<QLabel*>(objet));
    return nullptr;
}

} // namespace

void Annonce::dire(const QString& texte) {
    // Hidden and shown again, so that the same words said twice are heard twice.
    hide();
    texte_ = texte;
    show();
}

void installer_interfaces_accessibles() {
    static const bool installees = [] {
        QAccessible::installFactory(fabrique);
        return true;
    }();
    (void)installees;
}

} // namespace trigonex
