#pragma once

#include "fenro/controller/model/Intent.h"
#include "platform/KeyLabels.h"

#include <QWidget>

#include <cstddef>
#include <functional>
#include <vector>

class QAbstractButton;
class QScrollArea;

namespace fenro {

class FenroModel;

// A compact list of the saved workspaces, each a button that runs it: the section label
// "Workspaces" over a scrolling column of rows 6 points apart, as high as 4 rows at most (36
// points a row). A row shows the workspace's symbol, its name and, when it has one, its shortcut
// as key caps; it is disabled while the workspace has no entries. It follows every change of the
// settings.
class WorkspaceList : public QWidget {
public:
    WorkspaceList(FenroModel& model, platform::KeyLabels& keys, QWidget* parent = nullptr);

    static constexpr int rowHeight = 36;
    static constexpr std::size_t shownRows = 4;
    // The scrolling part's height for `count` workspaces.
    static int listHeight(std::size_t count);

    QScrollArea* scroller() const { return scroller_; }
    // Runs `step`, the run of a workspace of the list (handed the outcome's receiver); none: the
    // list runs it itself.
    std::function<void(const std::function<void(Intent::Done)>& step)> runs;
    const std::vector<QAbstractButton*>& rows() const { return rows_; }

private:
    void rebuild();

    FenroModel& model_;
    platform::KeyLabels& keys_;
    QScrollArea* scroller_;
    QWidget* column_ = nullptr;
    std::vector<QAbstractButton*> rows_;
};

} // namespace fenro
