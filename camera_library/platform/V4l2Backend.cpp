/*
 * Lists V4L2 camera nodes by scanning a directory for videoN entries in numeric order, opening
 * each one and keeping those the capabilities reader accepts. Every device it creates uses the
 * same I/O interface.
 */
#include "V4l2Backend.h"

#include "V4l2Capabilities.h"
#include "V4l2Device.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <utility>

namespace capture {

V4l2Backend::V4l2Backend(V4l2Io &io, std::string devDir) : m_io(io), m_devDir(std::move(devDir)) {}

std::vector<std::string> V4l2Backend::videoNodes(const std::string &devDir)
{
    std::vector<std::pair<long, std::string>> found;
    if (DIR *dir = opendir(devDir.c_str())) {
        while (dirent *e = readdir(dir)) {
            const std::string n = e->d_name;
            // Only names with at least one character after "video" qualify, and that remainder
            // must parse fully as a number, so "video3" is kept.
            if (n.size() <= 5 || n.compare(0, 5, "video") != 0)
                continue;
            char *end = nullptr;
            const long number = std::strtol(n.c_str() + 5, &end, 10);
            if (*end == '\0')
                found.emplace_back(number, devDir + "/" + n);
        }
        closedir(dir);
    }
    // Pairs sort by number first, so video2 comes before video10.
    std::sort(found.begin(), found.end());
    std::vector<std::string> nodes;
    for (auto &f : found)
        nodes.push_back(std::move(f.second));
    return nodes;
}

bool V4l2Backend::enumVideoDevices(std::vector<VideoDevice> &devices)
{
    devices.clear();
    for (const std::string &node : videoNodes(m_devDir)) {
        const int fd = m_io.open(node.c_str(), O_RDWR | O_NONBLOCK);
        // Nodes that cannot be opened, or that are not streaming capture devices, are skipped, and
        // the call still returns true.
        if (fd < 0)
            continue;
        VideoDevice device;
        if (V4l2Capabilities::readDevice(m_io, fd, node, device))
            devices.push_back(std::move(device));
        m_io.close(fd);
    }
    return true;
}

std::unique_ptr<CaptureDevice> V4l2Backend::createDevice(InitGraph)
{
    return std::make_unique<V4l2Device>(m_io);
}

}  // namespace capture
