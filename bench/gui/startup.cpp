// Times the start of GUI programs on an X display: from spawning the process to the
// mapping of its first top-level window. The programs run in turn, round after round, so
// that they share the same conditions; each is ended once its window is up.
//   lexigril_bench_startup <rounds> <program> [<program>...]
// Prints the median and the spread of each, in ms, and the ratio of each median to the
// last program's (the yardstick); then the same for the processor time each spent until
// it was ended (user + system), which other load on the machine disturbs much less.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the next MapNotify of a top-level window; false after timeoutMs.
bool WaitForMap(xcb_connection_t* conn, int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn)) {
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                                !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            std::free(event);
            if (mapped)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{xcb_get_file_descriptor(conn), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

void Drain(xcb_connection_t* conn)
{
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(conn))
        std::free(event);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Report(const char* title, const std::vector<std::string>& programs, const std::vector<std::vector<double>>& times)
{
    std::printf("%s, %zu runs each:\n", title, times.front().size());
    const double yardstick = Median(times.back());
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const auto [lo, hi] = std::minmax_element(times[p].begin(), times[p].end());
        const double median = Median(times[p]);
        std::printf("  %-40s median %7.2f ms  min %7.2f  max %7.2f  ratio %.3f\n",
                    programs[p].substr(programs[p].rfind('/') + 1).c_str(), median, *lo, *hi, median / yardstick);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <rounds> <program> [<program>...]\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    std::vector<std::string> programs(argv + 2, argv + argc);

    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn)) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(conn);

    std::vector<std::vector<double>> times(programs.size());
    std::vector<std::vector<double>> cpu(programs.size());
    for (int round = -1; round < rounds; ++round) { // round -1 warms the caches
        for (std::size_t p = 0; p < programs.size(); ++p) {
            Drain(conn);
            char* child_argv[] = {programs[p].data(), nullptr};
            pid_t pid = 0;
            const Clock::time_point start = Clock::now();
            if (posix_spawn(&pid, child_argv[0], nullptr, nullptr, child_argv, environ) != 0) {
                std::fprintf(stderr, "cannot start %s\n", child_argv[0]);
                return 1;
            }
            const bool mapped = WaitForMap(conn, 10000);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            kill(pid, SIGTERM);
            rusage usage{};
            wait4(pid, nullptr, 0, &usage);
            const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
            if (!mapped) {
                std::fprintf(stderr, "%s showed no window\n", child_argv[0]);
                return 1;
            }
            if (round >= 0) {
                times[p].push_back(ms);
                cpu[p].push_back(cpuMs);
            }
        }
    }

    Report("start to window mapped (wall clock)", programs, times);
    Report("processor time until ended", programs, cpu);
    xcb_disconnect(conn);
    return 0;
}
