#pragma once

#include <span>
#include <string_view>

namespace fenro::ctl {

// What fenroctl knows of Fenro without asking it: the layouts and shelf actions the queries list
// when Fenro is not there, each with its words, and where Fenro's actions are on the bus with the
// names of their errors. Written at build time by fenroctl-tables from the core's catalog and
// words and from the service's own names (CtlTables.cpp in the build tree), so fenroctl carries
// the words without the text machinery they are looked up with.
struct CtlTables {
    // An entity as a query lists it; an empty subtitle is none.
    struct Row {
        std::string_view id;
        std::string_view title;
        std::string_view subtitle;
    };

    std::span<const Row> layouts;          // every offered command, in command order
    std::span<const Row> suggestedLayouts; // the offered starters
    std::span<const Row> commands;         // every command, any a layout's name may be
    std::span<const Row> shelfActions;     // every shelf action, in case order
    std::span<const Row> suggestedShelfActions;

    std::string_view serviceName;
    std::string_view objectPath;
    std::string_view interfaceName;
    // The bus names of the errors fenroctl tells apart.
    std::string_view notReady;
    std::string_view noAnswer;
    std::string_view noLayout;
    std::string_view noWorkspace;

    static const CtlTables& get();
};

} // namespace fenro::ctl
