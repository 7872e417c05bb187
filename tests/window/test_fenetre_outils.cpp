// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_fenetre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>

namespace trigonex::essai {

namespace {

// Drives the real window in tests: it makes one application on demand, answers modal boxes from a
// queue and sends keys to whatever has the focus. A test queues an answer with puis before the
// action that opens the box, because a modal box runs its own event loop inside that action. The
// event filter sees the box shown, records a view of it, then hands it to the oldest queued
// answer. The window fixture rests on this order: its set-up queues an OK for the box opened by
// the form's constructor, and its tear-down fails if an answer is left over.
QtMessageHandler messages_ordinaires = nullptr;

// The offscreen platform tells of every window feature it lacks.
void messages_qt(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
    // Other messages go on to the handler that was in place before, so real Qt warnings still
    // show.
    if (!message.startsWith(QStringLiteral("This plugin does not support")))
        messages_ordinaires(type, contexte, message);
}

std::unique_ptr<QApplication> instance;

// The application goes when the tests end, before the program's static
// objects: Qt's own statics must outlive it.
class FinDeLApplication : public ::testing::Environment {
public:
    // With the pointer empty again, a later call to application() would build a second
    // application.
    void TearDown() override { instance.reset(); }
};
// Google Test owns its environments.
[[maybe_unused]] const ::testing::Environment* const fin =
    ::testing::AddGlobalTestEnvironment(new FinDeLApplication);

} // namespace

// Made on first use, not before main: listing the tests needs no display.
QApplication& application() {
    if (!instance) {
        messages_ordinaires = qInstallMessageHandler(messages_qt);
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so both
        // must outlast this call.
        static int argc = 1;
        static char nom[] = "test_fenetre";
        static char* argv[] = {nom, nullptr};
        instance = std::make_unique<QApplication>(argc, argv);
    }
    return *instance;
}

namespace {

// Counted from the construction of the Guichet, which starts the timer, not from the last box.
constexpr int delai_chien_de_garde_ms = 20000;

// Makes "&Imprimer" compare equal to "Imprimer".
QString sans_accelerateur(QString texte) {
    return texte.remove(u'&');
}

} // namespace

Guichet::Guichet() {
    // A filter on the application sees the events of all its objects, so boxes need no
    // registration.
    application().installEventFilter(this);
    chien_de_garde_.setSingleShot(true);
    chien_de_garde_.setInterval(delai_chien_de_garde_ms);
    // Timers also fire in a box's own event loop. Closing one box may uncover another below it,
    // hence the loop: once all are closed, the stuck calls return and the test can end.
    connect(&chien_de_garde_, &QTimer::timeout, this, [] {
        ADD_FAILURE() << "watchdog: the test is stuck";
        while (QWidget* boite = QApplication::activeModalWidget())
            boite->close();
    });
    chien_de_garde_.start();
}

Guichet::~Guichet() {
    application().removeEventFilter(this);
}

// First in, first out. An answer may itself call this to prepare a box that it is about to open.
void Guichet::puis(Reponse reponse) {
    attendues_.push_back(std::move(reponse));
}

bool Guichet::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::Show) {
        auto* boite = qobject_cast<QDialog*>(objet);
        if (boite && boite->isWindow() && boite->isModal()) {
            // Answered once its own event loop runs.
            QTimer::singleShot(0, boite, [this, boite] { repondre(*boite); });
        }
    }
    return QObject::eventFilter(objet, evenement);
}

void Guichet::repondre(QDialog& boite) {
    Vue vue;
    vue.titre = boite.windowTitle();
    if (auto* message = qobject_cast<QMessageBox*>(&boite)) {
        vue.texte = message->text();
        vue.icone = message->icon();
    } else if (auto* invite = boite.findChild<QLabel*>()) {
        vue.texte = invite->text();
    }
    // findChildren gives the order of creation; sorting by screen position makes the recorded list
    // read from left to right.
    QList<QAbstractButton*> boutons = boite.findChildren<QAbstractButton*>();
    std::ranges::sort(boutons, {}, [](QAbstractButton* b) { return b->mapToGlobal(QPoint()).x(); });
    for (QAbstractButton* b : boutons)
        if (b->isVisible())
            vue.boutons << b->text();
    vue.cadre = boite.frameGeometry();
    vue.modale_application = boite.windowModality() == Qt::ApplicationModal &&
                             QApplication::activeModalWidget() == &boite;
    vue.seule_visible = std::ranges::none_of(
        QApplication::topLevelWidgets(), [&](QWidget* f) { return f != &boite && f->isVisible(); });
    // Recorded before the answer runs, so a box opened by that answer comes later in the list.
    vues_.push_back(vue);

    if (attendues_.empty()) {
        ADD_FAILURE() << "unexpected box: " << vue.texte.toStdString();
        boite.reject();
        return;
    }
    // Taken off the queue before it runs: the answer may open another box, which re-enters this
    // method and must find its own answer at the front.
    const Reponse reponse = std::move(attendues_.front());
    attendues_.pop_front();
    reponse(boite);
}

Guichet::Reponse cliquer(const QString& texte_bouton) {
    return [texte_bouton](QDialog& boite) {
        for (QAbstractButton* b : boite.findChildren<QAbstractButton*>())
            if (sans_accelerateur(b->text()) == texte_bouton) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << texte_bouton.toStdString();
        boite.reject();
    };
}

Guichet::Reponse touche(int touche, Qt::KeyboardModifiers modificateurs) {
    return [touche, modificateurs](QDialog& boite) {
        QWidget* cible = boite.focusWidget() ? boite.focusWidget() : &boite;
        QTest::keyClick(cible, static_cast<Qt::Key>(touche), modificateurs);
    };
}

Guichet::Reponse fermer() {
    // QWindow::close goes the way of a close request from the window manager.
    return [](QDialog& boite) { boite.windowHandle()->close(); };
}

Guichet::Reponse ok() {
    return cliquer(QStringLiteral("OK"));
}

bool attendre(const std::function<bool()>& condition, int ms) {
    return QTest::qWaitFor(condition, ms);
}

// The assertion leaves this function but not the caller, which goes on after the failure.
void appuyer(int touche, Qt::KeyboardModifiers modificateurs) {
    QWidget* cible = QApplication::focusWidget();
    ASSERT_NE(cible, nullptr) << "nothing has the focus";
    QTest::keyClick(cible, static_cast<Qt::Key>(touche), modificateurs);
}

// Goes by code point, so a character outside the basic plane, two units in a QString, is sent as
// one key press.
void taper(QWidget& cible, const QString& texte) {
    for (char32_t point : texte.toUcs4()) {
        const QString lettre = QString::fromUcs4(&point, 1);
        QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, lettre);
        QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, lettre);
        QApplication::sendEvent(&cible, &appui);
        QApplication::sendEvent(&cible, &relache);
    }
}

void Fenetre::SetUp() {
    application();
    // Must come before the form is made: its constructor does not return until this box is
    // answered.
    guichet.puis(ok()); // the introduction
    form = std::make_unique<TForm1>();
    ASSERT_EQ(guichet.vues().size(), 1u) << "the introduction box";
    form->afficher();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void Fenetre::TearDown() {
    EXPECT_TRUE(guichet.tout_repondu()) << "an expected box never opened";
    form.reset();
}

void Fenetre::focus(Controle c) {
    w(c)->setFocus();
    ASSERT_TRUE(attendre([&] { return controle_focalise() == c; }));
}

void Fenetre::repondre(const QString& texte) {
    QTest::keyClicks(QApplication::focusWidget(), texte);
    appuyer(Qt::Key_Return);
}

void Fenetre::commencer_abc() {
    focus(Controle::info1);
    repondre("ABC");
    ASSERT_EQ(controle_focalise(), Controle::info2);
    repondre("[CA]");
    focus(Controle::info4);
    QTest::keyClicks(QApplication::focusWidget(), "c");
    ASSERT_TRUE(form->controle(Controle::Button1)->isVisible());
    guichet.puis(ok()); // the instructions
    qobject_cast<QAbstractButton*>(form->controle(Controle::Button1))->click();
    ASSERT_EQ(form->exercice().etape, 1);
    ASSERT_TRUE(attendre([&] { return controle_focalise() == Controle::case_reponse; }));
}

// Climbs from the focused widget because the focus may be on an inner part, such as the edit field
// of the unit list, whose parent is the control.
std::optional<Controle> Fenetre::controle_focalise() const {
    for (QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget())
        for (const Conception& d : conception)
            if (form->controle(d.controle) == f)
                return d.controle;
    return std::nullopt;
}

} // namespace trigonex::essai
