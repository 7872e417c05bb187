// SPDX-License-Identifier: GPL-3.0-or-later
// The main window `Form1`: its controls, built from the control table, the
// event handlers that hand each event to the exercise, and the Qt side of
// `Ecran` through which the exercise reads and changes the window.
#pragma once

#include "controles.h"
#include "feuille.h"
#include "frontal.h"

#include <QWidget>
#include <array>
#include <string>

class QPagedPaintDevice;

namespace trigonex {

class Annonce;

// What the printed sheet says of the exercise: the question and the
// write-up, kept from the exercise's end; nothing once a new one starts.
struct SujetFeuille : Ecouteur {
    std::string question, redaction;
    void exercice_fini(const FinExercice& fin) override {
        question = fin.question_posee;
        redaction = fin.redaction;
    }
    void exercice_nouveau() override {
        question.clear();
        redaction.clear();
    }
};

class TForm1 : public QWidget, public Frontal {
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

    std::string texte(Controle c) const override;
    void focaliser(Controle c) override;
    void activer(Controle c, bool actif) override;
    void annoncer(std::string_view texte) override;
    void information(std::string_view message) override;
    std::optional<std::string> demander(std::string_view titre, std::string_view invite,
                                        std::string_view valeur) override;
    void montrer_redaction(std::string_view titre, std::string_view texte) override;

    // Paints the printed sheet of the finished exercise, dated `date`, on
    // one page of `support`: what "Imprimer" sends to the printer the pupil
    // chose. False, and nothing painted, before the write-up exists.
    bool peindre_feuille(QPagedPaintDevice& support, Date date) const;

protected:
    void ecrire_controle(Controle c, std::string_view texte) override;
    void montrer_controle(Controle c, bool visible) override;
    void placer_controle(Controle c, int gauche, int haut) override;
    Bouton poser_question(std::string_view titre, std::string_view message,
                          TypeQuestion type) override;
    void decrire(Controle c, std::string_view nom, std::string_view description) override;
    void montrer_erreur(std::string_view message) override;

    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    QWidget* creer(const Conception& conception);
    void ordonner_tabulation();
    // Opens the system's print dialog over `boite` and prints the sheet.
    void imprimer(QWidget* boite) const;

    QWidget* client_;  // the fixed-size layout, inside a scroll area
    Annonce* annonce_; // what a screen reader is told of an accepted entry
    // Said once the window has the keyboard back from a box: a screen reader
    // stops speaking when a window loses the keyboard.
    QString annonce_en_attente_;
    SujetFeuille feuille_;
    std::array<QWidget*, nombre_controles> controles_{};
};

} // namespace trigonex
