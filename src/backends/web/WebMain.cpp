#include <unistd.h>
#include <wasi/api.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "backends/web/WebFrontend.h"
#include "backends/web/WebHost.h"
#include "platform/services/Frontend.h"

namespace pz::web {

std::string TakeHostBuffer(char* data, size_t len) {
    if (!data) return {};
    std::string out(data, len);
    std::free(data);
    return out;
}

namespace {

// The host's working folder ($PWD), so that relative paths (with "..", too)
// mean there what they mean natively.
void EnterWorkingFolder() {
    if (const char* pwd = std::getenv("PWD"); pwd && *pwd == '/') chdir(pwd);
}

// The program's arguments as the host gave them to WASI, without the name.
std::vector<std::string> Arguments() {
    __wasi_size_t count = 0, bytes = 0;
    if (__wasi_args_sizes_get(&count, &bytes) != 0 || count == 0) return {};
    std::vector<uint8_t*> argv(count);
    std::vector<uint8_t> buffer(bytes);
    if (__wasi_args_get(argv.data(), buffer.data()) != 0) return {};
    std::vector<std::string> out;
    for (size_t i = 1; i < count; ++i) out.emplace_back(reinterpret_cast<const char*>(argv[i]));
    return out;
}

// In a page (PIZZA_PAGE set by its host) the window is the page's canvas; elsewhere none.
pz::WindowMaker PageWindow() {
    if (std::getenv("PIZZA_PAGE")) return pz::CreateWebFrontend;
    return {};
}

}  // namespace

// The run a page drives frame by frame.
std::unique_ptr<ProgramRun>& Program() {
    static std::unique_ptr<ProgramRun> program;
    return program;
}

}  // namespace pz::web

// The host's entry points (docs/web.md).
extern "C" {

__attribute__((export_name("pizza_alloc"))) void* pizza_alloc(size_t size) { return std::malloc(size ? size : 1); }
__attribute__((export_name("pizza_free"))) void pizza_free(void* p) { std::free(p); }

// The whole run, as the native main. In a page each frame waits in page_present for the page's
// next animation frame (the page suspends the game meanwhile).
__attribute__((export_name("pizza_main"))) int pizza_main() {
    pz::web::EnterWorkingFolder();
    int code = pz::RunProgram(pz::web::Arguments(), pz::web::PageWindow());
    std::cout.flush();
    std::cerr.flush();
    return code;
}

// The same run a frame at a time, for a host that owns the loop (a page):
// pizza_boot once (-1 while the run goes on, else the exit code it ended
// with at once), pizza_frame once per animation frame (1 while it goes on),
// and pizza_finish for the exit code once a frame said 0.
__attribute__((export_name("pizza_boot"))) int pizza_boot() {
    auto& program = pz::web::Program();
    program = std::make_unique<pz::ProgramRun>();
    pz::web::EnterWorkingFolder();
    bool running = program->Start(pz::web::Arguments(), pz::web::PageWindow());
    std::cout.flush();
    std::cerr.flush();
    return running ? -1 : program->code();
}

__attribute__((export_name("pizza_frame"))) int pizza_frame() {
    auto& program = pz::web::Program();
    bool running = program && program->Frame();
    std::cout.flush();
    std::cerr.flush();
    return running ? 1 : 0;
}

__attribute__((export_name("pizza_finish"))) int pizza_finish() {
    auto& program = pz::web::Program();
    if (!program) return pz::kExitUsage;
    int code = program->Finish();
    program.reset();
    std::cout.flush();
    std::cerr.flush();
    return code;
}
}
