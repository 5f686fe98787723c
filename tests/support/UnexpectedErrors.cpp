// Linked into every test program: an error line logged while the test holds no LogCapture fails the test.
// A test that expects an error captures the log and checks the line itself.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace {

void failTheRunningTest(std::string_view text) {
    ADD_FAILURE() << "unexpected error line in the debug log: " << std::string(text);
}

[[maybe_unused]] const bool installed = (gs::setUncapturedErrorHandler(&failTheRunningTest), true);

}  // namespace
