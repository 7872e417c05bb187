// SPDX-License-Identifier: GPL-3.0-or-later
// The procedure's own cost for one whole exercise, from the set-up to the
// congratulation, through the headless screen: no toolkit, no drawing, only
// the exercise's routines and the fake's bookkeeping of texts and boxes.
//
// exercice_suivant: "Nouvelle recherche" on a running exercise, then the name,
//   the long side, the unit, the start, the six measures, the sum and the
//   conclusion, as a pupil who gets everything right first time.
// premier_exercice: the same from a fresh window (creation handler with the
//   introduction, then the exercise).
// hesitant: a pupil who is refused once at every kind of step, asks for the
//   hint and answers each question wrong once.
#include "messages.h"
#include "nombre.h"
#include "pilote.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace trigonex;
using C = Controle;

struct Triangle {
    std::string_view longueurs[3];
    bool rectangle;
};
const Triangle t345{{"3", "4", "5"}, true};
const Triangle t_decimales{{"2,1", "2,8", "3,5"}, true};
const Triangle t346{{"3", "4", "6"}, false};

// Everything the pupil types, rendered once before the clock starts, as the
// pupil reads it off the hint.
struct Copie {
    std::string longueurs[3];
    std::string aires[3];
    std::string somme;
};
Copie copie(const Triangle& t) {
    Copie c;
    Etendu aires[3];
    for (int i = 0; i < 3; ++i) {
        c.longueurs[i] = t.longueurs[i];
        aires[i] = carre(*lire_nombre(t.longueurs[i], ','));
        c.aires[i] = rendre_nombre(aires[i], ',');
    }
    c.somme = rendre_nombre(somme(aires[0], aires[1]), ',');
    return c;
}

// The conclusion's answers: right first time, or wrong once then right.
void repondre_juste(Pilote& p, const Triangle& t, bool hesitant) {
    const Bouton juste = t.rectangle ? Bouton::oui : Bouton::non;
    const Bouton faux = t.rectangle ? Bouton::non : Bouton::oui;
    auto essai = std::make_shared<int>(0);
    p.ecran.repondre = [=](const EcranFactice::Boite&) {
        return hesitant && (*essai)++ % 2 == 0 ? faux : juste;
    };
    p.ecran.saisir = [=](const EcranFactice::Boite&) -> std::optional<std::string> {
        return hesitant && (*essai)++ % 2 == 0 ? "A" : "B";
    };
}

void exercice(Pilote& p, const Copie& c, bool hesitant) {
    if (hesitant) {
        p.entrer(C::info1, "abc");
        p.entrer(C::info1, "ABC");
        p.entrer(C::info2, "CA");
        p.entrer(C::info2, "[CA]");
        p.choisir_unite("cm");
        p.exercice.Button1Click();
        p.repondre("x");
    } else {
        p.commencer("ABC", "[CA]", "cm");
    }
    for (const std::string& l : c.longueurs)
        p.repondre(l);
    for (const std::string& a : c.aires) {
        if (hesitant) {
            p.repondre("10");
            p.exercice.Button4Click();
        }
        p.repondre(a);
    }
    if (hesitant)
        p.repondre("1");
    p.repondre(c.somme);
}

bool fini(const Pilote& p) {
    return p.exercice.etape == 11 && !p.ecran.boites.empty() &&
           p.ecran.boites.back().texte == messages::felicitations;
}

void BM_exercice_suivant(benchmark::State& state, const Triangle& t, bool hesitant) {
    const Copie c = copie(t);
    Pilote p;
    p.demarrer();
    repondre_juste(p, t, hesitant);
    for (auto _ : state) {
        p.ecran.boites.clear(); // keeps its room: the fake allocates nothing new
        p.exercice.Button2Click();
        exercice(p, c, hesitant);
        if (!fini(p)) {
            state.SkipWithError("l'exercice ne s'est pas terminé par les félicitations");
            break;
        }
    }
    state.counters["boites"] = static_cast<double>(p.ecran.boites.size());
}

void BM_premier_exercice(benchmark::State& state, const Triangle& t) {
    const Copie c = copie(t);
    for (auto _ : state) {
        Pilote p;
        repondre_juste(p, t, false);
        p.demarrer();
        exercice(p, c, false);
        if (!fini(p)) {
            state.SkipWithError("l'exercice ne s'est pas terminé par les félicitations");
            break;
        }
        benchmark::DoNotOptimize(p.exercice.etape);
    }
}

BENCHMARK_CAPTURE(BM_exercice_suivant, rectangle_345, t345, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_exercice_suivant, rectangle_decimales, t_decimales, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_exercice_suivant, non_rectangle_346, t346, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_exercice_suivant, hesitant_decimales, t_decimales, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_premier_exercice, rectangle_345, t345)->Unit(benchmark::kMicrosecond);

} // namespace
