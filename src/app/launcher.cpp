// The program's first instructions run before the libraries it is made of are loaded: on a busy
// machine their loading takes seconds, and a logout or a kill meanwhile would end the run by the
// signal's own default action, nothing saved. The ending signals wait, blocked, until the program
// has its handler in place and lets them through.
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <initializer_list>
#include <unistd.h>

namespace
{

using ProgramMain = int (*)(int, char**);

// Beside this launcher in the build, in the program's private library folder once installed.
// Named by its whole path: a run path is not looked at when a sanitizer's runtime makes the call.
void* loadProgram()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return nullptr;
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (!slash)
        return nullptr;
    *slash = '\0';
    void* program = nullptr;
    for (const char* place : {"/libquorvela-app.so", "/../lib/quorvela/libquorvela-app.so"}) {
        char candidate[PATH_MAX + 64];
        std::snprintf(candidate, sizeof candidate, "%s%s", path, place);
        if (access(candidate, R_OK) == 0 && (program = dlopen(candidate, RTLD_NOW | RTLD_GLOBAL)))
            break;
    }
    return program;
}

} // namespace

int main(int argc, char** argv)
{
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGHUP);
    sigaddset(&ending, SIGINT);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    void* program = loadProgram();
    auto run = program ? reinterpret_cast<ProgramMain>(dlsym(program, "quorvelaMain")) : nullptr;
    if (!run) {
        const char* error = dlerror();
        std::fprintf(stderr, "quorvela: %s\n", error ? error : "libquorvela-app.so was not found");
        return 127;
    }
    return run(argc, argv);
}
