#pragma once
// What went wrong with something fetched from an online library, in the words the user reads:
// a lost connection is told as one, but a list or file that arrived and is missing, damaged,
// too large or refused is told as that, since checking the connection would not help.
#include <map>

#include <QString>

#include "online/online_library_client.hpp"

namespace spiral {

enum class OnlineFailure {
    connection,      // unreachable, timed out, or the body cut off
    refusedAddress,  // outside what the app asks for (not https, a path leaving the library)
    redirectedAway,  // the server sent the request to another site
    tooLarge,        // past the size cap
    missing,         // the server has no such file (404, 410)
    serverError,     // another error status, with a page that is not the file
    invalid,         // it arrived whole but is not a valid list, bookmark or palette
    notSaved,        // valid, but the store could not keep it
};

// For an outcome without a body, or whose body did not decode: the transfer's own failure,
// else what the status says.
OnlineFailure failureOf(const FetchOutcome& outcome);

// The screen's text when the library's list does not load.
QString manifestFailureText(OnlineFailure failure);

// The entries of an import batch that failed, by cause.
using FailureCounts = std::map<OnlineFailure, int>;

// One line per cause, in the order of the enumeration, for the noun ("palette") and the store
// ("My Palettes"): "1 couldn't be downloaded — check your connection and try again.",
// "2 files weren't valid palettes." …
QString importFailureText(const FailureCounts& failures, const QString& noun, const QString& destination);

}  // namespace spiral
