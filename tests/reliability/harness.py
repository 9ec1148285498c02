"""Running the parking binary from the reliability tests: fresh data folders, scripts, output."""
import os
import shutil
import subprocess
import tempfile

SKIPPED = 77  # ctest's SKIP_RETURN_CODE for these tests


class Run:
    def __init__(self, status, out, err):
        self.status = status
        self.out = out
        self.err = err

    def err_lines(self):
        return [line for line in self.err.splitlines() if line.strip()]

    def describe(self):
        return f"exit status {self.status}\n--- stdout\n{self.out}\n--- stderr\n{self.err}"


def environment(**changes):
    """The test's environment with changes; a value of None removes the variable."""
    env = dict(os.environ)
    env.setdefault("ALSOFT_DRIVERS", "null")
    for name, value in changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


def run(binary, args, script=None, env=None, timeout=300, preexec_fn=None):
    """Runs the game; `script` is the text of a script given with --script."""
    cmd = [binary] + list(args)
    script_dir = None
    if script is not None:
        script_dir = tempfile.mkdtemp(prefix="parking-script-")
        path = os.path.join(script_dir, "run.script")
        with open(path, "w") as f:
            f.write(script)
        cmd += ["--script", path]
    try:
        p = subprocess.run(cmd, capture_output=True, text=True, errors="replace", timeout=timeout,
                           env=env if env is not None else environment(), preexec_fn=preexec_fn)
        return Run(p.returncode, p.stdout, p.stderr)
    finally:
        if script_dir:
            shutil.rmtree(script_dir, ignore_errors=True)


class Failure(Exception):
    pass


def check(condition, message, run_result=None):
    if not condition:
        raise Failure(message + ("\n" + run_result.describe() if run_result else ""))
