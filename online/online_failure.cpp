/*
 * Reduces the result of a download to one cause and turns causes into sentences for the user.
 * failureOf looks at the transport failure first and at the HTTP status only when that settles
 * nothing. The list of a library and the files of an import have separate wording:
 * manifestFailureText gives one sentence for one cause, while importFailureText gives a line for
 * each cause that has a count.
 */
#include "online/online_failure.hpp"

#include <QStringList>

namespace spiral {

// Meant for an outcome already known to be unusable: a complete answer with status 200 comes out
// as invalid, which is how a body that didn't decode is reported.
OnlineFailure failureOf(const FetchOutcome& outcome) {
    switch (outcome.failureKind) {
        case FetchFailure::refusedURL: return OnlineFailure::refusedAddress;
        case FetchFailure::connection: return OnlineFailure::connection;
        case FetchFailure::redirected: return OnlineFailure::redirectedAway;
        case FetchFailure::tooLarge: return OnlineFailure::tooLarge;
        case FetchFailure::none:
        // An empty body says nothing about the cause by itself, so the status decides: with 503 it
        // is a server error, with 200 it is invalid.
        case FetchFailure::emptyBody: break;
    }
    // Has to come before the general test, which 404 and 410 would also meet.
    if (outcome.httpStatus == 404 || outcome.httpStatus == 410) return OnlineFailure::missing;
    if (outcome.httpStatus >= 400) return OnlineFailure::serverError;
    return OnlineFailure::invalid;
}

QString manifestFailureText(OnlineFailure failure) {
    switch (failure) {
        case OnlineFailure::connection:
            return QStringLiteral("Couldn't reach the online library. Check your connection and try again.");
        case OnlineFailure::refusedAddress:
            return QStringLiteral(
                "The online library's address can't be used: it must be a plain https:// address.");
        case OnlineFailure::redirectedAway:
            return QStringLiteral("The online library's server sent its list to another site, which isn't followed.");
        case OnlineFailure::tooLarge: return QStringLiteral("The online library's list is too large to load.");
        case OnlineFailure::missing: return QStringLiteral("The online library's list wasn't found on the server.");
        case OnlineFailure::serverError:
            return QStringLiteral("The online library's server couldn't send its list. Try again later.");
        case OnlineFailure::invalid:
        // Loading the list has no save step with wording of its own, so this cause shares the
        // closing sentence.
        case OnlineFailure::notSaved: break;
    }
    return QStringLiteral("The online library's list is damaged and couldn't be read.");
}

namespace {

// "1 file was …" / "2 files were …".
QString files(int count, const char* one, const char* many) {
    // Both endings bring their own leading space. They are read as Latin-1, so sentences with a
    // dash such as "—" use QStringLiteral instead.
    return QString::number(count) + QLatin1String(count == 1 ? one : many);
}

// The noun must be a singular that takes a plain "s", as the plural is formed by adding one.
QString failureLine(OnlineFailure failure, int count, const QString& noun, const QString& destination) {
    switch (failure) {
        case OnlineFailure::connection:
            return QStringLiteral("%1 couldn't be downloaded — check your connection and try again.").arg(count);
        case OnlineFailure::refusedAddress:
            return files(count, " is listed at an address outside the library.",
                         " are listed at addresses outside the library.");
        case OnlineFailure::redirectedAway:
            return files(count, " was sent on to another site, which isn't followed.",
                         " were sent on to another site, which isn't followed.");
        case OnlineFailure::tooLarge: return files(count, " file was too large.", " files were too large.");
        case OnlineFailure::missing:
            return files(count, " file wasn't found on the server.", " files weren't found on the server.");
        case OnlineFailure::serverError:
            return QStringLiteral("%1 couldn't be sent by the server — try again later.").arg(count);
        case OnlineFailure::invalid:
            // With "palette", a count of 1 gives "1 file wasn't a valid palette." and 3 gives "3
            // files weren't valid palettes."
            return count == 1 ? QStringLiteral("1 file wasn't a valid %1.").arg(noun)
                              : QStringLiteral("%1 files weren't valid %2s.").arg(count).arg(noun);
        // The count goes in first and is only digits, so it can't bring in a place marker that the
        // destination would then fill.
        case OnlineFailure::notSaved: return QStringLiteral("%1 couldn't be saved to %2.").arg(count).arg(destination);
    }
    return {};
}

}  // namespace

QString importFailureText(const FailureCounts& failures, const QString& noun, const QString& destination) {
    QStringList lines;
    for (const auto& [failure, count] : failures) {
        // Zero counts give no line. Two connection failures and one missing file make two lines,
        // in the order the container yields them.
        if (count > 0) lines << failureLine(failure, count, noun, destination);
    }
    // The separator goes only between lines, so one cause has no line break and no failures give
    // an empty string.
    return lines.join(QLatin1Char('\n'));
}

}  // namespace spiral
