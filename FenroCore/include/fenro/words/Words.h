#pragma once

// The catalog of the application's own user-visible texts: one member of `fenro::Words` per text
// or per family of texts. See fenro/words/Lookup.h for how texts are looked up.
#include "fenro/words/CommandWords.h"
#include "fenro/words/DraggingWords.h"
#include "fenro/words/EnumWords.h"
#include "fenro/words/GeneralWords.h"
#include "fenro/words/LayoutsWords.h"
#include "fenro/words/Lookup.h"
#include "fenro/words/PanelWords.h"
#include "fenro/words/PointerWords.h"
#include "fenro/words/RequestWords.h"
#include "fenro/words/ResultWords.h"
#include "fenro/words/ShelfWords.h"
#include "fenro/words/ShortcutsWords.h"
#include "fenro/words/SkipWords.h"
#include "fenro/words/WindowsWords.h"
#include "fenro/words/YoursWords.h"
