// SPDX-License-Identifier: GPL-3.0-or-later
// The window `Form1` over the browser's page: the controls built from the
// control table, and the page's side of `Ecran` through which the exercise
// reads and changes them. Each modal box suspends the program (Asyncify)
// until the pupil answers, so the exercise waits for it as on the desktop.
#pragma once

#include "controles.h"
#include "ecran.h"

#include <string>
#include <string_view>

namespace trigonex {

// What the pupil did, as the page reports it: each is one event handler of
// the window.
enum class Evenement {
    aucun,
    Button1Click,
    Button2Click,
    Button3Click,
    Button4Click,
    info4Change,
    case_reponseKeyDown, // Enter in the answer box or the sum box
    info1KeyDown,
    info2KeyDown,
};

class EcranPage : public Ecran {
public:
    // Builds the window's controls on the page, from the control table.
    EcranPage();

    // Gives the keyboard to the first box in tab order, as a window does
    // when it is first shown.
    void afficher();
    // Waits, without any timer, for the pupil's next event.
    Evenement attendre();
    // An error that escaped a handler: stop icon, "OK".
    void boite_erreur(std::string_view message);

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

private:
    // Keeps the accessible names and descriptions in step with what the
    // exercise has written: the vertex letters, the question, the arrow.
    void accorder_accessibilite();

    int position_fleche_gauche_ = 0, position_fleche_haut_ = 0;
    bool fleche_visible_ = false;
};

} // namespace trigonex
