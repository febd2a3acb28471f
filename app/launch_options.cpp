/*
 * Parses the library option first and searches only the arguments left over for a link; a refused
 * option adds a warning without stopping that search.
 */
#include "app/launch_options.hpp"

#include "online/library_locations.hpp"
#include "platform/single_instance.hpp"

namespace spiral {

LaunchOptions launchOptionsFrom(const QStringList& arguments) {
    const LibraryUrlOption library = parseLibraryUrlOption(arguments);
    LaunchOptions options;
    options.link = launchLinkFromArguments(library.remaining);
    options.onlineLibraryRoot = library.root;
    options.warning = library.error;
    return options;
}

}  // namespace spiral
