#!/usr/bin/env python3
"""The long window run: the autopilot drives every level in turn, as a player would go through
them, while resident memory and every frame's time are recorded.

  soak.py --parking BIN [--minutes 30] [--settle 60] [--warmup-passes 0] [--levels 1-96]
          [--out DIR] [--seed 1] [--frames-advisory] [--headless]

The game runs in a window (DISPLAY must be set: Xvfb in CI) on a fresh data folder, fed one
command at a time on its standard input: the Beginner list, level 1, then for every level the
autopilot, the interstitial closed and Next; after the last level of each category it goes home
and opens the next category from the main menu, so both scenes are loaded again and again. After
the last of --levels it goes home and starts over at the first.

- Memory: VmRSS of the game every --interval seconds (with its anonymous and file-backed
  parts and the level and screens showing), and at every pass. The rule: the last
  pass at most --rss-mb (5 MB) above the first pass after --settle seconds and --warmup-passes
  passes (both taken on the level-passed screen, so a sample in the menu or mid-load does not
  decide it). The medians of
  the samples in the 20 s before the settling time and the end are printed beside it.
- Frames: the game writes every frame to its --frame-log (number, milliseconds, loading); a
  frame while a scene load runs is a load frame and is left out of the frame rule: no other
  frame over --frame-ms (50 ms, three 60 Hz budgets). --frames-advisory reports that rule
  without failing on it (the software renderer on a busy machine misses it; CI's short run
  checks memory and the run itself).

Writes DIR/frames.log, DIR/rss.csv, DIR/passes.csv, DIR/states.jsonl (the screens after each command) and
DIR/summary.txt, and prints the summary. Exit status 0 when the rules held, 1 otherwise.
"""
import argparse
import bisect
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

CATEGORIES = [(1, "BeginnerLevelsScreen"), (25, "IntermediateLevelsScreen"), (49, "AdvanceLevelsScreen"),
              (73, "ExpertLevelsScreen")]


class Failure(Exception):
    pass


class Game:
    """The game in a window, driven over stdin one command at a time."""

    def __init__(self, args, data, frame_log):
        env = dict(os.environ)
        env.setdefault("ALSOFT_DRIVERS", "null")
        self.process = subprocess.Popen(
            [args.parking] + (["--headless"] if args.headless else []) + ["--size", args.size, "--seed", str(args.seed), "--data-dir", data, "--frame-log", frame_log,
             "--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            errors="replace", env=env, bufsize=1)
        self.lines = []
        self.closed = False  # the game's stdout ended
        self.cond = threading.Condition()
        self.errors = []
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=lambda: self.errors.extend(self.process.stderr), daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            with self.cond:
                self.lines.append(line)
                self.cond.notify_all()
        with self.cond:
            self.closed = True
            self.cond.notify_all()

    def run(self, command, timeout):
        """Sends the command and `state`; returns the state that follows, and any other output."""
        with self.cond:
            start = len(self.lines)
        try:
            self.process.stdin.write(command + "\nstate\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            raise Failure(self.ended(command))
        deadline = time.monotonic() + timeout
        with self.cond:
            while True:
                said = self.lines[start:]
                for i, line in enumerate(said):
                    if line.startswith("{"):
                        return json.loads(line), [s.strip() for s in said[:i]]
                if self.closed:
                    break
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Failure(f"no state within {timeout:.0f} s after '{command}'")
                self.cond.wait(min(left, 1.0))
        raise Failure(self.ended(command))

    def ended(self, command):
        self.process.wait(timeout=10)
        time.sleep(0.2)  # the stderr reader's last lines
        return f"the game ended (status {self.process.returncode}) at '{command}':\n" + "".join(self.errors[-20:])

    def quit(self):
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.close()
            self.process.wait(timeout=30)
        except (BrokenPipeError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()


def rss_split_kb(pid):
    """VmRSS and its anonymous and file-backed parts (kB), or None once the game is gone."""
    fields = {}
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                key, _, value = line.partition(":")
                if key in ("VmRSS", "RssAnon", "RssFile"):
                    fields[key] = int(value.split()[0])
    except (OSError, ValueError):
        return None
    return fields if "VmRSS" in fields else None


def rss_kb(pid):
    split = rss_split_kb(pid)
    return split["VmRSS"] if split else None


def percentile(sorted_values, p):
    if not sorted_values:
        return 0.0
    k = min(len(sorted_values) - 1, max(0, int(round(p / 100.0 * (len(sorted_values) - 1)))))
    return sorted_values[k]


def median_before(samples, t, span=20.0):
    window = [kb for at, kb in samples if t - span <= at <= t]
    if not window:
        window = [kb for at, kb in samples if at <= t][-1:]
    return statistics.median(window) / 1024.0 if window else None


class Soak:
    def __init__(self, args):
        self.args = args
        self.out = os.path.abspath(args.out)
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.out)
        self.work = tempfile.mkdtemp(prefix="parking-soak-")
        self.frame_log = os.path.join(self.out, "frames.log")
        self.samples = []  # (seconds since start, VmRSS kB)
        self.states = []  # (frame, screens, level, scene, command)
        self.levels = 0
        self.passes = []  # (seconds since start, level, VmRSS kB) as each level passed
        self.stop = threading.Event()

    def sample(self, pid, began):
        # Each sample with what the session was at: a rise can then be read against the levels,
        # categories and screens met, and the anonymous part (heap, driver) told from code pages.
        with open(os.path.join(self.out, "rss.csv"), "w") as csv:
            csv.write("seconds,vmrss_kb,rss_anon_kb,rss_file_kb,level,screens\n")
            while not self.stop.is_set():
                split = rss_split_kb(pid)
                if split is not None:
                    at = time.monotonic() - began
                    kb = split["VmRSS"]
                    self.samples.append((at, kb))
                    _, screens, level, _, _ = self.states[-1] if self.states else (0, [], None, None, "")
                    csv.write(f"{at:.1f},{kb},{split.get('RssAnon', '')},{split.get('RssFile', '')},"
                              f"{level or ''},{' '.join(screens)}\n")
                    csv.flush()
                self.stop.wait(self.args.interval)

    def step(self, game, command, timeout=60):
        state, said = game.run(command, timeout)
        level = (state.get("level") or {}).get("number")
        self.states.append((state["frame"], state["screens"], level, state.get("scene"), command))
        with open(os.path.join(self.out, "states.jsonl"), "a") as f:
            f.write(json.dumps({"frame": state["frame"], "time": state.get("unscaledTime"), "command": command,
                                "screens": state["screens"], "level": level, "perf": state.get("perf")}) + "\n")
        return state, said

    def expect_screens(self, state, *screens):
        if sorted(state["screens"]) != sorted(screens):
            raise Failure(f"screens {state['screens']} where {list(screens)} were expected (frame {state['frame']})")

    def open_level(self, game, level):
        """From the main menu: the level's category list, then the level."""
        first, screen = next(c for c in reversed(CATEGORIES) if c[0] <= level)
        self.step(game, f"press MainScreen onlevelCategoryButtonClick {CATEGORIES.index((first, screen)) + 1}")
        state, _ = self.step(game, "wait 0.6")
        self.expect_screens(state, "MainScreen", screen)
        self.step(game, f"press {screen} onLevelButtonClick {level - first + 1}")
        state, _ = self.step(game, "wait 1")
        self.expect_screens(state, "GamePlayScreen")

    def drive(self, game, deadline, began):
        lo, hi = self.args.levels
        level = lo
        if lo > 1:  # a fresh folder opens level 1 only: the rest as if played
            for counter in ("BEGINNER", "INTERMEDIATE", "ADVANCE", "EXPERT"):
                self.step(game, f"set-pref {counter}_LEVELS_UNLOCKED 25")
        state, _ = self.step(game, "wait 3.6")
        self.expect_screens(state, "MainScreen")
        self.open_level(game, level)
        # On past the deadline until two levels have passed since the settling time: the rule
        # needs a first and a last pass, however slow the machine.
        while time.monotonic() < deadline or len(self.judged()) < 2:
            state, said = self.step(game, "autopilot 150", timeout=400)
            if "LevelPassedScreen" not in state["screens"]:
                raise Failure(f"level {level} did not pass: {said}")
            self.levels += 1
            # Resident memory at the same moment of every level: the scene, screens and sounds
            # alike, so the series shows what stays behind from one level to the next.
            kb = rss_kb(game.process.pid)
            if kb is not None:
                self.passes.append((time.monotonic() - began, level, kb))
            self.step(game, "wait 1.2")
            self.step(game, "key Escape 0")  # the interstitial after a pass, when one shows
            if level == hi or level % 24 == 0:
                # The end of a category (or of the levels asked for): home, and on from the menu.
                self.step(game, "press LevelPassedScreen OnHomeButtonClick")
                state, _ = self.step(game, "wait 1")
                self.expect_screens(state, "MainScreen")
                level = level + 1 if level < hi else lo
                self.open_level(game, level)
            else:
                self.step(game, "press LevelPassedScreen OnNextButtonClick")
                state, _ = self.step(game, "wait 1")
                self.expect_screens(state, "GamePlayScreen")
                level += 1

    def judged(self):
        """The passes the memory rule compares: after the settling time and the warm-up passes."""
        return [p for i, p in enumerate(self.passes) if p[0] >= self.args.settle and i >= self.args.warmup_passes]

    def frames(self):
        rows = []
        with open(self.frame_log) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 3:
                    rows.append((int(parts[0]), float(parts[1]), parts[2] == "1"))
        return rows

    def on_screen(self, frame):
        """What showed around a frame: the state taken after the command that ran it."""
        frames = [s[0] for s in self.states]
        i = bisect.bisect_left(frames, frame)
        if i >= len(self.states):
            return "after the last state"
        _, screens, level, scene, command = self.states[i]
        where = f"level {level}" if level else f"scene {scene}"
        return f"{','.join(screens)} ({where}; during '{command}')"

    def report(self, wall):
        a = self.args
        lines = []
        rows = self.frames()
        play = sorted(ms for _, ms, loading in rows if not loading)
        load = [ms for _, ms, loading in rows if loading]
        loads = sum(1 for i, r in enumerate(rows) if r[2] and (i == 0 or not rows[i - 1][2]))
        over = [r for r in rows if not r[2] and r[1] > a.frame_ms]
        lines.append(f"soak: {wall / 60:.1f} min {'headless' if a.headless else 'in a window'}, {self.levels} levels driven by the autopilot, "
                     f"{len(rows)} frames ({len(load)} in {loads} scene loads), load average "
                     f"{' '.join(open('/proc/loadavg').read().split()[:3])}")
        if play:
            lines.append("frames outside loads: " + ", ".join(
                f"p{p} {percentile(play, p):.1f} ms" for p in (50, 90, 99, 99.9)) +
                f", max {play[-1]:.1f} ms; over {a.frame_ms:.0f} ms: {len(over)} "
                f"({100.0 * len(over) / len(play):.3f}%), over 33 ms: {sum(1 for v in play if v > 33.4)}")
        if load:
            lines.append(f"load frames: median {statistics.median(load):.1f} ms, max {max(load):.1f} ms")
        for frame, ms, _ in sorted(over, key=lambda r: -r[1])[:a.worst]:
            since = next((frame - f for f, _, l in reversed(rows[:bisect.bisect_left([r[0] for r in rows], frame)])
                          if l), None)
            after = f", {since} frames after a load" if since is not None and since < 600 else ""
            lines.append(f"  frame {frame}: {ms:.1f} ms{after}; {self.on_screen(frame)}")
        ok = True
        after = self.judged()
        settled = after[0][0] if after else a.settle
        start = median_before(self.samples, settled)
        end = median_before(self.samples, wall)
        if start is None or end is None or len(after) < 2:
            lines.append("memory: too few samples (a longer run, or an earlier --settle)")
            ok = False
        else:
            peak = max(kb for _, kb in self.samples) / 1024.0
            lines.append(f"memory (VmRSS, median of the 20 s before): {start:.1f} MB at {settled:.0f} s, "
                         f"{end:.1f} MB at the end ({end - start:+.1f} MB); peak {peak:.1f} MB")
            # The rule compares like with like: the first level passed after the settling time
            # and the last, each taken on the level-passed screen.
            (t0, l0, kb0), (t1, l1, kb1) = after[0], after[-1]
            growth = (kb1 - kb0) / 1024.0
            held = growth <= a.rss_mb
            ok = held
            lines.append(f"memory at a pass: {kb0 / 1024:.1f} MB at {t0:.0f} s (level {l0}), {kb1 / 1024:.1f} MB at "
                         f"{t1:.0f} s (level {l1}): {growth:+.1f} MB (rule: at most +{a.rss_mb:.0f} MB: "
                         f"{'held' if held else 'BROKEN'})")
            marks = [m for m in (1, 5, 10, 15, 20, 25, 30) if m <= wall / 60] + list(range(35, int(wall / 60) + 1, 5))
            if marks:
                lines.append("  at: " + ", ".join(
                    f"{m} min {median_before(self.samples, m * 60.0):.1f}" for m in marks))
        with open(os.path.join(self.out, "passes.csv"), "w") as f:
            f.write("seconds,level,vmrss_kb\n" + "".join(f"{t:.1f},{lv},{kb}\n" for t, lv, kb in self.passes))
        frames_held = not over
        lines.append(f"frame rule (none over {a.frame_ms:.0f} ms outside loads): "
                     f"{'held' if frames_held else 'BROKEN'}{' (advisory)' if a.frames_advisory else ''}")
        if not a.frames_advisory:
            ok = ok and frames_held
        text = "\n".join(lines)
        with open(os.path.join(self.out, "summary.txt"), "w") as f:
            f.write(text + "\n")
        print(text)
        return ok

    def run(self):
        if self.args.headless:
            self.args.frames_advisory = True  # headless frames take no real time to show
        elif not os.environ.get("DISPLAY"):
            print("soak: needs a display (DISPLAY; ./test.sh starts Xvfb when there is none)", file=sys.stderr)
            return 1
        data = os.path.join(self.work, "data")
        game = Game(self.args, data, self.frame_log)
        began = time.monotonic()
        sampler = threading.Thread(target=self.sample, args=(game.process.pid, began), daemon=True)
        sampler.start()
        try:
            self.drive(game, began + self.args.minutes * 60.0, began)
        except Failure as e:
            self.stop.set()
            print(f"soak: FAILED after {self.levels} levels: {e}", file=sys.stderr)
            game.process.kill()
            return 1
        finally:
            wall = time.monotonic() - began
            self.stop.set()
            sampler.join()
            if game.process.poll() is None:
                game.quit()
            shutil.rmtree(self.work, ignore_errors=True)
        return 0 if self.report(wall) else 1


def level_range(text):
    first, _, last = text.partition("-")
    try:
        lo, hi = int(first), int(last or first)
    except ValueError:
        raise argparse.ArgumentTypeError(f"'{text}' is not FIRST-LAST")
    if not 1 <= lo <= hi <= 96:
        raise argparse.ArgumentTypeError(f"'{text}': levels run from 1 to 96")
    return lo, hi


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--parking", required=True)
    parser.add_argument("--minutes", type=float, default=30.0,
                        help="how long to drive at least (the last level finishes, and two pass after --settle)")
    parser.add_argument("--settle", type=float, default=60.0, help="seconds after which memory must hold")
    parser.add_argument("--warmup-passes", type=int, default=0,
                        help="passes before the one memory is measured from (the driver meets new states in the first)")
    parser.add_argument("--interval", type=float, default=2.0, help="seconds between VmRSS samples")
    parser.add_argument("--rss-mb", type=float, default=5.0)
    parser.add_argument("--frame-ms", type=float, default=50.0)
    parser.add_argument("--frames-advisory", action="store_true")
    parser.add_argument("--headless", action="store_true",
                        help="no window: the game's own memory without the GL driver's (frames not judged)")
    parser.add_argument("--worst", type=int, default=10, help="the longest frames to list")
    parser.add_argument("--levels", type=level_range, default=(1, 96),
                        help="the levels to drive in turn, FIRST-LAST (default 1-96)")
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--out", default=os.path.join("test-artifacts", "soak"))
    return Soak(parser.parse_args()).run()


if __name__ == "__main__":
    sys.exit(main())
