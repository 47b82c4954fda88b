/*
 * Keeps one process-wide capture backend, created on first use, and one process-wide log sink,
 * each behind its own mutex. log formats a message and passes it to whichever sink is set at that
 * moment.
 */
#include "CaptureBackend.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace capture {
namespace {

// A function-local static, so the mutex exists before its first use whatever order static objects
// are initialised in.
std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<CaptureBackend> &installedBackend()
{
    static std::shared_ptr<CaptureBackend> backend;
    return backend;
}

std::mutex &logMutex()
{
    static std::mutex m;
    return m;
}

LogCallback g_logCallback = nullptr;
void *g_logParam = nullptr;

}  // namespace

// The system backend is created under the lock, so concurrent first callers share one instance.
// The returned copy keeps that backend alive even if another one is installed later.
std::shared_ptr<CaptureBackend> currentBackend()
{
    std::lock_guard<std::mutex> lock(registryMutex());
    if (!installedBackend())
        installedBackend() = makeSystemBackend();
    return installedBackend();
}

void installBackend(std::shared_ptr<CaptureBackend> backend)
{
    std::lock_guard<std::mutex> lock(registryMutex());
    installedBackend() = std::move(backend);
}

void setLogCallback(LogCallback callback, void *param)
{
    std::lock_guard<std::mutex> lock(logMutex());
    g_logCallback = callback;
    g_logParam = param;
}

void clearLogCallback(void *param)
{
    std::lock_guard<std::mutex> lock(logMutex());
    if (g_logParam == param) {
        g_logCallback = nullptr;
        g_logParam = nullptr;
    }
}

void log(LogType type, const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    // Messages longer than 511 characters are cut off, and vsnprintf always ends the buffer with a
    // terminating zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Held while calling out so a sink cannot be cleared (and its owner freed) mid-message.
    std::lock_guard<std::mutex> lock(logMutex());
    if (g_logCallback)
        g_logCallback(type, text, g_logParam);
}

}  // namespace capture
