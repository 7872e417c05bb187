// SPDX-License-Identifier: GPL-3.0-or-later
// Support for the window's tests: the application, a responder that answers
// the modal boxes a test expects (and fails on any other, so that no test
// hangs in a box's nested event loop), and a fixture with a started window.
#pragma once

#include "resol.h"

#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class QApplication;

namespace trigonex::essai {

// The test program's QApplication, made on first use.
QApplication& application();

// What a modal box showed, read while it was open.
struct Vue {
    QString titre;
    QString texte;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QStringList boutons; // in their order on screen, left to right
    QRect cadre;         // where the box stood
    bool modale_application = false;
    bool seule_visible = false; // no other window was on screen meanwhile
};

// Answers modal boxes from the event loop, in the order they open. A box for
// which no answer is waiting fails the test and is dismissed; a box still
// open when the watchdog fires fails it too.
class Guichet : public QObject {
public:
    using Reponse = std::function<void(QDialog&)>;

    Guichet();
    ~Guichet() override;

    // Queues the answer to the next box.
    void puis(Reponse reponse);
    bool tout_repondu() const { return attendues_.empty(); }
    const std::vector<Vue>& vues() const { return vues_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void repondre(QDialog& boite);

    std::deque<Reponse> attendues_;
    std::vector<Vue> vues_;
    QTimer chien_de_garde_;
};

// Answers.
Guichet::Reponse cliquer(const QString& texte_bouton); // the button reading this, '&' aside
Guichet::Reponse touche(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier);
Guichet::Reponse fermer(); // the window manager's close box (or Alt+F4)
Guichet::Reponse ok();

// Runs the event loop until `condition` holds, at most `ms` milliseconds.
bool attendre(const std::function<bool()>& condition, int ms = 5000);

// Presses a key on the widget with the keyboard focus.
void appuyer(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier);
// Types `texte` into `cible`, one character (code point) at a time.
void taper(QWidget& cible, const QString& texte);

// The program started: Form1 built, its introduction answered, shown and active.
class Fenetre : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QWidget* w(Controle c) const { return form->controle(c); }
    template <class T> T* w(Controle c) const { return qobject_cast<T*>(form->controle(c)); }
    // Gives the keyboard focus to a control and waits until it has it.
    void focus(Controle c);
    // The control that holds the keyboard focus, if any.
    std::optional<Controle> controle_focalise() const;
    // Types `texte` into the control with the focus, then presses Enter.
    void repondre(const QString& texte);
    // Through the set-up by the keyboard: name ABC, long side [CA], unit cm,
    // then the start button and its instructions, to step 1.
    void commencer_abc();

    Guichet guichet;
    std::unique_ptr<TForm1> form;
};

} // namespace trigonex::essai
