/*
 * Finds a regular font file and, where it can, a bold one, by trying sources in turn until one
 * yields a file that exists. The bold is looked for by name beside the regular; fc-match runs as a
 * child process only when the given and known paths all fail. Nothing is remembered between calls,
 * and an empty regular path means that no font was found.
 */
#include "backends/sdl/FontLocator.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/Files.h"

extern char** environ;

namespace pz {

namespace {

const char* kKnownRegular[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

// Asks fontconfig's command-line tool for a font file, without a shell.
std::string FcMatch(const std::string& pattern) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::vector<std::string> args = {"fc-match", "-f", "%{file}", pattern};
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must not change or go away before the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before the loop, or read would never see the
    // end of the output.
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0 && out.size() < 4096) out.append(buf, size_t(n));
        int status = 0;
        // Collects the child so that it doesn't linger as a zombie; output from a failed run is
        // dropped.
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    close(fds[0]);
    return Files::Exists(out) ? out : std::string();
}

// Turns "/x/DejaVuSans.ttf" into "/x/DejaVuSans-Bold.ttf" if that exists; a regular font of
// another name gets no bold.
std::string BoldBeside(const std::string& regular) {
    const std::string tail = "DejaVuSans.ttf";
    if (regular.size() >= tail.size() && regular.compare(regular.size() - tail.size(), tail.size(), tail) == 0) {
        std::string bold = regular.substr(0, regular.size() - tail.size()) + "DejaVuSans-Bold.ttf";
        if (Files::Exists(bold)) return bold;
    }
    return {};
}

}  // namespace

FontFiles LocateFonts(const std::string& givenPath) {
    const char* env = std::getenv("PIZZA_FONT");
    for (auto [path, from] : {std::pair<std::string, const char*>{givenPath, "the font option"},
                              {env ? env : "", "PIZZA_FONT"}}) {
        if (path.empty()) continue;
        if (Files::Exists(path)) return {path, BoldBeside(path)};
        Debug::LogWarning("font '" + path + "' given by " + from + " does not exist: looking for DejaVu Sans");
    }
    for (const char* p : kKnownRegular)
        if (Files::Exists(p)) return {p, BoldBeside(p)};
    std::string regular = FcMatch("DejaVu Sans");
    if (regular.empty()) return {};
    std::string bold = BoldBeside(regular);
    if (bold.empty()) {
        bold = FcMatch("DejaVu Sans:bold");
        // The same file for both means there is no separate bold face, and an empty path says so.
        if (bold == regular) bold.clear();
    }
    return {regular, bold};
}

}  // namespace pz
