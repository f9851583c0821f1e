// The program's first instructions run before the libraries it is made of are loaded: on a busy
// machine their loading takes seconds, and a logout or a kill meanwhile would end the run by the
// signal's own default action, nothing saved. The ending signals wait, blocked, until the program
// has its handler in place and lets them through.
#include <csignal>
#include <cstdio>
#include <dlfcn.h>

namespace
{

using ProgramMain = int (*)(int, char**);

} // namespace

int main(int argc, char** argv)
{
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGHUP);
    sigaddset(&ending, SIGINT);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    // Found through the run path: beside this launcher in the build, in the program's private
    // library folder once installed.
    void* program = dlopen("libquorvela-app.so", RTLD_NOW | RTLD_GLOBAL);
    auto run = program ? reinterpret_cast<ProgramMain>(dlsym(program, "quorvelaMain")) : nullptr;
    if (!run) {
        std::fprintf(stderr, "quorvela: %s\n", dlerror());
        return 127;
    }
    return run(argc, argv);
}
