// SPDX-License-Identifier: GPL-3.0-or-later
// A monkey at the real window: thousands of random keys and clicks, seeded,
// sent the way the window system sends them (so modal boxes and the unit
// list's drop-down take what is theirs), with every modal box answered at
// random. After each event the window must still make sense: what is shown
// fits the step, the arrow shows what the step asks about, and "Nouvelle
// recherche" always leads back to a clean set-up. A thread fails the run if
// nothing moves any more.
#include "interfaces_accessibles.h"
#include "accessible.h"
#include "nombre.h"
#include "test_fenetre.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace trigonex::essai {
namespace {

using C = Controle;
using namespace std::chrono_literals;

// Fails the whole run when no event has gone through for this long: the
// window is stuck (a loop, or a box nobody can answer).
constexpr auto delai_blocage = 15s;
// A box that has come back this many times in a row gets the answer the
// exercise expects, so that a run always goes on.
constexpr int retours_avant_bonne_reponse = 8;

// Totals of one run. boites goes up at each pass through repondre, so a box that stays open and is
// answered again counts again. max_etape decides whether the run passes.
struct Bilan {
    int evenements = 0;
    int boites = 0;
    int fins_d_exercice = 0; // congratulations shown
    int nouvelles_recherches = 0;
    int max_etape = 0;
};

// The last things the monkey did, to tell how a fault was reached.
class Journal {
public:
    // Keeps the 60 latest lines, dropping the oldest, so a run of thousands of events still ends
    // in a readable report.
    void noter(std::string ligne) {
        lignes_.push_back(std::move(ligne));
        if (lignes_.size() > 60)
            lignes_.pop_front();
    }
    std::string texte() const {
        std::ostringstream s;
        for (const std::string& l : lignes_)
            s << "  " << l << "\n";
        return s.str();
    }

private:
    std::deque<std::string> lignes_;
};

// Aborts the program when the heart stops beating for `delai_blocage`: a
// stuck GUI thread cannot fail a test by itself.
class ChienDeGarde {
public:
    // The thread starts in the body, once all the members it uses are constructed.
    explicit ChienDeGarde(std::string contexte) : contexte_(std::move(contexte)) {
        fil_ = std::thread([this] { veiller(); });
    }
    // fini_ is set under the mutex so that the thread cannot test it, find it false and then miss
    // the wake-up. The lock is released before join, as the thread needs the mutex to leave its
    // wait.
    ~ChienDeGarde() {
        {
            std::lock_guard verrou(mutex_);
            fini_ = true;
        }
        reveil_.notify_all();
        fil_.join();
    }
    // Relaxed order is enough: the thread looks at whether the number changed and reads no other
    // data on the strength of it.
    void battre() { battements_.fetch_add(1, std::memory_order_relaxed); }

private:
    void veiller() {
        std::unique_lock verrou(mutex_);
        auto vu = battements_.load();
        // The wait returns true once fini_ is set, which ends the loop, and false after 15 seconds
        // without that. Since beats are compared once per period, a halt is noticed after 15 to 30
        // seconds: with the last beat at second 1, the check at 15 sees a change and the one at 30
        // aborts.
        while (!reveil_.wait_for(verrou, delai_blocage, [this] { return fini_; })) {
            const auto maintenant = battements_.load();
            if (maintenant == vu) {
                std::fprintf(stderr, "watchdog: the window is stuck (%s)\n", contexte_.c_str());
                // abort need not write out buffered text, so the message is flushed first.
                std::fflush(stderr);
                std::abort();
            }
            vu = maintenant;
        }
    }

    std::string contexte_;
    std::atomic<std::uint64_t> battements_{0};
    std::mutex mutex_;
    std::condition_variable reveil_;
    bool fini_ = false;
    std::thread fil_;
};

QString en_qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The parameter is the seed of the random numbers, so a failing run can be started again from the
// same draws.
class Singe : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        // Installed before the form exists, because the form's constructor opens the introduction
        // and waits for an answer.
        application().installEventFilter(&filtre_);
        hasard_.seed(GetParam());
        // form_ stays null until the constructor returns. repondre relies on this to recognise the
        // introduction, and must not use the form during that time.
        form_ = std::make_unique<TForm1>(); // the introduction is answered at random too
        form_->afficher();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }
    void TearDown() override {
        // The form is destroyed while the filter is still in place.
        form_.reset();
        application().removeEventFilter(&filtre_);
    }

    // Runs `n` events, checking the window after each.
    void courir(int n);

    Bilan bilan_;
    Journal journal_;

private:
    // Sees boxes open and answers them once their event loop runs.
    class Filtre : public QObject {
    public:
        // Keeps a reference to the fixture that owns it, so it cannot outlive what it refers to.
        explicit Filtre(Singe& singe) : singe_(singe) {}

    protected:
        bool eventFilter(QObject* objet, QEvent* evenement) override {
            if (evenement->type() == QEvent::Show) {
                auto* boite = qobject_cast<QDialog*>(objet);
                // The box is the timer's context object: if it is destroyed before the timer
                // fires, the call is dropped and no dangling reference is used.
                if (boite && boite->isWindow() && boite->isModal())
                    QTimer::singleShot(0, boite, [this, boite] { singe_.repondre(*boite); });
            }
            return QObject::eventFilter(objet, evenement);
        }

    private:
        Singe& singe_;
    };

    QWidget* w(C c) const { return form_->controle(c); }
    // isHidden looks at the control's own state; isVisible would also depend on whether its
    // parents are shown.
    bool visible(C c) const { return !w(c)->isHidden(); }
    // From 0 to n - 1; n must be at least 1, or the distribution's range would be empty.
    int au_hasard(int n) { return std::uniform_int_distribution<int>(0, n - 1)(hasard_); }
    bool une_fois_sur(int n) { return au_hasard(n) == 0; }
    // The vector must not be empty. The result refers into it, so a caller that passes a temporary
    // has to copy the element within the same statement, as the assignments to texte do.
    template <class T> const T& parmi(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(au_hasard(static_cast<int>(v.size())))];
    }

    // --- Events, through the window system -----------------------------------
    QWindow* destinataire_des_touches() const {
        // The window that has the keyboard may be a modal box; the form is the fallback when no
        // window has it.
        if (QWindow* f = QGuiApplication::focusWindow())
            return f;
        return form_->windowHandle();
    }
    void touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    void caractere(QChar c);
    void taper(const QString& texte);
    enum class Clic { simple, double_, droit };
    void cliquer(QWidget* cible, Clic clic = Clic::simple);
    void evenement();
    void cliquer_un_controle();
    void reponse_guidee();
    QString nombre_plausible();

    // --- Boxes ------------------------------------------------------------------
    void repondre(QDialog& boite);
    void repondre_bien(QDialog& boite, QMessageBox* message);
    void bouton(QDialog& boite, const QString& texte);

    // --- Checks -----------------------------------------------------------------
    void verifier(const char* quand);
    void verifier_remise_a_zero();
    void defaut(const std::string& quoi);

    Filtre filtre_{*this};
    std::mt19937 hasard_;
    std::unique_ptr<TForm1> form_;
    // Null outside courir, where the watchdog lives as a local variable; repondre checks it before
    // beating.
    ChienDeGarde* chien_ = nullptr;
    // How often each box has come since the last event on the window.
    std::map<QString, int> retours_;
    // Set by the first fault: it silences later ones and ends the loop in courir.
    bool en_defaut_ = false;
};

void Singe::touche(Qt::Key k, Qt::KeyboardModifiers m) {
    // Sent to the window and not to a widget, so that Qt decides who receives the key, as it does
    // for a real one.
    QTest::keyClick(destinataire_des_touches(), k, m);
}

void Singe::caractere(QChar c) {
    const char latin = c.toLatin1();
    // toLatin1 gives 0 for a character outside Latin-1, and a negative value for "é" where char is
    // signed; the second test covers platforms where it is unsigned. Such characters go out as
    // text with an unknown key, since the char form of keyClick takes ASCII.
    if (latin > 0 && c.unicode() < 128)
        QTest::keyClick(destinataire_des_touches(), latin);
    else
        QTest::sendKeyEvent(QTest::Click, destinataire_des_touches(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

void Singe::taper(const QString& texte) {
    for (QChar c : texte)
        caractere(c);
}

void Singe::cliquer(QWidget* cible, Clic clic) {
    // A random point within the widget. The minimum of 1 keeps the draw valid for a widget of zero
    // width or height.
    const QPoint ici(au_hasard(std::max(1, cible->width())),
                     au_hasard(std::max(1, cible->height())));
    QWindow* fenetre = cible->window()->windowHandle();
    // Through screen coordinates, as the widget may lie several parents below its window. The
    // click goes to the window, so whatever covers that point receives it.
    const QPoint point = fenetre->mapFromGlobal(cible->mapToGlobal(ici));
    switch (clic) {
    case Clic::simple:
        QTest::mouseClick(fenetre, Qt::LeftButton, Qt::NoModifier, point);
        break;
    case Clic::double_:
        QTest::mouseDClick(fenetre, Qt::LeftButton, Qt::NoModifier, point);
        break;
    case Clic::droit: // an edit box's menu: one more drop-down
        QTest::mouseClick(fenetre, Qt::RightButton, Qt::NoModifier, point);
        break;
    }
}

void Singe::cliquer_un_controle() {
    // An open drop-down: sometimes one of its items.
    auto* liste = qobject_cast<QComboBox*>(w(C::info4));
    // The other half of the time the click goes to a control of the window even though the
    // drop-down is open.
    if (liste->view()->isVisible() && une_fois_sur(2)) {
        const QModelIndex i = liste->model()->index(au_hasard(liste->count()), 0);
        // Brings the item into view, otherwise its rectangle could lie outside the viewport and
        // the click would miss it.
        liste->view()->scrollTo(i);
        journal_.noter("click unit item " + i.data().toString().toStdString());
        QWidget* vue = liste->view()->viewport();
        QWindow* fenetre = vue->window()->windowHandle();
        QTest::mouseClick(
            fenetre, Qt::LeftButton, Qt::NoModifier,
            fenetre->mapFromGlobal(vue->mapToGlobal(liste->view()->visualRect(i).center())));
        return;
    }
    std::vector<C> cibles;
    for (const Conception& d : conception)
        if (w(d.controle)->isVisible() && w(d.controle)->isEnabled())
            cibles.push_back(d.controle);
    const C c = parmi(cibles);
    const int tirage = au_hasard(20);
    // Out of 20 draws, 1 is a right-click, 1 a double-click and 18 are plain clicks.
    const Clic clic = tirage == 0 ? Clic::droit : tirage == 1 ? Clic::double_ : Clic::simple;
    journal_.noter(std::string(clic == Clic::droit     ? "right-click "
                               : clic == Clic::double_ ? "double-click "
                                                       : "click ") +
                   std::string(conception_de(c).nom));
    cliquer(w(c), clic);
}

QString Singe::nombre_plausible() {
    // Many of these form right triangles, such as 3, 4, 5 or 0,5, 1,2, 1,3, so random picks can
    // lead to either conclusion. The last one has a square that overflows, which brings up the
    // error box.
    static const std::vector<QString> longueurs{"3",   "4",   "5",   "6",   "8",     "10", "1,5",
                                                "2,5", "0,3", "2,1", "2,8", "3,5",   "12", "0,5",
                                                "1,2", "1,3", "7",   "2",   "1E2467"};
    return parmi(longueurs);
}

// What a pupil who has read the exercise would type where it is asked, most
// of the time right.
void Singe::reponse_guidee() {
    const Exercice& e = form_->exercice();
    // Written with a decimal comma, like the lengths in nombre_plausible.
    const auto rendu = [](Etendu x) { return en_qt(rendre_nombre(x, ',')); };
    C boite = C::info1;
    QString texte;
    if (visible(C::resultat) && w(C::resultat)->isEnabled()) {
        boite = C::resultat;
        try {
            // The sum can overflow on large areas. The exception is caught here, as the monkey has
            // to type something in any case.
            texte = une_fois_sur(4) ? nombre_plausible() : rendu(somme(e.aire_un, e.aire_deux));
        } catch (const ErreurCalcul&) {
            texte = QStringLiteral("25");
        }
    } else if (visible(C::case_reponse)) {
        boite = C::case_reponse;
        const Etendu aires[] = {e.aire_un, e.aire_deux, e.aire_long};
        // Steps 4, 5 and 6 ask for the areas, so step 5 reads aires[1], that is aire_deux. The
        // bounds are tested first, which keeps the index within 0 to 2. In the other steps a
        // length is wanted and a plausible one is drawn; one time in four the area is replaced by
        // such a number too.
        texte = e.etape >= 4 && e.etape <= 6 && !une_fois_sur(4) ? rendu(aires[e.etape - 4])
                                                                 : nombre_plausible();
    } else {
        // The set-up: mend the first field that would not do, then start.
        const QString nom = en_qt(form_->texte(C::info1));
        const QString cote = en_qt(form_->texte(C::info2));
        static const QRegularExpression trois_capitales(QStringLiteral("^[A-Z]{3}$"));
        // Three different capitals. The pattern is tested first, so the indexing that follows is
        // sure to find three characters.
        const bool nom_sain = trois_capitales.match(nom).hasMatch() && nom[0] != nom[1] &&
                              nom[1] != nom[2] && nom[0] != nom[2];
        // Two different letters of the name in square brackets: for "ABC", "[CA]" passes while
        // "[AA]" and "[AD]" do not. The size is checked before the characters are read.
        const bool cote_sain = nom_sain && cote.size() == 4 && cote[0] == u'[' && cote[3] == u']' &&
                               nom.contains(cote[1]) && nom.contains(cote[2]) && cote[1] != cote[2];
        // 0 is the name, 1 the long side, 2 the unit and 3 the start button. With the name "ABC"
        // and the side "[AA]", the aim is 1 and the side is typed again. One time in five the aim
        // is drawn blindly, which also spoils fields that were already right.
        const int etape_visee = une_fois_sur(5)                    ? au_hasard(4)
                                : !nom_sain || !visible(C::info2)  ? 0
                                : !cote_sain || !visible(C::info4) ? 1
                                : !visible(C::Button1)             ? 2
                                                                   : 3;
        // A blind aim may point at something not yet shown. The branches then fall back: 3 without
        // its button goes to the long side if that is visible, else to the name.
        if (etape_visee == 3 && visible(C::Button1)) {
            journal_.noter("click Button1");
            cliquer(w(C::Button1));
            return;
        }
        if (etape_visee == 2 && visible(C::info4) && w(C::info4)->isEnabled()) {
            boite = C::info4;
            texte = parmi(std::vector<QString>{"c", "m", "d", "k", "cm", "mm", "pieds", ""});
        } else if (etape_visee >= 1 && visible(C::info2)) {
            boite = C::info2;
            // Repeated entries raise the share of good answers, and the rest are wrong in
            // different ways: same letter twice, lower case, no brackets, a letter not in the
            // name.
            texte = parmi(
                std::vector<QString>{"[CA]", "[CA]", "[AB]", "[BC]", "[AA]", "[ab]", "CA", "[AD]"});
        } else {
            texte = parmi(
                std::vector<QString>{"ABC", "ABC", "ABC", "XYZ", "AAA", "ABA", "abc", "AB", "ÉLÈ"});
        }
    }
    journal_.noter("answer " + std::string(conception_de(boite).nom) + " " + texte.toStdString());
    cliquer(w(boite));
    // The new text has to replace the old one. The unit list is not a QLineEdit, so there the keys
    // meet whatever text or selection the click left.
    if (auto* saisie = qobject_cast<QLineEdit*>(w(boite)))
        saisie->selectAll();
    taper(texte);
    // Typing in the unit list already counts as a change, so no Enter is needed there.
    if (boite != C::info4)
        touche(Qt::Key_Return);
}

void Singe::evenement() {
    // Out of 100 draws, 40 type a character, 20 press a special key, 25 click a control and 15
    // give a guided answer. The guided ones carry the run through the steps, which blind keys
    // alone would seldom do.
    const int tirage = au_hasard(100);
    if (tirage < 40) {
        // Each character is equally likely by position, so a repeated one such as "A" or the comma
        // comes up more often.
        static const QString caracteres = QStringLiteral("ABCABCDXYZabcm0123456789,,.[]()- E²é");
        const QChar c = caracteres[au_hasard(static_cast<int>(caracteres.size()))];
        journal_.noter("type " + QString(c).toStdString());
        caractere(c);
    } else if (tirage < 60) {
        static const std::vector<std::pair<Qt::Key, const char*>> touches{
            {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"},
            {Qt::Key_Tab, "Tab"},       {Qt::Key_Backtab, "Backtab"},
            {Qt::Key_Escape, "Escape"}, {Qt::Key_Backspace, "Backspace"},
            {Qt::Key_Delete, "Delete"}, {Qt::Key_Left, "Left"},
            {Qt::Key_Down, "Down"},     {Qt::Key_Up, "Up"},
            {Qt::Key_Space, "Space"},   {Qt::Key_F4, "F4"},
            {Qt::Key_Home, "Home"},     {Qt::Key_End, "End"}};
        // Editing shortcuts too: undo could bring back what the program cleared.
        static const std::vector<std::pair<Qt::Key, const char*>> raccourcis{
            {Qt::Key_Z, "Z"}, {Qt::Key_Y, "Y"}, {Qt::Key_A, "A"},
            {Qt::Key_X, "X"}, {Qt::Key_C, "C"}, {Qt::Key_V, "V"}};
        if (une_fois_sur(8)) {
            const auto& [k, nom] = parmi(raccourcis);
            journal_.noter(std::string("key Ctrl+") + nom);
            touche(k, Qt::ControlModifier);
        } else {
            const auto& [k, nom] = parmi(touches);
            // One Tab in three goes backwards.
            const bool avec_shift = k == Qt::Key_Tab && une_fois_sur(3);
            journal_.noter(std::string("key ") + (avec_shift ? "Shift+" : "") + nom);
            touche(k, avec_shift ? Qt::ShiftModifier : Qt::NoModifier);
        }
    } else if (tirage < 85) {
        cliquer_un_controle();
    } else {
        reponse_guidee();
    }
}

// --- Boxes --------------------------------------------------------------------------

void Singe::bouton(QDialog& boite, const QString& texte) {
    // Compares without the access-key mark and skips hidden buttons.
    for (QAbstractButton* b : boite.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove(u'&') == texte) {
            b->click();
            return;
        }
    defaut("no button " + texte.toStdString() + " in the box");
    // The box must close even when its button is missing, or its event loop would hold the run.
    boite.reject();
}

// The answer the exercise is waiting for, so that a box that keeps coming
// back lets the run go on.
void Singe::repondre_bien(QDialog& boite, QMessageBox* message) {
    // A box that is no message box asks for a vertex letter, and sommet_oppose is the one the
    // exercise holds as right.
    if (!message) {
        auto* champ = boite.findChild<QLineEdit*>();
        champ->setText(QString(QChar::fromLatin1(form_->exercice().sommet_oppose)));
        bouton(boite, QStringLiteral("OK"));
    } else if (message->buttons().size() == 1) {
        bouton(boite, QStringLiteral("OK"));
    } else if (message->icon() == QMessageBox::Warning) {
        // A warning that offers a choice is answered "No"; the remaining questions are answered
        // according to egalite().
        bouton(boite, QStringLiteral("No"));
    } else {
        bouton(boite, form_->exercice().egalite() ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
}

void Singe::repondre(QDialog& boite) {
    ++bilan_.boites;
    // While boxes follow one another, control does not come back to courir, so the beat has to be
    // given here as well.
    if (chien_)
        chien_->battre();
    if (!form_) { // the introduction, while the window is being built
        bouton(boite, QStringLiteral("OK"));
        return;
    }
    // The write-up of a finished exercise: read, perhaps copied, closed.
    if (auto* lignes = boite.findChild<QPlainTextEdit*>(QStringLiteral("redaction"))) {
        journal_.noter("  box: write-up");
        if (!lignes->toPlainText().startsWith(QStringLiteral("Dans le triangle ")))
            defaut("a write-up that does not start with the triangle");
        verifier("in a box");
        if (une_fois_sur(2))
            bouton(boite, QStringLiteral("Copier"));
        bouton(boite, QStringLiteral("OK"));
        return;
    }
    auto* message = qobject_cast<QMessageBox*>(&boite);
    // Boxes are told apart by their text, which serves as the key of retours_. Outside a message
    // box the text is that of its first label.
    const QString texte = message ? message->text() : boite.findChild<QLabel*>()->text();
    const int retours = ++retours_[texte];
    if (texte.startsWith(QStringLiteral("C'est bien.")))
        ++bilan_.fins_d_exercice;
    journal_.noter("  box: " + texte.left(60).toStdString());
    verifier("in a box");

    // The window takes no input meanwhile.
    if (une_fois_sur(4)) {
        // Noted before the click, to be compared after it. The click goes through the window
        // system because a direct call such as click() would bypass the modal block and prove
        // nothing.
        const int etape = form_->exercice().etape;
        std::vector<C> cibles;
        for (const Conception& d : conception)
            if (w(d.controle)->isVisible() && w(d.controle)->isEnabled())
                cibles.push_back(d.controle);
        const C c = parmi(cibles);
        journal_.noter("    click under the box: " + std::string(conception_de(c).nom));
        cliquer(w(c));
        if (form_->exercice().etape != etape || QApplication::activeModalWidget() != &boite)
            defaut("a click on the window went through a modal box");
    }

    // Some answers leave the box open (N in a box with only "OK"): it is
    // answered again for as long as it stays.
    QTimer::singleShot(0, &boite, [this, &boite] {
        if (boite.isVisible())
            repondre(boite);
    });
    // With the limit at 8, the ninth showing of the same text since the last event gets the
    // expected answer.
    if (retours > retours_avant_bonne_reponse) {
        journal_.noter("    answer: the expected one");
        repondre_bien(boite, message);
        return;
    }
    QWidget* focalise = boite.focusWidget() ? boite.focusWidget() : &boite;
    const auto cle = [&](Qt::Key k) { QTest::keyClick(focalise, k); };
    if (!message) {
        auto* champ = boite.findChild<QLineEdit*>();
        // One of the three vertex names a whole exercise uses, or something near it: empty, lower
        // case, with a blank, two letters, a wrong letter, an accent.
        const QString saisie =
            parmi(std::vector<QString>{"", "A", "B", "C", "b", " B", "B ", "BC", "Z", "é"});
        champ->setText(saisie);
        const int fin = au_hasard(5);
        journal_.noter("    query: [" + saisie.toStdString() + "] then " + std::to_string(fin));
        switch (fin) {
        case 0:
            bouton(boite, QStringLiteral("OK"));
            break;
        case 1:
            cle(Qt::Key_Return);
            break;
        case 2:
            bouton(boite, QStringLiteral("Cancel"));
            break;
        case 3:
            cle(Qt::Key_Escape);
            break;
        default:
            boite.windowHandle()->close();
            break;
        }
        return;
    }
    QStringList boutons;
    for (QAbstractButton* b : boite.findChildren<QAbstractButton*>())
        if (b->isVisible())
            boutons << b->text().remove(u'&');
    // The choice runs over the visible buttons plus 5 other ways to answer. With two buttons the
    // draw is 0 to 6: 0 and 1 press a button, 2 is Escape, 3 Return, 4 Y, 5 N and 6 closes the
    // window.
    const int choix = au_hasard(static_cast<int>(boutons.size()) + 5);
    journal_.noter("    answer " + std::to_string(choix));
    if (choix < boutons.size()) {
        bouton(boite, boutons[choix]);
        return;
    }
    switch (choix - static_cast<int>(boutons.size())) {
    case 0:
        cle(Qt::Key_Escape);
        break;
    case 1:
        cle(Qt::Key_Return);
        break;
    case 2:
        cle(Qt::Key_Y);
        break;
    case 3:
        cle(Qt::Key_N);
        break;
    default:
        boite.windowHandle()->close();
        break;
    }
}

// --- Checks ------------------------------------------------------------------------

void Singe::defaut(const std::string& quoi) {
    // Later faults mostly follow from the first, and the journal is most useful at that moment.
    if (en_defaut_)
        return;
    en_defaut_ = true;
    // The step is given as -1 when there is no form yet, as its exercise cannot be read.
    ADD_FAILURE() << quoi << " (seed " << GetParam() << ", event " << bilan_.evenements << ", step "
                  << (form_ ? int(form_->exercice().etape) : -1) << ")\nlast events:\n"
                  << journal_.texte();
}

// Whatever the pupil did, what is shown must fit the step.
void Singe::verifier(const char* quand) {
    const Exercice& e = form_->exercice();
    const int etape = e.etape;
    // Also updated while a box is open, so steps passed through between two boxes are seen.
    bilan_.max_etape = std::max(bilan_.max_etape, etape);
    // Reports but does not stop: the checks after a failed one still run, so they must hold up by
    // themselves on a bad step.
    const auto exiger = [&](bool vrai, const char* quoi) {
        if (!vrai)
            defaut(std::string(quoi) + " (" + quand + ")");
    };
    // Some rules are looser while a box is open, because a handler is then halfway through its
    // work.
    const bool dans_une_boite = QApplication::activeModalWidget() != nullptr;
    exiger(etape <= 11, "the step is 0 to 11");
    if (!dans_une_boite) {
        // Steps 8 to 10 may be seen under a box, while the closing questions run, but not once the
        // handler has returned.
        exiger(etape <= 7 || etape == 11, "between events the step is 0 to 7, or 11 at the end");
    }
    exiger(!(visible(C::Button2) && visible(C::Button4)), "Button2 and Button4 share a place");
    exiger(!(visible(C::Button1) && visible(C::question)), "Button1 lies within the panel");

    // The arrow stands for the measuring phase and the sum box for the summing phase. With neither
    // shown the window is in the set-up, and the rules below are written in terms of these two.
    const bool mesure = visible(C::fleche);
    const bool somme = visible(C::resultat);
    exiger(visible(C::case_reponse) == mesure && visible(C::question) == mesure,
           "the arrow, the answer box and the panel come and go together");
    exiger(visible(C::etape5) == somme && visible(C::Memo1) == somme,
           "the sum box, its prompt and the instructions come and go together");
    exiger(!(mesure && somme), "measuring and summing at once");
    exiger(visible(C::unite) == (mesure || somme), "the unit box shows from the start on");
    exiger(w(C::info4)->isEnabled() == !(mesure || somme),
           "the unit list is locked from the start");
    if (mesure) {
        exiger(etape >= 1 && etape <= 6, "the arrow shows in steps 1 to 6");
    }
    if (somme) {
        exiger(etape >= 7, "the sum box shows from step 7 on");
    }
    if (visible(C::Button1)) {
        exiger(!mesure && !somme && visible(C::info4), "the start button shows in the set-up");
    }
    if (visible(C::Button4)) {
        // Until the congratulation, through the closing questions.
        exiger(etape >= 4 && (etape <= 7 || dans_une_boite), "the hint shows in steps 4 to 7");
    }
    if (visible(C::Button2) && !dans_une_boite) {
        exiger(etape == 11 && somme, "Nouvelle recherche shows at the end");
    }

    // What a screen reader hears follows what is shown.
    const Sommets sommets{form_->texte(C::sommet0), form_->texte(C::sommet1),
                          form_->texte(C::sommet2)};
    const auto description = [&](C c) {
        return QAccessible::queryAccessibleInterface(w(c))->text(QAccessible::Description);
    };
    exiger(QAccessible::queryAccessibleInterface(w(C::case_reponse))->text(QAccessible::Name) ==
               en_qt(form_->texte(C::question)),
           "the answer box is named after the question");
    for (C c : {C::sommet0, C::cote1, C::cote2, C::cote0, C::aire1, C::aire2, C::aire0})
        exiger(description(c) == en_qt(description_etiquette(c, sommets)),
               "the sketch's labels are described by the vertex letters");
    // The range is tested again because an earlier failed check does not leave this method, and
    // the step is used as an index below.
    if (mesure && etape >= 1 && etape <= 6) {
        // Entry 0 is a filler, so the step serves directly as index: 1 to 3 give the sides, 4 to 6
        // the squares, and step 4 is carre1.
        static const Partie montree[] = {Partie::aucune, Partie::cote1,  Partie::cote2,
                                         Partie::cote0,  Partie::carre1, Partie::carre2,
                                         Partie::carre0};
        exiger(description(C::fleche) == en_qt(description_fleche(montree[etape], sommets)),
               "the arrow shows what the step asks about");
        const QPoint fleche = w(C::fleche)->pos();
        // Measured from the arrow, so the rule holds for each of its positions. For an arrow at
        // (444, 200) the boxes are due at (444, 172) and (547, 172).
        exiger(w(C::case_reponse)->pos() == fleche + QPoint(0, -28) &&
                   w(C::unite)->pos() == fleche + QPoint(103, -28),
               "the answer and unit boxes sit above the arrow");
    }
}

// Right after "Nouvelle recherche": the clean set-up.
void Singe::verifier_remise_a_zero() {
    ++bilan_.nouvelles_recherches;
    // Exactly these may show. The loop checks both ways, so a control wrongly hidden is reported
    // just like one wrongly shown.
    const std::set<C> attendus{C::Image1, C::sommet0, C::sommet1, C::sommet2,
                               C::etape1, C::info1,   C::Button3};
    std::string en_trop;
    for (const Conception& d : conception)
        if (visible(d.controle) != attendus.contains(d.controle))
            en_trop += " " + std::string(d.nom);
    if (!en_trop.empty())
        defaut("after Nouvelle recherche, shown or hidden wrongly:" + en_trop);
    // Covers hidden fields too, whose old text would come back into sight in the next exercise.
    for (C c : {C::sommet0, C::sommet1, C::sommet2, C::info1, C::info2, C::resultat})
        if (!form_->texte(c).empty())
            defaut("after Nouvelle recherche, " + std::string(conception_de(c).nom) +
                   " is not empty");
    if (!w(C::info4)->isEnabled())
        defaut("after Nouvelle recherche, the unit list is locked");
}

void Singe::courir(int n) {
    std::ostringstream contexte;
    contexte << "seed " << GetParam();
    ChienDeGarde chien(contexte.str());
    chien_ = &chien;
    // Stops at the first fault, so that the journal ends with the events that led to it.
    for (int i = 0; i < n && !en_defaut_; ++i) {
        // Noted before the event. If Button2 is gone afterwards, that event started a new exercise
        // and the clean set-up can be checked.
        const bool fin_affichee = visible(C::Button2);
        ++bilan_.evenements;
        // Repeats are counted within one event, since a box that returns over several events does
        // not hold up the run.
        retours_.clear();
        evenement();
        // Lets posted events and due timers run, so the checks see the window after it has
        // settled.
        QCoreApplication::processEvents();
        chien.battre();
        if (fin_affichee && !visible(C::Button2))
            verifier_remise_a_zero();
        verifier("after an event");
    }
    // Cleared before the local watchdog is destroyed at the end of this method.
    chien_ = nullptr;
    // Close a drop-down left open.
    if (QWidget* p = QApplication::activePopupWidget())
        p->close();
}

TEST_P(Singe, RandomKeysClicksAndAnswersKeepTheWindowSound) {
    courir(10000);
    std::printf("seed %u: %d events, %d boxes, %d exercises ended, %d new researches, "
                "furthest step %d\n",
                GetParam(), bilan_.evenements, bilan_.boites, bilan_.fins_d_exercice,
                bilan_.nouvelles_recherches, bilan_.max_etape);
    // Guards the test itself: a run that never finished an exercise would pass every check without
    // having tried the later steps.
    EXPECT_EQ(bilan_.max_etape, 11)
        << "the monkey never reached the end of an exercise; last events:\n"
        << journal_.texte();
}

// Fixed seeds, so each run of the suite tries the same four sequences, and the name tells which
// one failed.
INSTANTIATE_TEST_SUITE_P(Fenetre, Singe, ::testing::Values(1u, 2u, 3u, 4u),
                         [](const auto& info) { return "graine" + std::to_string(info.param); });

} // namespace
} // namespace trigonex::essai
