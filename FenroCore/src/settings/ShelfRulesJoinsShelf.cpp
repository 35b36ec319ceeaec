/*
 * Decides whether a window joins the shelf: it must be resizable and standard, and its app neither
 * ignored entirely nor floated by a rule.
 */
#include "fenro/settings/FenroSettings.h"
#include "fenro/shelf/ShelfRules.h"
#include "fenro/shelf/ShelfWindow.h"

namespace fenro {

bool ShelfRules::joinsShelf(const ShelfWindow& window, const FenroSettings& settings) {
    if (!window.resizable || !window.standard) return false;
    if (!window.app) return true;
    if (!settings.notIgnoredEntirely(*window.app)) return false;
    const ShelfRule* rule = settings.shelf.rule(window.app);
    return !rule || !rule->floats;
}

} // namespace fenro
