#include "engine/job_failure.hpp"

#include <exception>
#include <new>
#include <stdexcept>

namespace spiral {

JobFailure currentJobFailure() {
    try {
        throw;
    } catch (const std::bad_alloc& e) {
        return JobFailure{true, e.what()};
    } catch (const std::length_error& e) {
        // A vector asked for more than it can hold: the picture is too large to make.
        return JobFailure{true, e.what()};
    } catch (const std::exception& e) {
        return JobFailure{false, e.what()};
    } catch (...) {
        return JobFailure{false, {}};
    }
}

}  // namespace spiral
