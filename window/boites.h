// SPDX-License-Identifier: GPL-3.0-or-later
// The window's modal boxes: information, Yes/No question, text query, the
// write-up and the error box, built as their descriptions say
// (descriptions_boites.h). Each is application-modal, centred on the screen,
// and returns once the pupil has answered.
#pragma once

#include "ecran.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace trigonex {

// The title boxes carry, by the rule of descriptions_boites.h with Qt's case
// rules ("/usr/bin/trigonex" gives "Trigonex").
QString titre_application(const QString& chemin_programme);
// The same for the running program.
QString titre_application();

// Message, one "OK" button that Enter and Escape also press, no icon.
void boite_information(QWidget* parent, const QString& message);

// "&Yes" (default, Enter) and "&No" (Escape); closing the box gives `annuler`.
Bouton boite_question(QWidget* parent, const QString& titre, const QString& message,
                      TypeQuestion type);

// One edit box holding `valeur`, selected; the text on "OK" (Enter), nothing
// on "Cancel", Escape or a close.
std::optional<QString> boite_requete(QWidget* parent, const QString& titre, const QString& invite,
                                     const QString& valeur);

// A text to read, select and copy, which has the keyboard: "Copier" puts it
// on the clipboard, "Imprimer" calls `imprimer` with the box (which stays
// open), "OK" (Enter, Escape) closes the box.
void boite_redaction(QWidget* parent, const QString& titre, const QString& texte,
                     const std::function<void(QWidget*)>& imprimer);

// An error that escaped an event handler: stop icon, "OK".
void boite_erreur(QWidget* parent, const QString& message);

} // namespace trigonex
