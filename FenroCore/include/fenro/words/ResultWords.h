#pragma once

#include "fenro/files/SettingsFile.h"
#include "fenro/url/FenroURL.h"
#include "fenro/workspace/Workspaces.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Texts over the results other parts produce: a refused settings file, the sections an import
// changes, what a fenro:// request asks for, and the note after a workspace run.
namespace fenro::Words {

// The text shown when a settings file is refused; `app` is the application's name.
std::string fileProblem(const SettingsFile::Problem& problem, std::string_view app);
// The alert for a file that could not be read, naming it: "“backup.json” can't be read. Nothing
// was changed." and under it what was wrong, as the reading found it ("It isn't JSON."); no
// damage: the file itself could not be opened.
std::string fileDamagedNamed(std::string_view file);
std::string fileDamageReason(std::optional<SettingsFile::Problem::Damage> damage);
// "Changes shortcuts: 3, shelf settings: 1." from the changed settings per section; sections
// keep their fixed order, and a missing or zero count gives no part.
std::string fileChanges(const std::map<SettingsFile::Section, int>& counts);
// What a request asks for, the argument of the request alert's detail: the command's title, the
// ignore or listen line, the layout's or workspace's name (`name`, else the id it carries) or the
// shelf command's title.
std::string urlAsks(const FenroURL::Request& request, std::optional<std::string_view> name = std::nullopt);
// The note after a workspace run: how many windows were placed, then one sentence per skip.
std::string wsRan(std::string_view name, std::int64_t placed, std::span<const Workspaces::Skip> skips);

} // namespace fenro::Words
