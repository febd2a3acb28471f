#pragma once
// Why a background job ended without its result. Jobs catch their own exceptions
// and hand this to the owning thread as data; nothing is rethrown there.
#include <string>

namespace spiral {

struct JobFailure {
    bool outOfMemory = false;  // an allocation failed (or asked for more than can be had)
    std::string what;          // the exception's own text; empty when it had none
};

// What the exception being handled was. Call only inside a catch block.
JobFailure currentJobFailure();

}  // namespace spiral
