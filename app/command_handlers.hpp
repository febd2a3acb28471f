#pragma once
// What each command of the table does in this window. The table itself (titles, keys,
// rows) is the explorer's and knows no window.
#include "explorer/key_commands.hpp"

namespace spiral {

class MacViewController;

// Runs the command on the window.
void runCommand(CommandId id, MacViewController& controller);

}  // namespace spiral
