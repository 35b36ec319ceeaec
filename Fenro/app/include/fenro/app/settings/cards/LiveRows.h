#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace fenro {

class FenroModel;

// The rows of a settings card, made by `build` from the controller's settings now and made again
// whenever the settings change, so the card keeps no copy of them: an import, an undo or an edit
// elsewhere shows at once. The rows stack 10 points apart at the full width.
class LiveRows : public QWidget {
public:
    using Build = std::function<std::vector<QWidget*>()>;

    LiveRows(FenroModel& model, Build build, QWidget* parent = nullptr);

    static constexpr int spacing = 10;

    // Makes the rows again from the settings now.
    void rebuild();
    // The rows shown now, top to bottom.
    std::vector<QWidget*> rows() const;

private:
    Build build_;
    QVBoxLayout* column_;
    std::vector<QPointer<QWidget>> rows_;
};

} // namespace fenro
