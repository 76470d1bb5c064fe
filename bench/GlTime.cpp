#include "bench/GlTime.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <chrono>

namespace Quarn {
namespace {

using Clock = std::chrono::steady_clock;

double s_Seconds = 0;

/// Times the calls through one of the library's entry points, which from then on lead here. The library's own
/// first entry resolves a function only while the entry still leads to it, so the function is looked up directly.
template <auto& t_Entry, typename Result, typename... Args>
struct Timed {
    static inline Result (*s_Original)(Args...) = nullptr;

    static Result Call(Args... args) {
        struct Stop {
            Clock::time_point start = Clock::now();
            ~Stop() { s_Seconds += std::chrono::duration<double>(Clock::now() - start).count(); }
        } stop;
        return s_Original(args...);
    }
};

template <auto& t_Entry, typename Result, typename... Args>
void Wrap(Result (*)(Args...), const char* name) {
    using Entry = Timed<t_Entry, Result, Args...>;
    if (t_Entry == &Entry::Call)
        return;
    Entry::s_Original = reinterpret_cast<Result (*)(Args...)>(SDL_GL_GetProcAddress(name));
    if (Entry::s_Original)
        t_Entry = &Entry::Call;
}

#define QUARN_TIME_GL(name) Wrap<epoxy_##name>(epoxy_##name, #name)

} // namespace

void StartTimingGl() {
    // glGetError is called often and costs little; it stays untimed.
    QUARN_TIME_GL(glDrawElements);
    QUARN_TIME_GL(glDrawElementsInstanced);
    QUARN_TIME_GL(glDrawArrays);
    QUARN_TIME_GL(glDrawArraysInstanced);
    QUARN_TIME_GL(glDrawRangeElements);
    QUARN_TIME_GL(glBufferData);
    QUARN_TIME_GL(glBufferSubData);
    QUARN_TIME_GL(glMapBufferRange);
    QUARN_TIME_GL(glUnmapBuffer);
    QUARN_TIME_GL(glDeleteBuffers);
    QUARN_TIME_GL(glTexImage2D);
    QUARN_TIME_GL(glTexSubImage2D);
    QUARN_TIME_GL(glTexStorage2D);
    QUARN_TIME_GL(glGenerateMipmap);
    QUARN_TIME_GL(glClear);
    QUARN_TIME_GL(glClearBufferfv);
    QUARN_TIME_GL(glFinish);
    QUARN_TIME_GL(glFlush);
    QUARN_TIME_GL(glReadPixels);
    QUARN_TIME_GL(glBlitFramebuffer);
    QUARN_TIME_GL(glInvalidateFramebuffer);
    QUARN_TIME_GL(glCompileShader);
    QUARN_TIME_GL(glLinkProgram);
    QUARN_TIME_GL(glUseProgram);
    QUARN_TIME_GL(glBindVertexArray);
    QUARN_TIME_GL(glBindFramebuffer);
    QUARN_TIME_GL(glBindTexture);
    QUARN_TIME_GL(glFenceSync);
    QUARN_TIME_GL(glClientWaitSync);
}

double GlSeconds() {
    return s_Seconds;
}

} // namespace Quarn

// Presenting is a GL call too; this one stands in for the library's and forwards to it.
extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    static auto* const s_Next = reinterpret_cast<void (*)(SDL_Window*)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    const auto start = std::chrono::steady_clock::now();
    s_Next(window);
    Quarn::s_Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
