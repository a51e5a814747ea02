// The message of the error a call raises, so that a test states the exact text in one line.
#pragma once
#include <functional>
#include <string>

#include "classlib/core/Exceptions.h"

namespace testsupport {

// The message of the E the call raises; "no error" when it returns. Any other exception passes on.
template <class E = Exception>
std::string RaisedMessage(const std::function<void()>& call) {
    try {
        call();
    } catch (const E& e) {
        return e.Message();
    }
    return "no error";
}

}  // namespace testsupport
