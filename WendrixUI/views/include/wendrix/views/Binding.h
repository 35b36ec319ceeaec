#pragma once

// The binding is plain C++ so that models free of Qt can hold one too.
#include "wendrix/system/Binding.h"
