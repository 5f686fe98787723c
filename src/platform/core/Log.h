#pragma once
// The debug log: one function that every part of the game writes through, and a capture for tests.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Format.h"

namespace gs {

enum class LogLevel { Info, Warning, Error };

// Writes one line to the debug log: its files, any active capture, and stderr (a debug line only while
// debug lines go there, see setDebugToStderr; a warning or an error always).
void debugLog(LogLevel level, std::string_view text);

inline void log(std::string_view text) {
    debugLog(LogLevel::Info, text);
}
inline void logWarning(std::string_view text) {
    debugLog(LogLevel::Warning, text);
}
inline void logError(std::string_view text) {
    debugLog(LogLevel::Error, text);
}

// Joins the values with the game's one value formatter and logs them as one line.
template <typename... Ts>
void logValues(const Ts&... values) {
    log(cat(values...));
}

// Also write the log to this file (appending); an empty path closes it. Returns false if it cannot open.
bool setLogFile(const std::string& path);
// The system's reason for the first write to that file that failed since it was opened (a full disk, say);
// none while every line has reached it.
std::optional<std::string> logFileWriteError();

// The run's own log file, begun afresh: what an earlier run left there is overwritten. An empty path closes
// it. False, with the system's reason when it gives one, if it cannot be written.
bool setRunLogFile(const std::string& path, std::string& error);

// Silences stderr output (tests that expect errors keep the terminal readable).
void setLogToStderr(bool on);

// Whether debug lines go to stderr as well as warnings and errors: on until a run with a log file of its
// own turns it off.
void setDebugToStderr(bool on);

// Called with every error line logged while no LogCapture is active; none by default. The test programs
// install one that fails the running test, so an error nobody expected (a misspelt method name, say) is
// a failure rather than a line scrolling past.
void setUncapturedErrorHandler(void (*handler)(std::string_view text));

// Records every line logged while it lives. Captures nest; each sees every line.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit LogCapture(bool echoToStderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    friend void debugLog(LogLevel, std::string_view);
    std::vector<Line> lines_;
    bool echo_;
    bool previousEcho_;
};

// Writes lines captured earlier to stderr as the log would have written them there without the capture.
void echoToStderr(const std::vector<LogCapture::Line>& lines);

}  // namespace gs
