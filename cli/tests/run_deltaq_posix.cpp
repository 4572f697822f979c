#include "run_deltaq.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cli::test {
namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// Temporary files instead of pipes: the child can write any amount without waiting for the reader.
File TemporaryFile() {
    return File(std::tmpfile());
}

std::string ContentsOf(std::FILE* file) {
    std::rewind(file);
    std::string contents;
    char chunk[4096];
    for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        contents.append(chunk, read);
    }
    return contents;
}

}  // namespace

bool OutputAvailable(Output) {
    return true;
}

Finished RunDeltaq(const std::vector<std::string>& arguments, const std::string& input, Output output) {
    return RunDeltaqWithEnvironment({"LC_ALL=C.UTF-8"}, arguments, input, output);
}

Finished RunDeltaqWithEnvironment(const std::vector<std::string>& environment,
                                  const std::vector<std::string>& arguments, const std::string& input,
                                  Output output) {
    const File in = TemporaryFile();
    const File out = TemporaryFile();
    const File err = TemporaryFile();
    if (!in || !out || !err) {
        return {"", std::string("tmpfile: ") + std::strerror(errno), -1};
    }
    std::fwrite(input.data(), 1, input.size(), in.get());
    std::fflush(in.get());
    std::rewind(in.get());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(in.get()), 0);
    int pipeEnds[2] = {-1, -1};
    switch (output) {
        case Output::Captured:
            posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), 1);
            break;
        case Output::DevFull:
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
            break;
        case Output::ClosedPipe:
            if (pipe(pipeEnds) != 0) {
                return {"", std::string("pipe: ") + std::strerror(errno), -1};
            }
            close(pipeEnds[0]);
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
            break;
    }
    posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), 2);

    std::string program = DELTAQ_EXECUTABLE;
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies(arguments);
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables(environment);
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    // The program must not rely on inheriting an ignored SIGPIPE.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaultSignals;
    sigemptyset(&defaultSignals);
    sigaddset(&defaultSignals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaultSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (pipeEnds[1] >= 0) {
        close(pipeEnds[1]);
    }
    if (spawned != 0) {
        return {"", "posix_spawn: " + std::string(std::strerror(spawned)), -1};
    }
    int waitStatus = 0;
    if (waitpid(pid, &waitStatus, 0) != pid) {
        return {"", "waitpid: " + std::string(std::strerror(errno)), -1};
    }
    return {ContentsOf(out.get()), ContentsOf(err.get()), WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1};
}

}  // namespace cli::test
