#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/CustomLayout.h"
#include "fenro/layouts/LayoutRef.h"
#include "fenro/layouts/LayoutShape.h"
#include "wendrix/tokens/Accent.h"
#include "wendrix/tokens/Appearance.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace fenro {

// The picture of a command, a layout of the user's or a shape: a miniature screen with the part
// the command gives a window lit in the accent, laid out by the real layout engine (see
// `GlyphGeometry`). It fills whatever size it is given; lit changes the border and the shadows,
// never the geometry. The accent comes from the view environment. Hidden from assistive
// technologies: the container names it.
class LayoutGlyph : public QWidget {
public:
    // What to draw: the shape when there is one, else the command.
    struct Face {
        Command command = Command::full;
        bool lit = false;
        std::optional<LayoutShape> shape;
        friend bool operator==(const Face&, const Face&) = default;
    };

    LayoutGlyph(Command command, bool lit, std::optional<LayoutShape> shape = std::nullopt, QWidget* parent = nullptr);
    explicit LayoutGlyph(Face face, QWidget* parent = nullptr);

    // A layout reference's face: a command as it is; a custom layout by id as `full` with the
    // shape of the first layout of that id (an empty, invalid shape when none has it); a shape as
    // `full` with that shape.
    static Face faceForRef(const LayoutRef& ref, bool lit, const std::vector<CustomLayout>& layouts);
    static std::unique_ptr<LayoutGlyph> initForRef(const LayoutRef& ref, bool lit, const std::vector<CustomLayout>& layouts);

    const Face& face() const { return face_; }
    void setLit(bool lit);
    void setFace(Face face);

    // Paints a glyph into `bounds`, for views that draw glyphs themselves.
    static void paint(QPainter& painter, const QRectF& bounds, const Face& face, const wendrix::Accent& accent,
                      wendrix::Appearance look);

    QSize sizeHint() const override { return QSize(43, 31); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Face face_;
};

} // namespace fenro
