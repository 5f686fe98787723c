/*
 * Writes each log line to the active captures, then stderr, then up to two files. The destinations
 * and switches sit in one shared state that the setters change. A LogCapture registers itself
 * there while it lives and may silence stderr until it is destroyed.
 */
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace gs {

namespace {
struct LogState {
    std::vector<LogCapture*> captures;
    std::unique_ptr<std::ofstream> file, runFile;
    std::optional<std::string> fileError;
    bool toStderr = true;
    bool debugToStderr = true;
    void (*uncapturedError)(std::string_view) = nullptr;
};
// Built on first use, so a line logged during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}
void writeToStderr(LogLevel level, std::string_view text) {
    const LogState& s = state();
    if (!s.toStderr || (level == LogLevel::Info && !s.debugToStderr)) return;
    // The length is passed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
}
}  // namespace

void debugLog(LogLevel level, std::string_view text) {
    LogState& s = state();
    for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
    writeToStderr(level, text);
    // Flushed line by line, so a crash leaves the lines before it.
    for (std::ofstream* f : {s.file.get(), s.runFile.get()}) {
        if (!f) continue;
        // Cleared so that a leftover code from an earlier call is not reported as the reason for
        // this write.
        errno = 0;
        *f << prefix(level) << text << '\n';
        f->flush();
        // Only the first failure of the setLogFile() file is kept; the run file's failures are not
        // recorded.
        if (f == s.file.get() && !*f && !s.fileError)
            s.fileError = errno ? std::strerror(errno) : "the write failed";
    }
    if (level == LogLevel::Error && s.captures.empty() && s.uncapturedError) s.uncapturedError(text);
}

// Lines go through the stderr switches as they stand now, and do not reach the files or captures
// again.
void echoToStderr(const std::vector<LogCapture::Line>& lines) {
    for (const LogCapture::Line& l : lines) writeToStderr(l.level, l.text);
}

bool setLogFile(const std::string& path) {
    LogState& s = state();
    // The old file is closed first, so a failed open leaves no log file rather than the previous
    // one.
    s.file.reset();
    s.fileError.reset();
    if (path.empty()) return true;
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) return false;
    s.file = std::move(f);
    return true;
}

std::optional<std::string> logFileWriteError() {
    return state().fileError;
}

bool setRunLogFile(const std::string& path, std::string& error) {
    LogState& s = state();
    s.runFile.reset();
    if (path.empty()) return true;
    errno = 0;
    auto f = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*f) {
        error = errno ? std::strerror(errno) : "";
        return false;
    }
    s.runFile = std::move(f);
    return true;
}

void setLogToStderr(bool on) {
    state().toStderr = on;
}

void setDebugToStderr(bool on) {
    state().debugToStderr = on;
}

void setUncapturedErrorHandler(void (*handler)(std::string_view)) {
    state().uncapturedError = handler;
}

// Echoing leaves the switch as it is, so an echoing capture inside a silent one stays silent.
LogCapture::LogCapture(bool echoToStderr) : echo_(echoToStderr), previousEcho_(state().toStderr) {
    state().captures.push_back(this);
    if (!echo_) state().toStderr = false;
}

LogCapture::~LogCapture() {
    auto& caps = state().captures;
    std::erase(caps, this);
    state().toStderr = previousEcho_;
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

// Compares whole lines: "full" does not count a line reading "disk full".
int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const Line& l : lines_)
        if (l.text == text) ++n;
    return n;
}

}  // namespace gs
