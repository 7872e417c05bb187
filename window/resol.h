// SPDX-License-Identifier: GPL-3.0-or-later
// The main window `Form1`: its controls, built from the control table, the
// event handlers that hand each event to the exercise, and the Qt side of
// `Ecran` through which the exercise reads and changes the window.
#pragma once

#include "controles.h"
#include "ecran.h"
#include "exercice.h"

#include <QWidget>
#include <array>

class QKeyEvent;

namespace trigonex {

class Annonce;

class TForm1 : public QWidget, public Ecran {
    Q_OBJECT
public:
    // Builds the window, then runs its creation handler: the introduction
    // box is shown before the window itself.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Shows the window at its place and gives it the keyboard (nothing else
    // would activate it under an X server without a window manager).
    void afficher();

    QWidget* controle(Controle c) const { return controles_[static_cast<std::size_t>(c)]; }
    Exercice& exercice() { return exercice_; }

    std::string texte(Controle c) const override;
    void ecrire(Controle c, std::string_view texte) override;
    void montrer(Controle c, bool visible) override;
    void placer(Controle c, int gauche, int haut) override;
    void focaliser(Controle c) override;
    void activer(Controle c, bool actif) override;
    void annoncer(std::string_view texte) override;
    void information(std::string_view message) override;
    Bouton question(std::string_view message, TypeQuestion type) override;
    std::optional<std::string> demander(std::string_view titre, std::string_view invite,
                                        std::string_view valeur) override;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    // The event handlers: each reads its event and calls the exercise.
    void case_reponseKeyDown(int touche);
    void Button1Click();
    void FormCreate();
    void Button2Click();
    void Button3Click();
    void info1KeyDown(int touche);
    void info2KeyDown(int touche);
    void info4Change();
    bool case_reponseKeyPress(const QKeyEvent& appui);
    void Button4Click();

    // Every call into the exercise goes through here: an error escaping a
    // handler abandons the rest of it and is shown in the error box, and the
    // event loop goes on.
    template <class Action> void proteger(Action action);

    QWidget* creer(const Conception& conception);
    void ordonner_tabulation();
    // Names the controls for a screen reader, once built.
    void nommer();
    // Keeps the answer box's name and the descriptions of the sketch, its
    // labels and the arrow in step with what the exercise has written.
    void accorder_accessibilite();

    QWidget* client_;  // the fixed-size layout, inside a scroll area
    Annonce* annonce_; // what a screen reader is told of an accepted entry
    // Said once the window has the keyboard back from a box: a screen reader
    // stops speaking when a window loses the keyboard.
    QString annonce_en_attente_;
    std::array<QWidget*, nombre_controles> controles_{};
    Exercice exercice_;
};

} // namespace trigonex
