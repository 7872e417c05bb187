// SPDX-License-Identifier: GPL-3.0-or-later
// The window `Form1` over the browser's page: the controls built from the
// control table, and the page's side of `Ecran` through which the exercise
// reads and changes them. Each modal box suspends the program (Asyncify)
// until the pupil answers, so the exercise waits for it as on the desktop.
#pragma once

#include "descriptions_boites.h"
#include "frontal.h"

#include <string>
#include <string_view>

namespace trigonex {

// The class's platform, if the page found one (web/page/plateforme.js): each
// finished exercise's answers and score.
struct RapportPlateforme : Ecouteur {
    void exercice_fini(const FinExercice& fin) override;
    void exercice_nouveau() override {}
};

// The sheet the browser prints, from its own menu or "Imprimer": written
// into the page, unseen on the screen, as soon as the write-up exists.
struct FeuillePage : Ecouteur {
    void exercice_fini(const FinExercice& fin) override;
    void exercice_nouveau() override;
    bool ecrite = false;
};

class FrontalPage : public Frontal {
public:
    // Builds the window's controls on the page, from the control table.
    FrontalPage();

    // Gives the keyboard to the first box in tab order, as a window does
    // when it is first shown.
    void afficher();
    // Waits, without any timer, for the pupil's next event.
    Evenement attendre();

    std::string texte(Controle c) const override;
    void focaliser(Controle c) override;
    void activer(Controle c, bool actif) override;
    void annoncer(std::string_view texte) override;
    void information(std::string_view message) override;
    std::optional<std::string> demander(std::string_view titre, std::string_view invite,
                                        std::string_view valeur) override;
    void montrer_redaction(std::string_view titre, std::string_view texte) override;

protected:
    void ecrire_controle(Controle c, std::string_view texte) override;
    void montrer_controle(Controle c, bool visible) override;
    void placer_controle(Controle c, int gauche, int haut) override;
    Bouton poser_question(std::string_view titre, std::string_view message,
                          TypeQuestion type) override;
    void decrire(Controle c, std::string_view nom, std::string_view description) override;
    void montrer_erreur(std::string_view message) override;

private:
    // Shows a box of the kind `genre`: the place of the button that answers
    // it, -1 for a close that counts as none.
    int boite(Boite genre, std::string_view titre, std::string_view message);

    RapportPlateforme plateforme_;
    FeuillePage feuille_;
};

} // namespace trigonex
