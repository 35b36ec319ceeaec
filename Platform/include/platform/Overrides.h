#pragma once

// Each platform interface lists the methods every implementation must give once, as
// `M(result, name, (parameters))` entries of a list macro (`PLATFORM_APPLICATIONS` and its kind).
// The interface declares them pure with `PLATFORM_PURE`; an implementation declares its overrides
// of them all with `PLATFORM_OVERRIDE` (a desktop with `PLATFORM_DESKTOP_OVERRIDES`), so a new
// method is declared in its interface only. A method with a default of its own stays out of the
// list and is declared where it is overridden.
#define PLATFORM_PURE(result, name, parameters) virtual result name parameters = 0;
#define PLATFORM_OVERRIDE(result, name, parameters) result name parameters override;
