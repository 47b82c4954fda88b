/*
 * Supplies the real system calls behind V4l2Io through one process-wide object that system() hands
 * to every caller.
 */
#include "V4l2Io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace capture {
namespace {

class SystemV4l2Io final : public V4l2Io {
public:
    // O_CLOEXEC keeps the device descriptor from being inherited by programs this process starts
    // through exec.
    int open(const char *path, int flags) override { return ::open(path, flags | O_CLOEXEC); }
    int close(int fd) override { return ::close(fd); }
    int ioctl(int fd, unsigned long request, void *arg) override
    {
        int r;
        // A signal arriving during a blocking request fails it with EINTR; the call is repeated
        // until it gives any other outcome.
        do {
            r = ::ioctl(fd, request, arg);
        } while (r == -1 && errno == EINTR);
        return r;
    }
    void *mmap(size_t length, int fd, off_t offset) override
    {
        return ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
    }
    int munmap(void *addr, size_t length) override { return ::munmap(addr, length); }
    int poll(pollfd *fds, nfds_t count, int timeoutMs) override { return ::poll(fds, count, timeoutMs); }
};

}  // namespace

V4l2Io &V4l2Io::system()
{
    // Built on the first call and shared from then on.
    static SystemV4l2Io io;
    return io;
}

}  // namespace capture
