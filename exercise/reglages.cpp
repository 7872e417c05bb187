// SPDX-License-Identifier: GPL-3.0-or-later
#include "reglages.h"

#include "decimal.h"
#include "exercice.h"
#include "messages.h"
#include "nombre.h"
#include "texte.h"

#include <algorithm>
#include <stdexcept>

namespace trigonex {

namespace {

// Turns the settings text into checked settings, then into the run of triangles a pupil works
// through, and compares the pupil's entries with the current one. A query is cut into pairs, the
// pairs fill one settings structure, and the first fault found stops the reading and brings back
// the defaults with a message. A series is then built from the given triangles or from draws on a
// single seed, and it moves forward as scores are recorded. Lengths stay stored as written text
// and are converted afresh wherever they are compared. Given and drawn triangles alike must pass
// the same equality test on their squares, so a statement's nature agrees with the verdict the
// exercise reaches.
constexpr char virgule = ',';

// Trims plain spaces only, tabs stay. The result is a view into the caller's text, so that text
// must outlive it; a text made of spaces gives an empty view.
std::string_view sans_espaces(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

// A keyword as a person may type it: capitals and the accents of French
// words are ignored ("Données" reads as "donnees").
std::string mot_cle(std::string_view valeur) {
    static constexpr std::array<std::pair<std::string_view, char>, 12> accents{{
        {"é", 'e'},
        {"è", 'e'},
        {"ê", 'e'},
        {"É", 'e'},
        {"È", 'e'},
        {"à", 'a'},
        {"â", 'a'},
        {"î", 'i'},
        {"ô", 'o'},
        {"û", 'u'},
        {"ù", 'u'},
        {"ç", 'c'},
    }};
    std::string mot;
    for (std::string_view c : caracteres(sans_espaces(valeur))) {
        // The comparison is on whole characters, because an accented letter takes several bytes in
        // UTF-8 and a byte by byte lowering would miss it. Characters outside the table and
        // outside A to Z pass through unchanged, so an unknown word still fails to match later.
        const auto accent = std::find_if(accents.begin(), accents.end(),
                                         [&](const auto& a) { return a.first == c; });
        if (accent != accents.end())
            mot += accent->second;
        else if (c.size() == 1 && c[0] >= 'A' && c[0] <= 'Z')
            mot += static_cast<char>(c[0] - 'A' + 'a');
        else
            mot += c;
    }
    return mot;
}

// Exact order of two positive decimals, from their positional writing.
int comparer_positifs(const Decimal& a, const Decimal& b) {
    // Splits the writing at the comma into whole part and decimals: 2,5 gives "2" and "5", while
    // 12 gives "12" and an empty text.
    const auto parties = [](const Decimal& d) {
        const std::string t = d.ecrire(virgule);
        const std::size_t v = t.find(virgule);
        return v == std::string::npos ? std::pair{t, std::string{}}
                                      : std::pair{t.substr(0, v), t.substr(v + 1)};
    };
    auto [ea, fa] = parties(a);
    auto [eb, fb] = parties(b);
    // With no leading zeros, the longer whole part is the larger number. Comparing the texts alone
    // would put "12" before "9"; once the sizes are equal, the order of the texts is the order of
    // the values.
    if (ea.size() != eb.size())
        return ea.size() < eb.size() ? -1 : 1;
    if (ea != eb)
        return ea < eb ? -1 : 1;
    // Decimals are compared from the left, so the shorter ones are filled with zeros on the right:
    // 2,5 against 2,45 compares "50" with "45", and 2,5 equals 2,50.
    const std::size_t n = std::max(fa.size(), fb.size());
    fa.resize(n, '0');
    fb.resize(n, '0');
    return fa == fb ? 0 : (fa < fb ? -1 : 1);
}

// The symbol must match exactly, capitals included, and spaces are not removed here: callers trim
// first.
bool est_unite_de_la_liste(std::string_view unite) {
    return std::any_of(messages::unites_dites.begin(), messages::unites_dites.end(),
                       [&](const auto& u) { return u.symbole == unite; });
}

// The side of the name `nom` (three letters) at place i: AB, BC, CA.
std::string cote_du_nom(std::string_view nom, std::size_t i) {
    // The modulo closes the circuit: for ABC, place 2 gives C then A. The name must hold at least
    // three one-byte letters.
    return {nom[i], nom[(i + 1) % 3]};
}

// The same three lengths, whatever their order.
bool memes_longueurs(const Triangle& a, const Triangle& b) {
    // Sorts copies, so the triangles keep their order. The comparison is on the texts, so 3 and
    // 3,0 count as different; drawn lengths of one series share one way of writing, which makes
    // this enough for them.
    auto x = a.longueurs, y = b.longueurs;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

// Same letters in any order, repeats counted: "CA" matches "AC", but "AA" does not.
bool memes_lettres(std::string_view a, std::string_view b) {
    std::string x(a), y(b);
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

// What is wrong with a triangle written name:AB;BC;CA:unit, if anything.
std::optional<std::string> lire_triangle(std::string_view ecrit, Triangle& triangle) {
    std::vector<std::string_view> parties;
    // On the last part `fin` is npos and the count passed to substr is far too large; substr cuts
    // it at the end of the text. An empty text still yields one empty part, and a trailing ":"
    // yields an empty last one, so the count of parts below sees both.
    for (std::size_t debut = 0;;) {
        const std::size_t fin = ecrit.find(':', debut);
        parties.push_back(ecrit.substr(debut, fin - debut));
        if (fin == std::string_view::npos)
            break;
        debut = fin + 1;
    }
    if (parties.size() != 3)
        return messages::reglage_triangle_forme(ecrit);
    const std::string_view nom = sans_espaces(parties[0]);
    const auto lettres = caracteres(nom);
    // The count of characters is tested first, which keeps the three indexings that follow within
    // the name.
    if (lettres.size() != 3 || !en_majuscules(nom) || nom[0] == nom[1] || nom[1] == nom[2] ||
        nom[0] == nom[2])
        return messages::reglage_nom(nom);
    // The triangle is filled as the checks pass, so after a refusal it may be half written. The
    // caller must drop it whenever a message comes back.
    triangle.nom = nom;

    std::vector<std::string_view> longueurs;
    for (std::size_t debut = 0;;) {
        const std::size_t fin = parties[1].find(';', debut);
        longueurs.push_back(sans_espaces(parties[1].substr(debut, fin - debut)));
        if (fin == std::string_view::npos)
            break;
        debut = fin + 1;
    }
    if (longueurs.size() != 3)
        return messages::reglage_trois_longueurs(triangle.nom);
    std::array<Decimal, 3> valeurs;
    for (std::size_t i = 0; i < 3; ++i) {
        // Each length is read twice: as an extended value, the kind the exercise computes with,
        // and as an exact decimal for the comparisons below. The exact reading is dereferenced
        // without a test, so it must accept whatever `lire_nombre` accepted.
        const std::optional<Etendu> x = lire_nombre(longueurs[i], virgule);
        if (longueurs[i].empty() || !x)
            return messages::reglage_pas_un_nombre(longueurs[i], triangle.nom);
        if (!(comparer(*x, Etendu{}) > 0))
            return messages::reglage_pas_positive(longueurs[i], triangle.nom);
        valeurs[i] = *Decimal::lire(longueurs[i], virgule);
        triangle.longueurs[i] = longueurs[i];
    }
    // The largest must be shorter than the two others together: 3, 4 and 8
    // make no triangle, nor do 3, 4 and 7, which lie flat.
    std::size_t grand = 0;
    // The strict comparison keeps the first of two equal lengths. From here on the two other sides
    // are at (grand + 1) % 3 and (grand + 2) % 3: for 5;3;4 the longest is at 0 and the others at
    // 1 and 2.
    for (std::size_t i = 1; i < 3; ++i)
        if (comparer_positifs(valeurs[i], valeurs[grand]) > 0)
            grand = i;
    if (comparer_positifs(valeurs[(grand + 1) % 3] + valeurs[(grand + 2) % 3], valeurs[grand]) <= 0)
        return messages::reglage_pas_un_triangle(triangle.nom, triangle.longueurs);
    // The pupil must be able to compute every square and the sum.
    try {
        std::array<Etendu, 3> aires;
        for (std::size_t i = 0; i < 3; ++i) {
            aires[i] = carre(*lire_nombre(longueurs[i], virgule));
            // A length can be positive and yet have a square that is rendered as "0"; the pupil
            // would then have nothing to add up, so it is refused as too small.
            if (rendre_nombre(aires[i], virgule) == "0")
                return messages::reglage_trop_petite(longueurs[i], triangle.nom);
        }
        // The sum itself is dropped: the call is made for the ErreurCalcul it may raise, which the
        // handler reports as lengths too large.
        somme(aires[(grand + 1) % 3], aires[(grand + 2) % 3]);
    } catch (const ErreurCalcul&) {
        return messages::reglage_trop_grande(triangle.nom);
    }
    // The exercise judges the squares on 15 significant digits: lengths
    // whose exact verdict it would not find are refused here.
    const Decimal& a = valeurs[(grand + 1) % 3];
    const Decimal& b = valeurs[(grand + 2) % 3];
    const Decimal& c = valeurs[grand];
    // Compares the exact verdict with the exercise's own. Being an inequality of two booleans, it
    // refuses both kinds of disagreement: squares equal only once rendered, and equal squares that
    // the rendering separates. For 3;4;5 both sides are true and the triangle passes. The squares
    // were already computed in the block above, so an overflow has been reported before this
    // point.
    if ((a * a + b * b == c * c) !=
        aires_egales(longueurs[(grand + 1) % 3], longueurs[(grand + 2) % 3], longueurs[grand]))
        return messages::reglage_trop_de_chiffres(triangle.nom);

    const std::string_view unite = sans_espaces(parties[2]);
    if (!est_unite_de_la_liste(unite))
        return messages::reglage_unite(unite, triangle.nom);
    triangle.unite = unite;
    return std::nullopt;
}

// An integer from 0 to `plus_grand`, written in plain digits.
std::optional<std::uint64_t> lire_entier(std::string_view t, std::uint64_t plus_grand) {
    t = sans_espaces(t);
    // Ten characters are enough for 4294967295, and the largest number they can write, 9999999999,
    // fits easily in 64 bits, so the loop cannot overflow before the limit is checked. Signs are
    // refused as not being digits.
    if (t.empty() || t.size() > 10)
        return std::nullopt;
    std::uint64_t n = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (n > plus_grand)
        return std::nullopt;
    return n;
}

// Reads every pair into `r`, or says what is wrong.
std::optional<std::string> lire(std::span<const std::pair<std::string, std::string>> paires,
                                Reglages& r) {
    std::vector<std::string> vues;
    std::optional<ModeTriangles> mode;
    bool de_tirage = false; // a key that only drawn triangles take
    for (const auto& [cle_ecrite, valeur] : paires) {
        // Keys are normalised before the search for repeats, so "Nombre" and "nombre" count as the
        // same key given twice.
        const std::string cle = mot_cle(cle_ecrite);
        if (cle != "t") {
            if (std::find(vues.begin(), vues.end(), cle) != vues.end())
                return messages::reglage_deux_fois(cle);
            vues.push_back(cle);
        }
        // The lowered form serves only the settings whose value is a keyword. Triangles and units
        // are read from `valeur` itself, since lowering would spoil the capitals of a name such as
        // ABC.
        const std::string mot = mot_cle(valeur);
        if (cle == "triangles") {
            if (mot == "libres")
                mode = ModeTriangles::libres;
            else if (mot == "donnes")
                mode = ModeTriangles::donnes;
            else if (mot == "tires")
                mode = ModeTriangles::tires;
            else
                return messages::reglage_valeur(cle, valeur, "libres, donnes, tires");
        } else if (cle == "t") {
            // Counted before parsing, so an eleventh triangle gets this message even if it is
            // badly written.
            if (r.donnes.size() == triangles_au_plus)
                return messages::reglage_trop_de_triangles(triangles_au_plus);
            Triangle t;
            // Read into a local triangle that joins the list only when complete, so a refused one
            // leaves nothing behind in `r.donnes`.
            if (auto defaut = lire_triangle(valeur, t))
                return defaut;
            r.donnes.push_back(std::move(t));
        } else if (cle == "nombre") {
            const auto n = lire_entier(valeur, triangles_au_plus);
            // `lire_entier` lets 0 through, as the seed needs it; a number of triangles must be
            // refused below 1 here.
            if (!n || *n < 1)
                return messages::reglage_nombre(valeur, triangles_au_plus);
            r.nombre = static_cast<int>(*n);
            de_tirage = true;
        } else if (cle == "longueurs") {
            if (mot == "entieres")
                r.longueurs = Longueurs::entieres;
            else if (mot == "decimales")
                r.longueurs = Longueurs::decimales;
            else
                return messages::reglage_valeur(cle, valeur, "entieres, decimales");
            de_tirage = true;
        } else if (cle == "nature") {
            if (mot == "rectangle")
                r.nature = Nature::rectangle;
            else if (mot == "non-rectangle")
                r.nature = Nature::non_rectangle;
            else if (mot == "indifferente")
                r.nature = Nature::indifferente;
            else
                return messages::reglage_valeur(cle, valeur,
                                                "rectangle, non-rectangle, indifferente");
            de_tirage = true;
        } else if (cle == "unite") {
            const std::string_view unite = sans_espaces(valeur);
            if (!est_unite_de_la_liste(unite))
                return messages::reglage_valeur(cle, valeur,
                                                "mm, cm, dm, m, dam, hm, km, in, ft, yd, fm");
            r.unite = unite;
            de_tirage = true;
        } else if (cle == "graine") {
            const auto g = lire_entier(valeur, 0xFFFFFFFFu);
            if (!g)
                return messages::reglage_valeur(cle, valeur, "un entier de 0 à 4294967295");
            r.graine = static_cast<std::uint32_t>(*g);
            de_tirage = true;
        } else if (cle == "indices") {
            if (mot == "oui" || mot == "non")
                r.indices = mot == "oui";
            else
                return messages::reglage_valeur(cle, valeur, "oui, non");
        } else if (cle == "conclusion") {
            if (mot == "absurde")
                r.conclusion = Conclusion::absurde;
            else if (mot == "contraposee")
                r.conclusion = Conclusion::contraposee;
            else
                return messages::reglage_valeur(cle, valeur, "absurde, contraposee");
        } else {
            return messages::reglage_inconnu(cle_ecrite);
        }
    }
    // Decided after the loop because keys may come in any order. Given triangles take precedence
    // over drawing keys: a `t` with `nombre` and no `triangles` becomes the given mode, then is
    // refused below because `nombre` belongs to draws. With neither kind of key, the mode is the
    // free one.
    if (!mode)
        mode = !r.donnes.empty() ? ModeTriangles::donnes
               : de_tirage       ? ModeTriangles::tires
                                 : ModeTriangles::libres;
    r.triangles = *mode;
    // These three checks also cover a mode chosen explicitly: triangles may be listed only in the
    // given mode, drawing keys may appear only in the drawn mode, and the given mode needs at
    // least one triangle.
    if (*mode != ModeTriangles::donnes && !r.donnes.empty())
        return std::string(messages::reglage_t_hors_mode);
    if (*mode != ModeTriangles::tires && de_tirage)
        return std::string(messages::reglage_tirage_hors_mode);
    if (*mode == ModeTriangles::donnes && r.donnes.empty())
        return std::string(messages::reglage_sans_triangle);
    return std::nullopt;
}

// --- Drawn triangles ---------------------------------------------------------

// Lengths in units of the last digit: whole numbers, or tenths.
struct Triplet {
    int a, b, c; // a < b < c
};

// Every right triangle with whole sides (in the unit of the last digit) from
// `min` to `max`, none a multiple of `sans_multiple` when it is not 1.
std::vector<Triplet> triplets(int min, int max, int sans_multiple) {
    const auto garde = [&](int x) { return sans_multiple == 1 || x % sans_multiple != 0; };
    std::vector<Triplet> t;
    for (int a = min; a <= max; ++a)
        for (int b = a + 1; b <= max; ++b) {
            // Looks for the first whole c whose square reaches the sum. For 3 and 4 it stops at 5,
            // as 25 equals 25, and the triple is kept; for 4 and 5 it passes 6 and stops at 7,
            // where 49 is not 41, so nothing is kept. Starting b above a gives each triple once.
            int c = b + 1;
            while (c * c < a * a + b * b)
                ++c;
            if (c <= max && c * c == a * a + b * b && garde(a) && garde(b) && garde(c))
                t.push_back({a, b, c});
        }
    return t;
}

const std::vector<Triplet>& triplets_de(Longueurs longueurs) {
    // Both lists are built on the first call and kept for the whole run, so the references
    // returned stay valid. In tenths, 15, 36, 39 is kept (1,5; 3,6; 3,9), whereas 12, 16, 20 is
    // left out because 20 would be written 2,0.
    static const std::vector<Triplet> entiers = triplets(entier_min, entier_max, 1);
    static const std::vector<Triplet> dixiemes = triplets(dixiemes_min, dixiemes_max, 10);
    return longueurs == Longueurs::entieres ? entiers : dixiemes;
}

std::string ecrire_longueur(int n, Longueurs longueurs) {
    if (longueurs == Longueurs::entieres)
        return std::to_string(n);
    // Tenths to text: 39 gives "3,9". The number must not be negative.
    return std::to_string(n / 10) + virgule + std::to_string(n % 10);
}

// Three consecutive letters of the alphabet without O (which reads as a
// zero), as statements name triangles: ABC, MNP, XYZ.
constexpr std::string_view lettres = "ABCDEFGHIJKLMNPQRSTUVWXYZ";

// One triangle: its lengths in units of the last digit, `rectangle` or not.
std::optional<std::array<int, 3>> tirer_longueurs(Alea& alea, Longueurs longueurs, bool rectangle) {
    const std::vector<Triplet>& liste = triplets_de(longueurs);
    const Triplet t = liste[alea.jusqu_a(static_cast<std::uint32_t>(liste.size()))];
    std::array<int, 3> l{t.a, t.b, t.c};
    if (!rectangle) {
        // Moving a single side of a right triangle by one unit always breaks the equality: 5, 12,
        // 13 becoming 6, 12, 13 gives 180 against 169. It cannot flatten the triangle either,
        // since in whole right triangles the two short sides together exceed the long one by at
        // least 2.
        const std::size_t i = alea.jusqu_a(3);
        l[i] += alea.jusqu_a(2) == 0 ? -1 : 1;
        const int min = longueurs == Longueurs::entieres ? entier_min : dixiemes_min;
        const int max = longueurs == Longueurs::entieres ? entier_max : dixiemes_max;
        // In range, the long side still the longest alone (so that the eye
        // cannot tell it from a right one), and its last digit still the tenths.
        if (l[i] < min || l[i] > max || !(l[2] > l[1] && l[2] > l[0]) ||
            (longueurs == Longueurs::decimales && l[i] % 10 == 0))
            return std::nullopt;
    }
    // The long side at any place of the name.
    const std::size_t place = alea.jusqu_a(3);
    // The long side goes to one of three places, then the two others are exchanged half of the
    // time, which makes all six orders reachable. From 3, 4, 5, place 0 gives 5, 4, 3 and the
    // exchange 5, 3, 4.
    std::swap(l[2], l[place]);
    if (alea.jusqu_a(2) == 1)
        std::swap(l[(place + 1) % 3], l[(place + 2) % 3]);
    return l;
}

} // namespace

LectureReglages lire_reglages(std::span<const std::pair<std::string, std::string>> paires) {
    LectureReglages lecture;
    if (auto defaut = lire(paires, lecture.reglages)) {
        // Reading may have filled some settings before the fault; they are wiped so that a faulty
        // text never applies in part.
        lecture.reglages = {};
        lecture.erreur = messages::reglages_errones(*defaut);
    }
    return lecture;
}

LectureReglages lire_reglages(std::string_view requete) {
    if (!requete.empty() && requete.front() == '?')
        requete.remove_prefix(1);
    std::vector<std::pair<std::string, std::string>> paires;
    while (!requete.empty()) {
        const std::size_t fin = requete.find('&');
        const std::string_view partie = requete.substr(0, fin);
        if (!partie.empty()) {
            // Cuts at the first "=" only, so any later one stays in the value.
            const std::size_t egal = partie.find('=');
            if (egal == std::string_view::npos)
                paires.emplace_back(partie, "");
            else
                paires.emplace_back(partie.substr(0, egal), partie.substr(egal + 1));
        }
        if (fin == std::string_view::npos)
            break;
        requete.remove_prefix(fin + 1);
    }
    return lire_reglages(paires);
}

std::string Enonce::texte() const {
    const Triangle& t = triangle;
    std::array<std::string, 3> egalites;
    // The equalities follow the name's circuit, the same order in which the lengths are stored:
    // AB, BC, CA.
    for (std::size_t i = 0; i < 3; ++i)
        egalites[i] = cote_du_nom(t.nom, i) + " = " + t.longueurs[i] + " " + t.unite;
    return messages::enonce(t.nom, egalites);
}

std::optional<std::string> Enonce::longueur(std::string_view extremites) const {
    if (extremites.size() != 2)
        return std::nullopt;
    // The name's three letters are distinct, so at most one side can match; two identical letters
    // match none.
    for (std::size_t i = 0; i < 3; ++i)
        if (memes_lettres(cote_du_nom(triangle.nom, i), extremites))
            return triangle.longueurs[i];
    return std::nullopt;
}

std::optional<std::string> Enonce::contredit_nom(std::string_view nom) const {
    // Any order of three vertices goes round the same triangle, so comparing the letters without
    // order is enough.
    if (memes_lettres(nom, triangle.nom))
        return std::nullopt;
    return messages::enonce_nom(nom);
}

std::optional<std::string> Enonce::contredit_cote_long(std::string_view cote) const {
    const auto c = caracteres(cote);
    std::optional<std::string> l;
    // Only the two middle characters are used, and each must be a single byte; the outer two are
    // not examined here.
    if (c.size() == 4 && c[1].size() == 1 && c[2].size() == 1)
        l = longueur(std::string(c[1]) + std::string(c[2]));
    bool plus_long = l.has_value();
    if (l) {
        const Decimal x = *Decimal::lire(*l, virgule);
        // Only a strictly longer side rules the answer out, so with lengths 6, 6 and 5 either side
        // of 6 is accepted. A text that names no side is already counted as contradicting the
        // statement.
        for (const std::string& autre : triangle.longueurs)
            if (comparer_positifs(*Decimal::lire(autre, virgule), x) > 0)
                plus_long = false;
    }
    if (plus_long)
        return std::nullopt;
    return messages::enonce_cote_long(cote);
}

std::optional<std::string> Enonce::contredit_unite(std::string_view unite) const {
    if (unite == triangle.unite)
        return std::nullopt;
    return std::string(messages::enonce_unite);
}

std::optional<std::string> Enonce::contredit_longueur(std::string_view extremites,
                                                      std::string_view saisie,
                                                      std::string_view unite) const {
    const std::optional<std::string> l = longueur(extremites);
    const std::optional<Decimal> x = Decimal::lire(saisie, virgule);
    // An entry that cannot be read, or ends that name no side, also lead to the explanation. The
    // unit is not compared here, it only goes into the message.
    if (l && x && *x == *Decimal::lire(*l, virgule))
        return std::nullopt;
    return messages::enonce_longueur(extremites, sans_espaces(saisie), unite);
}

std::uint32_t Alea::suivant() {
    // SplitMix64, its upper half: plain 64-bit integer arithmetic, modulo 2^64.
    etat_ += 0x9E3779B97F4A7C15u;
    // The mixing works on a copy, so the state moves only by the fixed step and the sequence
    // depends on nothing but the seed and the number of calls.
    std::uint64_t z = etat_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z >> 32);
}

std::uint32_t Alea::jusqu_a(std::uint32_t n) {
    // Scales the draw instead of taking a remainder: as the draw is below 2^32, the result stays
    // below n. With n = 3, a draw of 2147483648 gives 1. The product needs the 64-bit type, and
    // exactly one draw is used whatever n is.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(suivant()) * n) >> 32);
}

std::vector<Enonce> tirer_triangles(const Reglages& reglages, std::uint32_t graine) {
    // One generator serves the whole series, so the order and number of draws are part of the
    // result: adding, removing or moving one changes the triangles that an existing seed gives.
    Alea alea(graine);
    std::vector<Enonce> serie;
    // Settings built without going through the reader may hold any number, hence the bounds here.
    const auto n = static_cast<std::size_t>(
        std::clamp(reglages.nombre, 1, static_cast<int>(triangles_au_plus)));
    while (serie.size() < n) {
        const bool rectangle = reglages.nature == Nature::rectangle ||
                               (reglages.nature == Nature::indifferente && alea.jusqu_a(2) == 0);
        // A draw that does not fit is drawn again: a few times at most, so
        // often does one fit.
        for (int essai = 0;; ++essai) {
            // Every rejected try counts, whatever the reason, and each `continue` below moves the
            // counter on. The limit turns an endless search into an exception.
            if (essai == 10000)
                throw std::logic_error("tirage sans fin");
            const auto l = tirer_longueurs(alea, reglages.longueurs, rectangle);
            if (!l)
                continue;
            // There are 25 letters and a name takes three in a row, so 23 starting places are
            // possible, 0 to 22, the last giving XYZ.
            const std::size_t debut = alea.jusqu_a(static_cast<std::uint32_t>(lettres.size() - 2));
            Triangle t{std::string(lettres.substr(debut, 3)), {}, reglages.unite};
            for (std::size_t i = 0; i < 3; ++i)
                t.longueurs[i] = ecrire_longueur((*l)[i], reglages.longueurs);
            // Varied: no name and no lengths twice in a series, while the
            // draws allow (the first tries only).
            const bool deja = std::any_of(serie.begin(), serie.end(), [&](const Enonce& e) {
                return e.triangle.nom == t.nom || memes_longueurs(e.triangle, t);
            });
            // Repeats are turned down on tries 0 to 99 only. After that they are accepted, so that
            // a series can still be completed when little variety is left.
            if (deja && essai < 100)
                continue;
            // The program's own verdict decides, not the construction.
            std::size_t grand = 0;
            // The sides have been shuffled, so the longest is found again, on the drawn integers,
            // where the comparison is exact.
            for (std::size_t i = 1; i < 3; ++i)
                if ((*l)[i] > (*l)[grand])
                    grand = i;
            if (aires_egales(t.longueurs[(grand + 1) % 3], t.longueurs[(grand + 2) % 3],
                             t.longueurs[grand]) != rectangle)
                continue;
            serie.push_back({std::move(t), graine});
            break;
        }
    }
    return serie;
}

Serie::Serie(const Reglages& reglages, std::uint32_t graine) {
    switch (reglages.triangles) {
    case ModeTriangles::libres:
        break;
    case ModeTriangles::donnes:
        for (const Triangle& t : reglages.donnes)
            enonces_.push_back({t, std::nullopt});
        break;
    case ModeTriangles::tires:
        // The teacher's seed wins over the one passed in, which gives every pupil the same series.
        // Given triangles carry no seed, and the free mode leaves the list empty, which is how
        // `libre` recognises it.
        enonces_ = tirer_triangles(reglages, reglages.graine.value_or(graine));
        break;
    }
}

const Enonce* Serie::en_cours() const {
    // The number of scores recorded is also the index of the current triangle, so no separate
    // position has to be kept in step. The pointer leads into the series and must not outlive it.
    return notes_.size() < enonces_.size() ? &enonces_[notes_.size()] : nullptr;
}

void Serie::terminer(int note) {
    // Scores arriving after the last triangle are ignored, as are all scores in the free mode, so
    // there are never more scores than triangles.
    if (notes_.size() < enonces_.size())
        notes_.push_back(note);
}

int Serie::note() const {
    if (notes_.empty())
        return 0;
    long total = 0;
    for (int n : notes_)
        total += n;
    const long n = static_cast<long>(notes_.size());
    // Adds one half before the whole division, everything doubled to stay in integers: scores 15
    // and 16 give (62 + 2) / 4 = 16, and 10, 10, 11 give (62 + 3) / 6 = 10. The division
    // truncates, so this rounding holds for totals that are not negative.
    return static_cast<int>((2 * total + n) / (2 * n));
}

bool aires_egales(std::string_view un, std::string_view deux, std::string_view long_) {
    // The texts must be lengths that `lire_nombre` can read, since its result is used without a
    // test. The long side goes last: the first two squares are the ones added.
    const auto aire = [](std::string_view l) { return carre(*lire_nombre(l, virgule)); };
    return egalite_des_aires(aire(un), aire(deux), aire(long_), virgule);
}

} // namespace trigonex
