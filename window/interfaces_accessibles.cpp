// SPDX-License-Identifier: GPL-3.0-or-later
#include "interfaces_accessibles.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTextBlock>
#include <algorithm>

namespace trigonex {

namespace {

// The unit list as an editable drop-down list, named like any other control:
// its own name, else its prompt's text. Its children are Qt's own: the list
// of items, then the edit box.
// A plain text's attributes: none, over the whole of its `n` characters.
QString sans_attributs(int position, int n, int* debut, int* fin) {
    if (position < 0 || position > n) {
        *debut = *fin = -1;
        return {};
    }
    *debut = 0;
    *fin = n;
    return {};
}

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
        const QLineEdit* champ = liste()->lineEdit();
        if (champ && champ->rect().contains(champ->mapFromGlobal(QPoint(x, y))))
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
class ChampAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit ChampAccessible(QLineEdit* champ)
        : QAccessibleWidget(champ, QAccessible::EditableText) {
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
            champ()->setText(texte);
        else
            QAccessibleWidget::setText(quoi, texte);
    }

    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        if (champ()->isReadOnly())
            etat.readOnly = true;
        else
            etat.editable = true;
        if (champ()->echoMode() != QLineEdit::Normal)
            etat.passwordEdit = true;
        etat.selectableText = true;
        return etat;
    }

    // --- QAccessibleTextInterface

    QString attributes(int position, int* debut, int* fin) const override {
        return sans_attributs(position, characterCount(), debut, fin);
    }

    int characterCount() const override { return static_cast<int>(montre().size()); }
    QString text(int debut, int fin) const override { return montre().mid(debut, fin - debut); }
    int cursorPosition() const override { return champ()->cursorPosition(); }
    void setCursorPosition(int position) override { champ()->setCursorPosition(position); }

    int selectionCount() const override { return champ()->hasSelectedText() ? 1 : 0; }
    void selection(int rang, int* debut, int* fin) const override {
        *debut = *fin = 0;
        if (rang != 0 || !champ()->hasSelectedText())
            return;
        *debut = champ()->selectionStart();
        *fin = *debut + static_cast<int>(champ()->selectedText().size());
    }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int rang) override {
        if (rang == 0)
            champ()->deselect();
    }
    void setSelection(int rang, int debut, int fin) override {
        if (rang == 0)
            champ()->setSelection(debut, fin - debut);
    }

    // Beside the caret, whose place the box tells; a screen reader asks for
    // it when it reviews the screen.
    QRect characterRect(int position) const override {
        const QString caractere = text(position, position + 1);
        if (caractere.isEmpty())
            return {};
        const QFontMetrics mesure(champ()->font());
        const QString t = montre();
        const int curseur = cursorPosition();
        const QRect place = champ()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x =
            position >= curseur
                ? place.x() + mesure.horizontalAdvance(t.mid(curseur, position - curseur))
                : place.x() - mesure.horizontalAdvance(t.mid(position, curseur - position));
        return {champ()->mapToGlobal(QPoint(x, place.y())),
                QSize(mesure.horizontalAdvance(caractere), mesure.height())};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = champ()->mapFromGlobal(point);
        if (!champ()->rect().contains(local))
            return -1;
        return champ()->inputMethodQuery(Qt::ImCursorPosition, QPointF(local)).toInt();
    }
    void scrollToSubstring(int debut, int fin) override {
        champ()->setCursorPosition(fin);
        champ()->setCursorPosition(debut);
    }

    // --- QAccessibleEditableTextInterface

    void deleteText(int debut, int fin) override {
        champ()->setText(champ()->text().remove(debut, fin - debut));
    }
    void insertText(int position, const QString& texte) override {
        champ()->setText(champ()->text().insert(position, texte));
    }
    void replaceText(int debut, int fin, const QString& texte) override {
        champ()->setText(champ()->text().replace(debut, fin - debut, texte));
    }

private:
    QLineEdit* champ() const { return static_cast<QLineEdit*>(widget()); }
    QString montre() const { return champ()->displayText(); }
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

// The write-up's lines as a screen reader hears them: the text given is the
// spoken one, the caret and the selection moved to the same line and column
// of it (at most its end). The widget keeps the seen text: the keyboard, the
// selection and the clipboard work on that.
class RedactionAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit RedactionAccessible(LignesRedaction* lignes)
        : QAccessibleWidget(lignes, QAccessible::EditableText), dites_(lignes->dit().split('\n')) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text quoi) const override {
        if (quoi == QAccessible::Value)
            return lignes()->dit();
        return QAccessibleWidget::text(quoi);
    }

    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.readOnly = true;
        etat.multiLine = true;
        etat.selectableText = true;
        return etat;
    }

    QString attributes(int position, int* debut, int* fin) const override {
        return sans_attributs(position, characterCount(), debut, fin);
    }
    int characterCount() const override { return static_cast<int>(lignes()->dit().size()); }
    QString text(int debut, int fin) const override {
        return lignes()->dit().mid(debut, fin - debut);
    }
    int cursorPosition() const override { return dite(lignes()->textCursor().position()); }
    void setCursorPosition(int position) override {
        QTextCursor curseur = lignes()->textCursor();
        curseur.setPosition(vue(position));
        lignes()->setTextCursor(curseur);
    }
    int selectionCount() const override { return lignes()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int rang, int* debut, int* fin) const override {
        *debut = *fin = 0;
        const QTextCursor curseur = lignes()->textCursor();
        if (rang != 0 || !curseur.hasSelection())
            return;
        *debut = dite(curseur.selectionStart());
        *fin = dite(curseur.selectionEnd());
    }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int rang) override {
        if (rang != 0)
            return;
        QTextCursor curseur = lignes()->textCursor();
        curseur.clearSelection();
        lignes()->setTextCursor(curseur);
    }
    void setSelection(int rang, int debut, int fin) override {
        if (rang != 0)
            return;
        QTextCursor curseur = lignes()->textCursor();
        curseur.setPosition(vue(debut));
        curseur.setPosition(vue(fin), QTextCursor::KeepAnchor);
        lignes()->setTextCursor(curseur);
    }
    // The seen line's place: the spoken line has other widths.
    QRect characterRect(int position) const override {
        QTextCursor curseur = lignes()->textCursor();
        curseur.setPosition(vue(position));
        const QRect r = lignes()->cursorRect(curseur);
        return {lignes()->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = lignes()->viewport()->mapFromGlobal(point);
        if (!lignes()->viewport()->rect().contains(local))
            return -1;
        return dite(lignes()->cursorForPosition(local).position());
    }
    void scrollToSubstring(int debut, int) override {
        QTextCursor curseur = lignes()->textCursor();
        curseur.setPosition(vue(debut));
        lignes()->setTextCursor(curseur);
        lignes()->ensureCursorVisible();
    }

private:
    LignesRedaction* lignes() const { return static_cast<LignesRedaction*>(widget()); }

    // A seen position, on the same line and column of the spoken text.
    int dite(int vue) const {
        const QTextBlock bloc = lignes()->document()->findBlock(vue);
        const int ligne = std::clamp(bloc.blockNumber(), 0, static_cast<int>(dites_.size()) - 1);
        int debut = 0;
        for (int i = 0; i < ligne; ++i)
            debut += static_cast<int>(dites_[i].size()) + 1;
        return debut + std::min(vue - bloc.position(), static_cast<int>(dites_[ligne].size()));
    }
    // A spoken position, on the same line and column of the seen text.
    int vue(int dite) const {
        int ligne = 0, debut = 0;
        while (ligne + 1 < dites_.size() && dite > debut + dites_[ligne].size()) {
            debut += static_cast<int>(dites_[ligne].size()) + 1;
            ++ligne;
        }
        const QTextBlock bloc = lignes()->document()->findBlockByNumber(ligne);
        if (!bloc.isValid())
            return 0;
        return bloc.position() + std::min(dite - debut, bloc.length() - 1);
    }

    QStringList dites_;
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
    if (classe == QLatin1String("trigonex::LignesRedaction"))
        return new RedactionAccessible(static_cast<LignesRedaction*>(objet));
    if (classe == QLatin1String("QLineEdit"))
        return new ChampAccessible(static_cast<QLineEdit*>(objet));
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
