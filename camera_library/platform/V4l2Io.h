#pragma once
// The system calls the V4L2 backend makes, behind one interface so the
// enumeration and the streaming loop can be driven by recorded answers.

#include <poll.h>
#include <sys/types.h>

namespace capture {

class V4l2Io {
public:
    virtual ~V4l2Io() = default;
    virtual int open(const char *path, int flags) = 0;
    virtual int close(int fd) = 0;
    // Returns -1 and sets errno like ioctl(2); EINTR is retried inside.
    virtual int ioctl(int fd, unsigned long request, void *arg) = 0;
    virtual void *mmap(size_t length, int fd, off_t offset) = 0;  // MAP_FAILED on error
    virtual int munmap(void *addr, size_t length) = 0;
    virtual int poll(pollfd *fds, nfds_t count, int timeoutMs) = 0;

    static V4l2Io &system();
};

}  // namespace capture
