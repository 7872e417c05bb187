// SPDX-License-Identifier: GPL-3.0-or-later
// Launches a program and reports when its top-level windows are mapped on the
// X server, from MapNotify events on the root window (no polling), with the
// program's peak and current resident memory read at that moment.
//
//   guetteur [--cartes N] [--garder] [--delai SECONDES] -- programme [arguments...]
//
// Prints one line per window of the program that is mapped, up to N (1):
//   carte 1 ms=123.456 cpu_ms=98.765 fenetre=0x400007 vmhwm_kio=45678 vmrss_kio=45000 pid=1234
//   titre=Trigonex
// (ms: wall time since the launch; cpu_ms: the CPU time of all its threads).
// then ends the program (SIGTERM), or with --garder prints "pret pid=..." and
// waits for its standard input to close first, so that the caller can watch
// the program idle. Exits 2 when the program ends or the delay runs out
// before its windows are seen.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

double maintenant_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A field of /proc/PID/status in kiB, or -1.
long champ_status(pid_t pid, std::string_view nom) {
    const std::string chemin = "/proc/" + std::to_string(pid) + "/status";
    std::FILE* f = std::fopen(chemin.c_str(), "r");
    if (!f)
        return -1;
    char ligne[256];
    long valeur = -1;
    while (std::fgets(ligne, sizeof ligne, f)) {
        const std::string_view l(ligne);
        if (l.starts_with(nom) && l.size() > nom.size() && l[nom.size()] == ':') {
            valeur = std::strtol(ligne + nom.size() + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return valeur;
}

// The CPU time of every thread of the process so far, in ms, from the
// scheduler's nanosecond counts (utime and stime are in 10 ms ticks).
double cpu_ms(pid_t pid) {
    double ns = 0;
    std::error_code erreur;
    const std::filesystem::path taches = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& t : std::filesystem::directory_iterator(taches, erreur)) {
        std::ifstream f(t.path() / "schedstat");
        double execution = 0;
        if (f >> execution)
            ns += execution;
    }
    return ns / 1e6;
}

struct Libere {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reponse = std::unique_ptr<T, Libere>;

xcb_atom_t atome(xcb_connection_t* x, std::string_view nom) {
    Reponse<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(nom.size()), nom.data()), nullptr));
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The process that owns a window, as its toolkit declares it (_NET_WM_PID).
long pid_de(xcb_connection_t* x, xcb_window_t fenetre, xcb_atom_t net_wm_pid) {
    Reponse<xcb_get_property_reply_t> r(xcb_get_property_reply(
        x, xcb_get_property(x, 0, fenetre, net_wm_pid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4)
        return -1;
    return static_cast<long>(*static_cast<std::uint32_t*>(xcb_get_property_value(r.get())));
}

// The window's title (_NET_WM_NAME, in UTF-8), to show what was mapped.
std::string titre_de(xcb_connection_t* x, xcb_window_t fenetre, xcb_atom_t net_wm_name,
                     xcb_atom_t utf8) {
    Reponse<xcb_get_property_reply_t> r(xcb_get_property_reply(
        x, xcb_get_property(x, 0, fenetre, net_wm_name, utf8, 0, 256), nullptr));
    if (!r || r->format != 8)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(r.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(r.get()))};
}

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: guetteur [--cartes N] [--garder] [--delai SECONDES] -- programme "
                         "[arguments...]\n");
    std::exit(64);
}

void terminer(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) { // 2 s, then by force
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10'000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char* argv[]) {
    int cartes = 1;
    bool garder = false;
    double delai_s = 30;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--cartes" && i + 1 < argc)
            cartes = std::atoi(argv[++i]);
        else if (a == "--garder")
            garder = true;
        else if (a == "--delai" && i + 1 < argc)
            delai_s = std::atof(argv[++i]);
        else if (a == "--") {
            ++i;
            break;
        } else
            usage();
    }
    if (i >= argc || cartes < 1)
        usage();

    int ecran_n = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &ecran_n);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "guetteur: pas de serveur X\n");
        return 2;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int n = 0; n < ecran_n; ++n)
        xcb_screen_next(&it);
    const xcb_window_t racine = it.data->root;
    const xcb_atom_t net_wm_pid = atome(x, "_NET_WM_PID");
    const xcb_atom_t net_wm_name = atome(x, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atome(x, "UTF8_STRING");
    const std::uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    Reponse<xcb_generic_error_t> erreur(xcb_request_check(
        x, xcb_change_window_attributes_checked(x, racine, XCB_CW_EVENT_MASK, &masque)));
    if (erreur) {
        std::fprintf(stderr, "guetteur: la racine refuse SubstructureNotify\n");
        return 2;
    }
    const int fd = xcb_get_file_descriptor(x);
    fcntl(fd, F_SETFD, FD_CLOEXEC); // the program gets no share of this connection

    // The clock starts before the fork: launching is part of starting up.
    const double debut = maintenant_ms();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("guetteur: fork");
        return 2;
    }
    if (pid == 0) {
        execvp(argv[i], argv + i);
        std::perror("guetteur: exec");
        _exit(127);
    }

    int vues = 0;
    const double fin = debut + delai_s * 1e3;
    while (vues < cartes) {
        pollfd p{fd, POLLIN, 0};
        const int attente = static_cast<int>(fin - maintenant_ms());
        if (attente <= 0) {
            std::fprintf(stderr, "guetteur: délai dépassé, %d fenêtre(s) vue(s)\n", vues);
            terminer(pid);
            return 2;
        }
        if (poll(&p, 1, attente < 100 ? attente : 100) < 0 && errno != EINTR)
            break;
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "guetteur: le programme s'est arrêté avant ses fenêtres\n");
            return 2;
        }
        while (vues < cartes) {
            Reponse<xcb_generic_event_t> ev(xcb_poll_for_event(x));
            if (!ev)
                break;
            if ((ev->response_type & 0x7F) != XCB_MAP_NOTIFY)
                continue;
            const double vu = maintenant_ms();
            const auto* m = reinterpret_cast<const xcb_map_notify_event_t*>(ev.get());
            if (m->event != racine || m->override_redirect)
                continue; // menus and tooltips are not windows of their own
            if (pid_de(x, m->window, net_wm_pid) != pid)
                continue;
            const long hwm = champ_status(pid, "VmHWM");
            const long rss = champ_status(pid, "VmRSS");
            const double cpu = cpu_ms(pid);
            ++vues;
            std::printf("carte %d ms=%.3f cpu_ms=%.3f fenetre=0x%x vmhwm_kio=%ld vmrss_kio=%ld "
                        "pid=%d titre=%s\n",
                        vues, vu - debut, cpu, m->window, hwm, rss, static_cast<int>(pid),
                        titre_de(x, m->window, net_wm_name, utf8).c_str());
            std::fflush(stdout);
        }
        if (xcb_connection_has_error(x)) {
            std::fprintf(stderr, "guetteur: connexion X perdue\n");
            terminer(pid);
            return 2;
        }
    }
    if (vues < cartes) {
        terminer(pid);
        return 2;
    }
    if (garder) {
        std::printf("pret pid=%d\n", static_cast<int>(pid));
        std::fflush(stdout);
        char tampon[64];
        while (read(STDIN_FILENO, tampon, sizeof tampon) > 0) {
        }
    }
    terminer(pid);
    xcb_disconnect(x);
    return 0;
}
