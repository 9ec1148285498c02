#!/usr/bin/env python3
"""Two copies of the game on one data folder: the second must not touch the first's progress.

  two_copies.py --parking BIN

The first copy starts on a fresh folder and passes level 1. While it runs, a second copy starts
on the same folder: it must say once on stderr that another copy (naming the first's process)
runs there, start from the first's progress, and play on with choices of its own (the music
switched off, level 2 passed) that last for its run only. The first then passes level 2 and
quits. A third start must find the first's progress and settings exactly, none of the second's,
the file sound, and nothing said about it.
"""
import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

OPEN_LEVEL_1 = ["wait 3.6", "press MainScreen onlevelCategoryButtonClick 1", "wait 0.6",
                "press BeginnerLevelsScreen onLevelButtonClick 1", "wait 2.5"]
PASS = ["place-vehicle cube", "frames 210", "expect-screens GamePlayScreen,LevelPassedScreen"]
NEXT = ["wait 1.2", "key Escape 0", "press LevelPassedScreen OnNextButtonClick", "wait 2.5"]


class Failure(Exception):
    pass


def start(parking, data, seed):
    env = dict(os.environ)
    env.setdefault("ALSOFT_DRIVERS", "null")
    return subprocess.Popen([parking, "--headless", "--seed", str(seed), "--data-dir", data, "--script", "-"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            errors="replace", env=env, bufsize=1)


def state_after(game, commands):
    """Runs the commands on a game fed line by line, then returns its state."""
    for command in commands + ["state"]:
        game.stdin.write(command + "\n")
    game.stdin.flush()
    for line in game.stdout:
        if line.startswith("{"):
            return json.loads(line)
    game.wait()
    raise Failure(f"the game ended (status {game.returncode}) before its state:\n{game.stderr.read()}")


def run_whole(parking, data, seed, commands):
    """A copy that runs its commands from start to quit: its states and its stderr lines."""
    env = dict(os.environ)
    env.setdefault("ALSOFT_DRIVERS", "null")
    done = subprocess.run([parking, "--headless", "--seed", str(seed), "--data-dir", data, "--script", "-"],
                          input="\n".join(commands + ["quit"]) + "\n", capture_output=True, text=True,
                          errors="replace", env=env, timeout=300)
    if done.returncode != 0:
        raise Failure(f"a copy ended with status {done.returncode}:\n{done.stderr}")
    return [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")], done.stderr.splitlines()


def expect(what, found, wanted):
    if found != wanted:
        raise Failure(f"{what}: {found!r}, expected {wanted!r}")


def check(parking, data):
    first = start(parking, data, 1)
    try:
        s = state_after(first, OPEN_LEVEL_1 + PASS)
        expect("the first copy's Beginner counter after level 1", s["prefs"].get("BEGINNER_LEVELS_UNLOCKED"), 2)

        states, said = run_whole(parking, data, 2, [
            "state", "wait 3.6", "press MainScreen onSettingsButtonClick", "wait 1",
            "press SettingsScreen onMusicButtonClick", "press SettingsScreen onCloseButtonClick", "wait 1",
            "press MainScreen onlevelCategoryButtonClick 1", "wait 0.6",
            "press BeginnerLevelsScreen onLevelButtonClick 2", "wait 2.5"] + PASS + ["state"])
        store = [line for line in said if "[store]" in line]
        if len(store) != 1 or f"another copy of the game (process {first.pid})" not in store[0]:
            raise Failure(f"the second copy should say once that the first runs there; it said {store}")
        expect("what the second copy started from", states[0]["prefs"].get("BEGINNER_LEVELS_UNLOCKED"), 2)
        expect("the second copy's music, in its run", states[-1]["prefs"].get("MUSIC"), "OFF")
        expect("the second copy's counter, in its run", states[-1]["prefs"].get("BEGINNER_LEVELS_UNLOCKED"), 3)
        expect("the second copy's level", states[-1]["level"]["number"], 2)

        s = state_after(first, NEXT + PASS)
        expect("the first copy's level", s["level"]["number"], 2)
        expect("the first copy's counter after level 2", s["prefs"].get("BEGINNER_LEVELS_UNLOCKED"), 3)
        expect("the first copy's music", s["prefs"].get("MUSIC", "ON"), "ON")
        expect("the first copy's stars", s["progress"]["stars"][:3], [3, 3, 0])
        kept = s["prefs"]
        first.stdin.write("quit\n")
        first.stdin.close()
        if first.wait(timeout=60) != 0:
            raise Failure(f"the first copy ended with status {first.returncode}:\n{first.stderr.read()}")
    finally:
        if first.poll() is None:
            first.kill()
            first.wait()

    states, said = run_whole(parking, data, 3, ["state"])
    store = [line for line in said if "[store]" in line]
    if store:
        raise Failure("the next start did not open the folder cleanly: " + store[0])
    expect("what the next start finds", states[0]["prefs"], kept)
    db = sqlite3.connect(os.path.join(data, "settings.db"))
    expect("the file's integrity check", db.execute("PRAGMA integrity_check").fetchone()[0], "ok")
    db.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--parking", required=True)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="parking-two-copies-")
    try:
        check(args.parking, os.path.join(work, "data"))
        print("two copies on one folder: the second read the first's progress, kept its own choices for its "
              "run and wrote none; the first's progress and settings intact")
        return 0
    except (Failure, subprocess.TimeoutExpired) as e:
        print(f"two copies: FAILED: {e}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
