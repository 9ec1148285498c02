#!/usr/bin/env python3
"""Progress that survives a crash: the game plays levels on one data folder and is killed with
SIGKILL at random moments, then started again, many times over.

  kill_soak.py --parking BIN [--kills 50] [--seed 1] [--passes-per-run 4]

Each run starts the game on the same folder and reports, with `state`, what it read there.
It then flips the music switch in the settings screen and reports it, and passes levels in
order (the next level the progress opens, then Next after every pass), reporting after each
pass. A kill lands at a random moment of the run: in start-up, a menu, a scene load, the
ring filling, just after a write. Every run after a kill must find:

- the settings file opened cleanly (nothing said about it on stderr),
- every level pass the game had reported still there: each progress counter at least the
  last reported value and at most one pass more (a pass written, not yet reported),
- the music switch as last reported, or flipped once more if that flip was not reported,
- every stored value one the game can use (known keys, in range).

At the end the file passes SQLite's integrity check. Prints the figures: kills survived,
passes reported, runs.
"""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

CATEGORIES = [("BEGINNER", "BeginnerLevelsScreen"), ("INTERMEDIATE", "IntermediateLevelsScreen"),
              ("ADVANCE", "AdvanceLevelsScreen"), ("EXPERT", "ExpertLevelsScreen")]
COUNTERS = [c + "_LEVELS_UNLOCKED" for c, _ in CATEGORIES]
RANGES = {"LEVEL_SELECTED": (1, 96), "VEHICLE_SELECTED": (1, 5), "VEHICLE_CONTROLS": (1, 3), "MINI_MAP": (0, 1),
          "CAMERA_ANGLE": (0, 4), **{c: (1, 25) for c in COUNTERS}}
SWITCHES = ("MUSIC", "SFX", "VIBRATION")
# A level's best stars, "LEVEL_STARS_1" .. "LEVEL_STARS_96", each 1 to 3.
STARS = {"LEVEL_STARS_%d" % n for n in range(1, 97)}


class Failure(Exception):
    pass


def usable(prefs):
    for key, value in prefs.items():
        if key in SWITCHES:
            ok = value in ("ON", "OFF")
        elif key in RANGES:
            lo, hi = RANGES[key]
            ok = isinstance(value, int) and lo <= value <= hi
        elif key.startswith("VEHICLE_COLOR_SELECTED"):
            ok = isinstance(value, int) and 1 <= value <= 7
        elif key in STARS:
            ok = isinstance(value, int) and 1 <= value <= 3
        else:
            ok = False
        if not ok:
            raise Failure(f"stored {key} = {value!r} is not a value the game can use")


def flipped(switch):
    return "OFF" if switch == "ON" else "ON"


def script_for(prefs, passes):
    """From the splash: flip music in settings, then pass `passes` levels from the furthest open."""
    category = next((i for i, c in enumerate(COUNTERS) if prefs.get(c, 1) <= 24), 0)
    level = min(prefs.get(COUNTERS[category], 1), 24)
    lines = ["state", "wait 3.6",
             "press MainScreen onSettingsButtonClick", "wait 1", "press SettingsScreen onMusicButtonClick",
             "state", "press SettingsScreen onCloseButtonClick", "wait 1",
             f"press MainScreen onlevelCategoryButtonClick {category + 1}", "wait 0.6",
             f"press {CATEGORIES[category][1]} onLevelButtonClick {level}", "wait 2.5"]
    for _ in range(passes):
        lines += ["place-vehicle cube", "frames 210", "expect-screens GamePlayScreen,LevelPassedScreen", "state",
                  "wait 1.2", "key Escape 0", "press LevelPassedScreen OnNextButtonClick", "wait 2.5"]
    return "\n".join(lines + ["quit"]) + "\n"


class Soak:
    def __init__(self, args):
        self.args = args
        self.random = random.Random(args.seed)
        self.work = tempfile.mkdtemp(prefix="parking-kill-")
        self.data = os.path.join(self.work, "data")
        self.reported = {}  # key -> the value a state line last showed after its write
        self.flip_reported = True
        self.kills = 0
        self.passes = 0
        self.runs = 0

    def play(self, script, kill_after=None):
        """Runs the game on the folder with the script on its standard input; kills it after
        kill_after seconds if it is still running. Returns (killed, states, stderr lines)."""
        env = dict(os.environ)
        env.setdefault("ALSOFT_DRIVERS", "null")
        game = subprocess.Popen([self.args.parking, "--headless", "--seed", str(self.runs), "--data-dir", self.data,
                                 "--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, errors="replace", env=env)
        self.runs += 1
        lines, errors = [], []
        readers = [threading.Thread(target=lambda: lines.extend(game.stdout)),
                   threading.Thread(target=lambda: errors.extend(game.stderr))]
        for r in readers:
            r.start()
        game.stdin.write(script)
        game.stdin.close()
        killed = False
        try:
            game.wait(timeout=kill_after if kill_after is not None else 600)
        except subprocess.TimeoutExpired:
            game.send_signal(signal.SIGKILL)
            game.wait()
            killed = kill_after is not None
        for r in readers:
            r.join()
        if not killed and game.returncode != 0:
            raise Failure(f"a run ended with status {game.returncode}:\n{''.join(errors)}")
        return killed, [json.loads(line) for line in lines if line.startswith("{")], errors

    def learn(self, states):
        """What a run reported: its first read, the music flip, then one state per pass."""
        self.flip_reported = len(states) >= 2
        if len(states) >= 2:
            self.reported["MUSIC"] = states[1]["prefs"].get("MUSIC", "ON")
        for s in states[2:]:
            if "LevelPassedScreen" not in s["screens"]:
                raise Failure("a pass was reported without the passed screen")
            self.passes += 1
            for counter in COUNTERS:
                self.reported[counter] = s["prefs"].get(counter, 1)

    def restart(self):
        """Starts the game again on the folder: it must open cleanly and hold what was reported."""
        _, states, errors = self.play("state\nquit\n")
        said = [e.strip() for e in errors if "[store]" in e]
        if said:
            raise Failure("the settings file did not open cleanly: " + said[0])
        if not states:
            raise Failure("the restarted game printed no state")
        prefs = states[0]["prefs"]
        usable(prefs)
        for counter in COUNTERS:
            last, found = self.reported.get(counter, 1), prefs.get(counter, 1)
            if not last <= found <= last + 1:
                raise Failure(f"{counter} is {found}; the game had reported {last}")
        if "MUSIC" in self.reported:
            allowed = {self.reported["MUSIC"]} | (set() if self.flip_reported else {flipped(self.reported["MUSIC"])})
            if prefs.get("MUSIC", "ON") not in allowed:
                raise Failure(f"MUSIC is {prefs.get('MUSIC', 'ON')!r}; expected one of {sorted(allowed)}")
        # The next run starts from exactly this.
        for counter in COUNTERS:
            self.reported[counter] = prefs.get(counter, 1)
        if "MUSIC" in prefs:
            self.reported["MUSIC"] = prefs["MUSIC"]
        self.flip_reported = True
        return prefs

    def run(self):
        try:
            prefs = {}
            # One whole run first: its length sets the span the kills fall in.
            began = time.monotonic()
            _, states, _ = self.play(script_for(prefs, self.args.passes_per_run))
            whole = time.monotonic() - began
            self.learn(states)
            prefs = self.restart()
            attempts = 0
            while self.kills < self.args.kills:
                attempts += 1
                if attempts > self.args.kills * 4:
                    raise Failure(f"only {self.kills} of {attempts} runs were still running at their kill")
                began = time.monotonic()
                killed, states, _ = self.play(script_for(prefs, self.args.passes_per_run),
                                              kill_after=self.random.uniform(0.0, whole))
                self.kills += killed
                if not killed:
                    # It ended before its kill: the machine is quicker than when the span was
                    # measured (a shared machine's load drops), so the span follows this run.
                    whole = time.monotonic() - began
                self.learn(states)
                prefs = self.restart()
            db = sqlite3.connect(os.path.join(self.data, "settings.db"))
            verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
            db.close()
            if verdict != "ok":
                raise Failure("integrity check at the end: " + verdict)
            print(f"kill soak seed {self.args.seed}: {self.kills} kills survived ({self.runs} starts, "
                  f"{whole:.1f} s a whole run), {self.passes} level passes reported and none lost; "
                  f"progress {[self.reported.get(c, 1) for c in COUNTERS]}")
            return 0
        except Failure as e:
            print(f"kill soak seed {self.args.seed}: FAILED after {self.kills} kills: {e}", file=sys.stderr)
            kept = os.path.join(os.getcwd(), "test-artifacts", "kill-soak")
            shutil.rmtree(kept, ignore_errors=True)
            if os.path.isdir(self.data):
                shutil.copytree(self.data, kept)
                print(f"the data folder is kept in {kept}", file=sys.stderr)
            return 1
        finally:
            shutil.rmtree(self.work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--parking", required=True)
    parser.add_argument("--kills", type=int, default=50)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--passes-per-run", type=int, default=4)
    return Soak(parser.parse_args()).run()


if __name__ == "__main__":
    sys.exit(main())
