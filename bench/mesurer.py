#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up, memory and idleness of TRIGONEX against a bare Qt program, and the
procedure's own cost, in one run.

Builds what it needs in build-bench/ (Release), starts a private X server
(Xvfb, no window manager: top-level windows are mapped straight on the root,
so the map seen is the program's own and no window manager's work is timed)
and a private session bus, then:

1. start-up: launches trigonex and the bare program (bench_nu) in turns, after
   a warm-up, and times each from the launch to its first box being mapped
   (guetteur watches MapNotify on the root window); the peak resident memory
   (VmHWM) and the CPU time of all threads are read at that moment;
2. idleness: over ten seconds, the CPU time (utime+stime, and the scheduler's
   nanosecond count), the context switches of every thread and, where perf
   works, its wake-up and timer counts: trigonex with its window open after the
   introduction is dismissed with Return (the goal), trigonex with the
   introduction still open, and the bare program with its box open;
3. the procedure's cost for one whole exercise through the headless core
   (bench_exercice, Google Benchmark).

Prints the median of each figure and the ratios against the bare program.
"""
import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

RACINE = Path(__file__).resolve().parent.parent
CIBLES = ["trigonex", "bench_nu", "guetteur", "bench_exercice"]

# Goals.
DEMARRAGE_MAX = 1.10  # trigonex / bare, median of paired runs
MEMOIRE_EN_PLUS_MAX_MIO = 5.0
EXERCICE_MAX_US = 100.0

PERF_EVENEMENTS = ["task-clock", "context-switches", "sched:sched_wakeup", "timer:hrtimer_start"]


def construire(dossier: Path) -> None:
    subprocess.run(["cmake", "-S", str(RACINE), "-B", str(dossier), "-DCMAKE_BUILD_TYPE=Release",
                    "-DTRIGONEX_TESTS=ON", "-DTRIGONEX_BENCH=ON"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(dossier), "-j2", "--target", *CIBLES], check=True,
                   stdout=subprocess.DEVNULL)


class Environnement:
    """A private X server and session bus, gone when the run ends."""

    def __init__(self) -> None:
        self.dossier = Path(tempfile.mkdtemp(prefix="trigonex-bench-"))
        self.dossier.chmod(0o700)
        lecture, ecriture = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(ecriture), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp"], pass_fds=[ecriture], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(ecriture)
        with os.fdopen(lecture) as f:
            affichage = f.readline().strip()
        if not affichage:
            raise RuntimeError("Xvfb n'a pas démarré")
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        adresse = self.bus.stdout.readline().strip()
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.environ.get("HOME", str(self.dossier)),
            "LANG": "C.UTF-8",
            "DISPLAY": f":{affichage}",
            "XDG_RUNTIME_DIR": str(self.dossier),
            # A bus of our own: no autolaunched one that outlives the run or
            # is started by whichever program comes first.
            "DBUS_SESSION_BUS_ADDRESS": adresse,
            "QT_QPA_PLATFORM": "xcb",
        }

    def fermer(self) -> None:
        for p in (self.bus, self.xvfb):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(self.dossier, ignore_errors=True)


def lire_carte(ligne: str) -> dict:
    if not ligne.startswith("carte "):
        raise RuntimeError(f"guetteur : {ligne!r}")
    mesure, _, titre = ligne.rstrip("\n").partition(" titre=")
    carte = {k: v if k == "fenetre" else float(v) for k, v in re.findall(r"(\w+)=(\S+)", mesure)}
    carte["titre"] = titre
    return carte


def demarrage(guetteur: Path, programme: Path, env: dict) -> dict:
    fin = subprocess.run([str(guetteur), "--", str(programme)], env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True, timeout=60)
    if fin.returncode != 0:
        # What the watcher and the program said is the only clue to a failed start.
        raise RuntimeError(f"{programme.name} : code {fin.returncode}\n{fin.stderr}")
    return lire_carte(fin.stdout.splitlines()[0])


# --- idleness -----------------------------------------------------------------

def instantane(pid: int) -> dict:
    """CPU time and context switches of every thread so far."""
    champs = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    tic = os.sysconf("SC_CLK_TCK")
    n = {"utime_stime_ms": (int(champs[11]) + int(champs[12])) * 1000 / tic, "cpu_ns": 0,
         "volontaires": 0, "forces": 0, "fils": 0}
    for t in Path(f"/proc/{pid}/task").iterdir():
        try:
            n["cpu_ns"] += int((t / "schedstat").read_text().split()[0])
            status = (t / "status").read_text()
        except OSError:
            continue
        n["volontaires"] += int(re.search(r"^voluntary_ctxt_switches:\s*(\d+)", status, re.M)[1])
        n["forces"] += int(re.search(r"^nonvoluntary_ctxt_switches:\s*(\d+)", status, re.M)[1])
        n["fils"] += 1
    return n


def perf_possible() -> list:
    """The perf events that count here (none when perf is missing)."""
    if not shutil.which("perf"):
        return []
    evenements = []
    for e in ["instructions", *PERF_EVENEMENTS]:
        r = subprocess.run(["perf", "stat", "-x,", "-e", e, "true"], capture_output=True,
                           text=True)
        if r.returncode == 0 and "<not supported>" not in r.stderr and \
                "<not counted>" not in r.stderr:
            evenements.append(e)
    return evenements


def repos(guetteur: Path, programme: Path, env: dict, fermer_intro: bool, secondes: float,
          evenements: list) -> dict:
    """Idle figures over `secondes`, the program's boxes left alone."""
    cartes = 2 if fermer_intro else 1
    g = subprocess.Popen([str(guetteur), "--cartes", str(cartes), "--garder", "--",
                          str(programme)], env=env, stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        lire_carte(g.stdout.readline())
        if fermer_intro:
            # The box has the keyboard (it takes it itself: there is no window
            # manager); Return presses its OK, then the window is shown.
            subprocess.run(["xdotool", "key", "Return"], env=env, check=True)
            lire_carte(g.stdout.readline())
        pret = g.stdout.readline()
        pid = int(re.search(r"pid=(\d+)", pret)[1])
        time.sleep(1.0)  # the first paints and the X server's replies die down
        avant = instantane(pid)
        if evenements:
            r = subprocess.run(["perf", "stat", "-x,", "-e", ",".join(evenements), "-p", str(pid),
                                "--", "sleep", str(secondes)], capture_output=True, text=True)
            apres = instantane(pid)
            compte = {}
            for ligne in r.stderr.splitlines():
                morceaux = ligne.split(",")
                if len(morceaux) > 2 and morceaux[2] in evenements:
                    # "<not counted>": the process never ran while perf watched.
                    try:
                        compte[morceaux[2]] = float(morceaux[0])
                    except ValueError:
                        compte[morceaux[2]] = 0.0
        else:
            time.sleep(secondes)
            apres = instantane(pid)
            compte = {}
        figures = {
            "utime+stime (ms)": apres["utime_stime_ms"] - avant["utime_stime_ms"],
            "CPU des fils (ms)": (apres["cpu_ns"] - avant["cpu_ns"]) / 1e6,
            "commutations volontaires": apres["volontaires"] - avant["volontaires"],
            "commutations forcées": apres["forces"] - avant["forces"],
            "fils": apres["fils"],
        }
        for e, v in compte.items():
            figures[f"perf {e}"] = v
        return figures
    finally:
        g.stdin.close()
        g.wait(10)


# --- report -------------------------------------------------------------------

def mediane(valeurs) -> float:
    return statistics.median(valeurs)


def quartiles(valeurs) -> str:
    """The first and third quartiles: how far a busy machine spread the pairs."""
    if len(valeurs) < 2:
        return "—"
    q1, _, q3 = statistics.quantiles(valeurs, n=4)
    return f"{q1:.3f}–{q3:.3f}"


def rapport(a: float, b: float) -> str:
    if b == 0:
        return "—" if a == 0 else "∞"
    return f"{a / b:.3f}"


def verdict(tenu: bool) -> str:
    return "atteint" if tenu else "MANQUÉ"


def main() -> int:
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--paires", type=int, default=20, help="paired start-up runs")
    arguments.add_argument("--echauffement", type=int, default=3, help="warm-up pairs, not counted")
    arguments.add_argument("--repos", type=int, default=3, help="idle runs of each kind")
    arguments.add_argument("--secondes", type=float, default=10.0, help="idle time per run")
    arguments.add_argument("--repetitions", type=int, default=10,
                           help="repetitions of the headless benchmark")
    arguments.add_argument("--sans-construire", action="store_true", help="use build-bench as is")
    args = arguments.parse_args()

    dossier = RACINE / "build-bench"
    if not args.sans_construire:
        print("Construction (build-bench, Release)...", flush=True)
        construire(dossier)
    guetteur = dossier / "bench" / "guetteur"
    trigonex = dossier / "app" / "trigonex"
    nu = dossier / "bench" / "bench_nu"

    print("Procédure sans écran (bench_exercice)...", flush=True)
    sortie = subprocess.run(
        [str(dossier / "bench" / "bench_exercice"), "--benchmark_format=json",
         f"--benchmark_repetitions={args.repetitions}",
         "--benchmark_report_aggregates_only=true"],
        check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    exercices = {b["run_name"]: b for b in json.loads(sortie)["benchmarks"]
                 if b.get("aggregate_name") == "median"}

    env = Environnement()
    try:
        print(f"Xvfb sur {env.env['DISPLAY']}, sans gestionnaire de fenêtres.", flush=True)
        mesures = {"trigonex": [], "nu": []}
        for i in range(args.echauffement + args.paires):
            ordre = [("trigonex", trigonex), ("nu", nu)]
            if i % 2:
                ordre.reverse()  # neither always runs first
            paire = {nom: demarrage(guetteur, p, env.env) for nom, p in ordre}
            if i >= args.echauffement:
                for nom in mesures:
                    mesures[nom].append(paire[nom])
        print(f"Démarrage : {args.paires} paires après {args.echauffement} d'échauffement.",
              flush=True)

        evenements = perf_possible()
        print("perf : " + (", ".join(evenements) if evenements else "indisponible"), flush=True)
        cas_repos = [("trigonex, fenêtre ouverte (introduction fermée)", trigonex, True),
                     ("trigonex, introduction ouverte", trigonex, False),
                     ("nu, boîte ouverte", nu, False)]
        repos_mesures = {nom: [] for nom, _, _ in cas_repos}
        for _ in range(args.repos):
            for nom, programme, fermer in cas_repos:
                repos_mesures[nom].append(
                    repos(guetteur, programme, env.env, fermer, args.secondes, evenements))
    finally:
        env.fermer()

    t, n = mesures["trigonex"], mesures["nu"]
    print()
    print(f"== Démarrage jusqu'à la boîte affichée (médianes de {args.paires} paires) ==")
    titres = [", ".join(sorted({f"« {x['titre']} »" for x in m})) for m in (t, n)]
    print(f"  fenêtre chronométrée : trigonex {titres[0]}, nu {titres[1]}")
    ratios = [a["ms"] / b["ms"] for a, b in zip(t, n)]
    ratio = mediane(ratios)
    print(f"  temps écoulé    trigonex {mediane(x['ms'] for x in t):8.1f} ms   "
          f"nu {mediane(x['ms'] for x in n):8.1f} ms   rapport (médiane des paires) {ratio:.3f}"
          f"   objectif ≤ {DEMARRAGE_MAX:.2f} : {verdict(ratio <= DEMARRAGE_MAX)}")
    print(f"                  quartiles du rapport {quartiles(ratios)}")
    ratios_cpu = [a["cpu_ms"] / b["cpu_ms"] for a, b in zip(t, n)]
    print(f"  temps CPU       trigonex {mediane(x['cpu_ms'] for x in t):8.1f} ms   "
          f"nu {mediane(x['cpu_ms'] for x in n):8.1f} ms   rapport (médiane des paires) "
          f"{mediane(ratios_cpu):.3f}, quartiles {quartiles(ratios_cpu)}")
    hwm_t = mediane(x["vmhwm_kio"] for x in t) / 1024
    hwm_n = mediane(x["vmhwm_kio"] for x in n) / 1024
    print(f"  mémoire (VmHWM) trigonex {hwm_t:8.2f} Mio  nu {hwm_n:8.2f} Mio  "
          f"écart {hwm_t - hwm_n:+.2f} Mio, rapport {hwm_t / hwm_n:.3f}   objectif ≤ +"
          f"{MEMOIRE_EN_PLUS_MAX_MIO:.0f} Mio : "
          f"{verdict(hwm_t - hwm_n <= MEMOIRE_EN_PLUS_MAX_MIO)}")

    print()
    print(f"== Repos pendant {args.secondes:g} s (médianes de {args.repos} passages) ==")
    nu_repos = repos_mesures["nu, boîte ouverte"]
    for nom, series in repos_mesures.items():
        print(f"  {nom}")
        for cle in series[0]:
            valeur = mediane(s.get(cle, 0) for s in series)
            ligne = f"    {cle:32} {valeur:10.2f}"
            if series is not nu_repos and cle != "fils":
                plancher = mediane(s.get(cle, 0) for s in nu_repos)
                ligne += f"   rapport au programme nu {rapport(valeur, plancher)}"
            print(ligne)
    fenetre = repos_mesures[cas_repos[0][0]]
    cpu = mediane(s["CPU des fils (ms)"] for s in fenetre)
    reveils = mediane(s["commutations volontaires"] for s in fenetre)
    if evenements and "sched:sched_wakeup" in evenements:
        reveils = mediane(s["perf sched:sched_wakeup"] for s in fenetre)
    print(f"  objectif : ni temps CPU ni réveil au repos, fenêtre ouverte : "
          f"{verdict(cpu < 0.05 and reveils == 0)} ({cpu:.2f} ms CPU, {reveils:g} réveils)")

    print()
    print(f"== Un exercice entier sans écran (médianes de {args.repetitions} répétitions, "
          f"temps CPU) ==")
    for nom, b in exercices.items():
        us = b["cpu_time"] if b["time_unit"] == "us" else b["cpu_time"] / 1000
        objectif = f"   objectif < {EXERCICE_MAX_US:.0f} µs : {verdict(us < EXERCICE_MAX_US)}"
        print(f"  {nom:44} {us:8.2f} µs (écoulé {b['real_time']:.2f}){objectif}")
    return 0


if __name__ == "__main__":
    signal.signal(signal.SIGINT, signal.default_int_handler)
    sys.exit(main())
