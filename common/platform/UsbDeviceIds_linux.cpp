/*
 * Maps a video4linux node name to its USB ids by resolving the sysfs class link and climbing from
 * the resolved device directory until one directory holds both a valid idVendor and a valid
 * idProduct file.
 */
#include "UsbDeviceIds.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>

namespace platform {
namespace {

// Reads a 4-digit hex id file; empty unless it is exactly that.
std::string readHexId(const std::string &file)
{
    std::ifstream in(file);
    std::string id;
    // Only the first whitespace-separated token counts: "0C45" becomes "0c45", while "c45" or
    // "0c45x" gives empty.
    if (!(in >> id) || id.size() != 4)
        return {};
    for (char &c : id) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return id;
}

std::string parentOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    // A path with no slash, or whose only slash is the leading one, has no parent; the empty
    // result ends the caller's loop.
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string usbVidPidForDevice(const std::string &devicePath, const std::string &systemRoot)
{
    const size_t slash = devicePath.find_last_of('/');
    const std::string node = slash == std::string::npos ? devicePath : devicePath.substr(slash + 1);
    // "/dev/video0" gives "video0"; a trailing slash, "." or ".." gives nothing, so the
    // class-folder path can't climb out of its folder.
    if (node.empty() || node == "." || node == "..")
        return {};

    char resolved[PATH_MAX];
    const std::string link = systemRoot + "/class/video4linux/" + node + "/device";
    if (!realpath(link.c_str(), resolved))
        return {};
    char rootResolved[PATH_MAX];
    // The root is resolved as well because the device path comes back resolved, and the loop stops
    // once the path is no longer longer than the root.
    const std::string root = realpath(systemRoot.c_str(), rootResolved) ? rootResolved : systemRoot;

    // The node hangs off a USB interface; the ids sit on the USB device above it.
    for (std::string dir = resolved; dir.size() > root.size(); dir = parentOf(dir)) {
        const std::string vid = readHexId(dir + "/idVendor");
        const std::string pid = readHexId(dir + "/idProduct");
        if (!vid.empty() && !pid.empty())
            return "vid_" + vid + "&pid_" + pid;
    }
    return {};
}

}  // namespace platform
