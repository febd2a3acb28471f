#pragma once
// What the command line asks of one run: the share link to open and the online library root.
#include <optional>

#include <QString>
#include <QStringList>
#include <QUrl>

namespace spiral {

struct LaunchOptions {
    QString link;                            // the share link, or empty
    std::optional<QUrl> onlineLibraryRoot;   // from --library-url=URL when it was accepted
    QString warning;                         // why a given --library-url was refused, or empty
};

// Reads the process arguments (the first is the program). The library option is taken out
// before the link is looked for, so it is never mistaken for one nor forwarded as one.
LaunchOptions launchOptionsFrom(const QStringList& arguments);

}  // namespace spiral
