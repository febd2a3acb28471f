#pragma once
// Posting closures to the GUI thread.
#include "engine/parallel.hpp"

class QObject;

namespace spiral {

// A MainPoster callable from any thread. Each closure is queued on the application
// object and runs on the GUI thread in posting order, but only while `receiver` is
// still alive when its turn comes: closures for a destroyed receiver are dropped.
MainPoster makeMainPoster(QObject* receiver);

}  // namespace spiral
