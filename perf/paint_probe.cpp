// The startup benchmark's stopwatch: starts a program on the current X display and reports how long it took to map
// its window and to paint it, and the program's peak resident memory once it has painted.
//
// Usage: plimsa_paint_probe PROGRAM
// Prints "<ms to window mapped> <ms to first paint> <VmHWM kB>" and ends the program with SIGTERM. Meant for a
// private X server without a window manager, where the program's window is the only top-level window mapped.
//
// The first paint is seen from outside the program, the same way for any program: every top-level window gets a
// DAMAGE object as soon as it is created (long before it can be mapped and drawn), which reports the first drawing
// into it, i.e. the first time the program puts its painted contents on the screen. Only the X server's own fill
// could come first, and a Qt window has no background for it to fill. Should a window ever be drawn before its
// DAMAGE object exists, that first paint would be missed and the probe would wait in vain and fail rather than
// report a later one.
//
// The DAMAGE requests are written out here on top of libxcb's core, whose development files come with Qt's, rather
// than taken from libxcb-damage, which nothing else needs.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

xcb_extension_t DamageExtension = {"DAMAGE", 0};

constexpr std::uint8_t DamageQueryVersion = 0;
constexpr std::uint8_t DamageCreate = 1;
constexpr std::uint8_t DamageReportNonEmpty = 3;  // one event when the object goes from empty to damaged

struct QueryVersionRequest {
    std::uint8_t majorOpcode, minorOpcode;
    std::uint16_t length;
    std::uint32_t clientMajor, clientMinor;
};

struct QueryVersionReply {
    std::uint8_t responseType, pad0;
    std::uint16_t sequence;
    std::uint32_t length, majorVersion, minorVersion;
    std::uint8_t pad1[16];
};

struct CreateRequest {
    std::uint8_t majorOpcode, minorOpcode;
    std::uint16_t length;
    std::uint32_t damage, drawable;
    std::uint8_t level, pad[3];
};

struct NotifyEvent {
    std::uint8_t responseType, level;
    std::uint16_t sequence;
    std::uint32_t drawable, damage, timestamp;
};

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "plimsa_paint_probe: %s\n", message.c_str());
    std::exit(1);
}

// Sends one fixed-size extension request; xcb fills in the opcodes and the length.
template <typename Request>
unsigned int Send(xcb_connection_t* connection, Request& request, std::uint8_t opcode, bool hasReply)
{
    static_assert(sizeof(Request) % 4 == 0);
    xcb_protocol_request_t protocol{1, &DamageExtension, opcode, static_cast<std::uint8_t>(hasReply ? 0 : 1)};
    iovec parts[3];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof(Request);
    return xcb_send_request(connection, hasReply ? XCB_REQUEST_CHECKED : 0, parts + 2, &protocol);
}

// Makes the extension usable (the server answers nothing before the version is agreed) and gives its first event
// code.
std::uint8_t InitDamage(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &DamageExtension);
    if (!extension || !extension->present)
        Fail("the X server has no DAMAGE extension");
    QueryVersionRequest request{};
    request.clientMajor = 1;
    request.clientMinor = 1;
    xcb_generic_error_t* error = nullptr;
    void* reply = xcb_wait_for_reply(connection, Send(connection, request, DamageQueryVersion, true), &error);
    if (!reply)
        Fail("DAMAGE QueryVersion failed");
    std::free(reply);
    return extension->first_event;
}

void WatchDrawing(xcb_connection_t* connection, xcb_window_t window)
{
    CreateRequest request{};
    request.damage = xcb_generate_id(connection);
    request.drawable = window;
    request.level = DamageReportNonEmpty;
    Send(connection, request, DamageCreate, false);
    xcb_flush(connection);
}

std::optional<std::uint32_t> WindowPid(xcb_connection_t* connection, xcb_window_t window)
{
    const char name[] = "_NET_WM_PID";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr), std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return std::nullopt;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        std::free);
    if (!property || xcb_get_property_value_length(property.get()) != 4)
        return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
}

long PeakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        Fail("usage: plimsa_paint_probe PROGRAM");

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        Fail("cannot open the X display");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint8_t damageNotify = InitDamage(connection);
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        Fail("fork failed");
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(xcb_get_file_descriptor(connection));
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }

    xcb_window_t mapped = XCB_WINDOW_NONE;
    std::optional<Clock::time_point> mappedAt, paintedAt;
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!paintedAt) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection))
                Fail("lost the X connection");
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                Fail(std::string(argv[1]) + " ended without painting a window");
            if (Clock::now() > deadline) {
                kill(pid, SIGTERM);
                Fail(std::string(argv[1]) + (mappedAt ? " painted" : " mapped") + " no window within 30 s");
            }
            poll(&fd, 1, 200);
            continue;
        }
        const Clock::time_point now = Clock::now();
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == root)
                WatchDrawing(connection, created->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (!mappedAt && map->event == root) {
                mapped = map->window;
                mappedAt = now;
            }
        } else if (type == damageNotify) {
            if (mappedAt && reinterpret_cast<NotifyEvent*>(event)->drawable == mapped)
                paintedAt = now;
        } else if (type == 0) {
            const auto* error = reinterpret_cast<xcb_generic_error_t*>(event);
            // A window destroyed before its DAMAGE object was made is no concern, nor an input-only window (Wine
            // makes some), which has nothing to draw; anything else is.
            if (error->error_code != XCB_WINDOW && error->error_code != XCB_DRAWABLE && error->error_code != XCB_MATCH)
                Fail("X error " + std::to_string(error->error_code));
        }
        std::free(event);
    }

    if (const std::optional<std::uint32_t> owner = WindowPid(connection, mapped); !owner || *owner != std::uint32_t(pid))
        std::fprintf(stderr, "plimsa_paint_probe: warning: the window painted is not %s's\n", argv[1]);
    // Peak memory once the window is up and idle: whatever it loads on the way to its first paint and just after.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long peak = PeakResidentKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("%.1f %.1f %ld\n", Milliseconds(*mappedAt - start), Milliseconds(*paintedAt - start), peak);
    xcb_disconnect(connection);
    return 0;
}
