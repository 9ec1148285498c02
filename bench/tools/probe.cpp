// Times a program from its start to a line it prints, and reads its resident memory then.
//   bench_probe [--send LINE]... [--poll LINE] --until TEXT [--then LINE]... [--timeout S] -- CMD [ARG]...
// CMD runs with its standard input and output on pipes. The --send lines are written at once;
// each line CMD prints that does not contain TEXT is answered with the --poll line (when
// given). At the first line containing TEXT the clock stops and VmRSS is read, the --then
// lines are written, its input is closed and CMD is waited for (its shutdown is not timed).
// Prints one line: "seconds=S rss_kb=K status=X", X being CMD's exit status (or 128+signal).
// Exits 1 when CMD ends or the time runs out before TEXT appears.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Args {
  std::vector<std::string> send, then;
  std::string poll, until;
  double timeout = 60.0;
  std::vector<char*> command;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: bench_probe [--send LINE]... [--poll LINE] --until TEXT [--then LINE]... "
               "[--timeout S] -- CMD [ARG]...\n");
  std::exit(2);
}

Args Parse(int argc, char** argv) {
  Args a;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) Usage();
    const char* value = argv[++i];
    if (name == "--send")
      a.send.push_back(value);
    else if (name == "--then")
      a.then.push_back(value);
    else if (name == "--poll")
      a.poll = value;
    else if (name == "--until")
      a.until = value;
    else if (name == "--timeout")
      a.timeout = std::atof(value);
    else
      Usage();
  }
  for (; i < argc; ++i) a.command.push_back(argv[i]);
  if (a.command.empty() || a.until.empty()) Usage();
  a.command.push_back(nullptr);
  return a;
}

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

void WriteLine(int fd, const std::string& line) {
  if (fd < 0) return;
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;  // the program has gone; its exit status tells the rest
    done += static_cast<size_t>(n);
  }
}

int ExitStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

}  // namespace

int main(int argc, char** argv) {
  const Args args = Parse(argc, argv);
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return 1;

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    execvp(args.command[0], args.command.data());
    std::fprintf(stderr, "bench_probe: cannot run %s: %s\n", args.command[0], std::strerror(errno));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  int toChild = in[1];
  fcntl(toChild, F_SETFD, FD_CLOEXEC);
  for (const auto& line : args.send) WriteLine(toChild, line);

  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  std::string pending, last;
  double seconds = -1.0;
  long rss = -1;
  bool timedOut = false;
  while (true) {
    const double left = args.timeout - elapsed();
    if (left <= 0.0) {
      timedOut = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left * 1000.0) + 1) <= 0) continue;
    char buffer[65536];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
      std::string line = pending.substr(0, eol);
      pending.erase(0, eol + 1);
      if (seconds >= 0.0) continue;  // draining after the match
      if (line.find(args.until) != std::string::npos) {
        seconds = elapsed();
        rss = ResidentKb(pid);
        for (const auto& l : args.then) WriteLine(toChild, l);
        close(toChild);
        toChild = -1;
      } else {
        last = line;
        if (!args.poll.empty()) WriteLine(toChild, args.poll);
      }
    }
  }
  if (toChild >= 0) close(toChild);
  if (timedOut || seconds < 0.0) kill(pid, SIGKILL);
  int raw = 0;
  waitpid(pid, &raw, 0);
  if (seconds < 0.0) {
    std::fprintf(stderr, "bench_probe: no line with \"%s\" (status %d after %.1f s); last line: %.300s\n",
                 args.until.c_str(), ExitStatus(raw), elapsed(), last.c_str());
    return 1;
  }
  std::printf("seconds=%.6f rss_kb=%ld status=%d\n", seconds, rss, ExitStatus(raw));
  return 0;
}
