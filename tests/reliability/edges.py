#!/usr/bin/env python3
"""Faults at the edges of the game, each run against the real binary:

  edges.py --parking BIN --assets DIR --case NAME     (--list names the cases)

no display, a display that does not answer, no sound device, a data folder that cannot be
created or written, missing and malformed assets, and a disk that fills up under a running
game. Exit status 0 passed, 1 failed (saying why), 77 skipped (what it needs is missing).
"""
import argparse
import os
import resource
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import SKIPPED, Failure, Run, check, environment, run  # noqa: E402

MENU = "wait 3.5\nexpect-screens MainScreen\n"
CASES = {}


def case(name):
    def register(fn):
        CASES[name] = fn
        return fn
    return register


def one_line(result, *words):
    lines = result.err_lines()
    check(len(lines) == 1, f"exactly one line on stderr, naming {' and '.join(words)}", result)
    for w in words:
        check(w in lines[0], f"the line names {w!r}", result)


def namespaces_work():
    return subprocess.run(["unshare", "-rm", "true"], capture_output=True).returncode == 0


# ---- display and sound ----

@case("no-display")
def no_display(ctx):
    r = run(ctx.parking, ["--data-dir", ctx.data], env=environment(DISPLAY=None, WAYLAND_DISPLAY=None), timeout=60)
    check(r.status == 1, "exit status 1", r)
    one_line(r, "no display", "--headless")
    check(r.out == "", "nothing on stdout", r)


@case("unanswered-display")
def unanswered_display(ctx):
    r = run(ctx.parking, ["--data-dir", ctx.data], env=environment(DISPLAY=":4242", WAYLAND_DISPLAY=None), timeout=60)
    check(r.status == 1, "exit status 1: no window anyone could see", r)
    one_line(r, "no display answers", ":4242")


@case("no-sound-device")
def no_sound_device(ctx):
    if not os.environ.get("DISPLAY"):
        print("skipped: needs a display (./test.sh starts Xvfb)")
        return SKIPPED
    # No OpenAL backend by that name exists, so no device opens.
    r = run(ctx.parking, ["--data-dir", ctx.data], env=environment(ALSOFT_DRIVERS="no-such-driver"),
            script=MENU + 'expect music.track "MianMenu"\npress MainScreen onSettingsButtonClick\nwait 1\nquit\n')
    check(r.status == 0, "the game runs silent through the menu", r)
    said = [line for line in r.err_lines() if "sound" in line]
    check(len(said) == 1 and "no sound device" in said[0], "one line saying there is no sound device", r)


# ---- the data folder ----

@case("data-folder-under-a-file")
def data_folder_under_a_file(ctx):
    blocker = os.path.join(ctx.work, "file")
    with open(blocker, "w") as f:
        f.write("not a folder")
    folder = os.path.join(blocker, "parking")
    r = run(ctx.parking, ["--headless", "--data-dir", folder],
            script='set-pref MUSIC "OFF"\n' + MENU + 'expect-pref MUSIC "OFF"\n')
    check(r.status == 0, "the game runs, keeping choices for the run", r)
    one_line(r, "cannot create the data folder", folder)


@case("read-only-data-folder")
def read_only_data_folder(ctx):
    if not namespaces_work():
        print("skipped: needs unshare -rm for a read-only mount")
        return SKIPPED
    first = run(ctx.parking, ["--headless", "--data-dir", ctx.data],
                script='set-pref LEVEL_SELECTED 5\nset-pref MUSIC "OFF"\nquit\n')
    check(first.status == 0 and not first.err_lines(), "a first run stores its choices quietly", first)
    # Even root cannot write through a read-only mount.
    inner = (f'mount --bind "{ctx.data}" "{ctx.data}" && mount -o remount,bind,ro "{ctx.data}" && '
             f'exec "$0" "$@"')
    script = "expect-pref LEVEL_SELECTED 5\n" + MENU + 'set-pref MUSIC "ON"\nexpect-pref MUSIC "ON"\n'
    r = run("unshare", ["-rm", "sh", "-c", inner, ctx.parking, "--headless", "--data-dir", ctx.data], script=script)
    check(r.status == 0, "the game runs on what it could read, keeping new choices for the run", r)
    one_line(r, "cannot write", "settings.db")
    check(stored(ctx.data) == {"LEVEL_SELECTED": 5, "MUSIC": "OFF"}, "the file is as the first run left it")


# ---- assets ----

ASSET_FAULTS = {
    "asset-missing-build-settings": ("build_settings.json", None),
    "asset-malformed-build-settings": ("build_settings.json", '{"notice": "Zenovar", "addresses": '),
    "asset-missing-course": ("levels/level_37.json", None),
    "asset-malformed-course": ("levels/level_37.json", '{"format": 2, "level": 37, "name": 5}'),
    # A number beyond a double's range is not a syntax error to the JSON library.
    "asset-number-overflow-course": ("levels/level_52.json", '{"format": 2, "level": 1e400}'),
    "asset-number-overflow-vehicle": ("vehicles/suv.json", '{"format": 1, "number": 3, "tuning": {"mass": 1e400}}'),
    "asset-missing-vehicle-sizes": ("vehicles/dimensions.json", None),
    "asset-malformed-vehicle": ("vehicles/sedan.json", "[1, 2"),
}


def asset_fault(name):
    relative, content = ASSET_FAULTS[name]

    def test(ctx):
        assets = os.path.join(ctx.work, "assets")
        shutil.copytree(ctx.assets, assets)
        target = os.path.join(assets, relative)
        if content is None:
            os.remove(target)
        else:
            with open(target, "w") as f:
                f.write(content)
        r = run(ctx.parking, ["--headless", "--data-dir", ctx.data], env=environment(PARKING_ASSETS=assets),
                script="frames 1\n", timeout=120)
        check(r.status == 1, f"start-up stops on {relative}", r)
        one_line(r, os.path.basename(relative))
    return test


for _name in ASSET_FAULTS:
    CASES[_name] = asset_fault(_name)


# ---- a disk that fills up under the running game ----

def stored(folder):
    db = sqlite3.connect(os.path.join(folder, "settings.db"))
    try:
        check(db.execute("PRAGMA integrity_check").fetchone()[0] == "ok", "the settings file passes its check")
        return {k: (i if kind == "int" else t) for k, kind, i, t in
                db.execute("SELECT key, kind, int_value, text_value FROM settings")}
    finally:
        db.close()


def fill(folder):
    """Writes a filler file until the file system refuses another byte."""
    with open(os.path.join(folder, "filler"), "wb", buffering=0) as f:
        block = b"\0" * 65536
        while True:
            try:
                f.write(block)
            except OSError:
                break
        for size in (4096, 512, 1):  # the last partial pages
            try:
                while True:
                    f.write(b"\0" * size)
            except OSError:
                pass


def writes_on_a_full_store(ctx, folder, make_full, preexec_fn=None):
    first = run(ctx.parking, ["--headless", "--data-dir", folder],
                script='set-pref MUSIC "OFF"\nset-pref LEVEL_SELECTED 5\nquit\n')
    check(first.status == 0, "a first run stores its choices", first)

    game = subprocess.Popen([ctx.parking, "--headless", "--data-dir", folder, "--script", "-"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            env=environment(), preexec_fn=preexec_fn)
    game.stdin.write("frames 1\nstate\n")
    game.stdin.flush()
    check(game.stdout.readline().startswith("{"), "the game started and opened its store")
    make_full(game)
    # The game's own writes go through the same store call as set-pref.
    out, err = game.communicate('set-pref MUSIC "ON"\nexpect-pref MUSIC "OFF"\n'
                                'set-pref LEVEL_SELECTED 9\nexpect-pref LEVEL_SELECTED 5\n'
                                + MENU + 'quit\n', timeout=120)
    r = Run(game.returncode, out, err)
    check(r.status == 0, "the old values stay readable and the game goes on", r)
    one_line(r, "could not save", "MUSIC", "previous value is kept")


def after_the_disk_has_room(ctx, folder):
    r = run(ctx.parking, ["--headless", "--data-dir", folder],
            script='expect-pref MUSIC "OFF"\nexpect-pref LEVEL_SELECTED 5\nquit\n')
    check(r.status == 0 and not r.err_lines(), "the next run opens the file cleanly with the old values", r)
    check(stored(folder) == {"MUSIC": "OFF", "LEVEL_SELECTED": 5}, "exactly the values written before")


@case("full-disk")
def full_disk(ctx):
    if not ctx.inside:
        if not namespaces_work():
            print("skipped: needs unshare -rm for a small file system of its own")
            return SKIPPED
        # Again, inside a mount namespace of its own where it may mount a tmpfs.
        args = [sys.executable, os.path.abspath(__file__), "--parking", ctx.parking, "--assets", ctx.assets,
                "--case", "full-disk", "--inside"]
        p = subprocess.run(["unshare", "-rm"] + args)
        return p.returncode
    folder = os.path.join(ctx.work, "small-disk")
    os.makedirs(folder)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", folder], check=True)
    try:
        writes_on_a_full_store(ctx, folder, lambda game: fill(folder))
        os.remove(os.path.join(folder, "filler"))
        after_the_disk_has_room(ctx, folder)
    finally:
        subprocess.run(["umount", folder])


@case("file-size-limit")
def file_size_limit(ctx):
    # The same through the file-size limit: a write that would grow a file fails (EFBIG).
    def ignore_size_signal():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

    def limit(game):
        resource.prlimit(game.pid, resource.RLIMIT_FSIZE, (1, 1))

    writes_on_a_full_store(ctx, ctx.data, limit, preexec_fn=ignore_size_signal)
    after_the_disk_has_room(ctx, ctx.data)


class Context:
    def __init__(self, args):
        self.parking = os.path.abspath(args.parking)
        self.assets = os.path.abspath(args.assets)
        self.inside = args.inside
        self.work = tempfile.mkdtemp(prefix="parking-edges-")
        self.data = os.path.join(self.work, "data")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--parking")
    parser.add_argument("--assets")
    parser.add_argument("--case")
    parser.add_argument("--inside", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    if args.list:
        print("\n".join(CASES))
        return 0
    if args.case not in CASES or not args.parking or not args.assets:
        parser.error("--parking, --assets and a --case from --list are needed")
    ctx = Context(args)
    try:
        status = CASES[args.case](ctx)
        if status:
            return status
        print(f"{args.case}: passed")
        return 0
    except Failure as e:
        print(f"{args.case}: FAILED: {e}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(ctx.work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
