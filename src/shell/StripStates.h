#pragma once

#include "shell/Commands.h"

#include <array>
#include <vector>

namespace tarnwell {

// What a row of the enabling table switches: the menu item of a command, its
// button, or both.
enum class StateTarget { Item, Button, Both };

struct StateRow {
    Command command;
    StateTarget target;
    std::array<bool, 3> enabled; // S0 no project, S1 open, S2 connected
};

// The enabling table of the three states. Commands not listed keep their state.
const std::vector<StateRow>& stateTable();

} // namespace tarnwell
