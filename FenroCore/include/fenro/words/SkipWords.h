#pragma once

#include "fenro/workspace/Workspaces.h"

#include <string>

// Why a workspace entry was not placed, one sentence per skip for the note after a run.
namespace fenro::Words {

std::string wsSkip(const Workspaces::Skip& skip);

} // namespace fenro::Words
