// The kit's list pieces: a tick table of headers and files with a chosen row, the same table
// scrolled to a row further down, a tick list with keys of its own over its bulk bar, and the
// bulk bar counting a selection and counting no ticks.

#include "Stage.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/lists/BulkBar.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/lists/SelectableList.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/lists/TickTableHost.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace wendrix::shots {

using platform::qt::qstr;

namespace {

// Builds the gallery's list pictures from one fixed set of entries, in which an entry is either a
// header or a file with a size. The entries become table rows keyed by id, and the table asks a
// callback for each row's content, which looks the id up again and reads ticks and choice from a
// shared Model. The table builders put that table on a stage, alone or wired to a ticking
// selection with a bulk bar below. Closures hold the Model by shared pointer, so it outlives the
// function that made it. The bar pictures need no table.
struct File {
    std::string id;
    QString size;
    bool header = false;
};

// The list is made on the first call and kept until the program ends, so references handed out by
// file() stay valid. An id is both the key and the text drawn, so it must be unique.
const std::vector<File>& files() {
    static const std::vector<File> all{
        {"Documents", {}, true},  {"report.pdf", "1.2 MB"},  {"budget.csv", "48 KB"},    {"minutes.txt", "6 KB"},
        {"contract.pdf", "820 KB"}, {"Pictures", {}, true}, {"harbour.jpg", "3.4 MB"}, {"sketch.png", "610 KB"},
        {"scan-01.tif", "12 MB"}, {"scan-02.tif", "11 MB"},  {"cover.heic", "2.1 MB"},  {"Music", {}, true},
        {"overture.flac", "31 MB"}, {"étude.m4a", "7.9 MB"}, {"demo.wav", "52 MB"},
    };
    return all;
}

const File& file(const std::string& id) {
    for (const File& f : files())
        if (f.id == id) return f;
    // An unknown id falls back to the first entry, the "Documents" header, and would be drawn as a
    // header and refused by the selection. The list must not be empty for this to hold.
    return files().front();
}

// A file's row as a caller would build it: its tick box, its name and its size, and the chosen
// row marked by the content itself (the table draws no selection).
class FileRow : public QWidget {
public:
    // The flags are copied in and have no setters, so a change in the Model shows once the table's
    // callback builds a new row. The name is set for assistive tools because the text is painted,
    // not held in a child label.
    FileRow(const File& file, bool ticked, bool chosen) : file_(file), ticked_(ticked), chosen_(chosen) {
        setAccessibleName(qstr(file.id));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Appearance look = ViewEnvironment::appearance(this);
        const Accent accent = ViewEnvironment::accent(this);
        // The mark is painted first so that the box and both texts lie over it.
        if (chosen_) {
            QColor mark = qColor(accent.top, look);
            mark.setAlphaF(0.22);
            p.fillPath(Painting::roundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 7), mark);
        }
        // Dividing by 2.0 keeps the half point for odd heights. In a row 32 high the box starts at
        // 8 and spans 14 to 30 across, 12 short of the text at 42.
        const QRectF box(14, (height() - 16) / 2.0, 16, 16);
        if (ticked_) {
            Painting::fillGradient(p, Painting::roundedRect(box, 4), accent.gradient(), look);
            QPainterPath check;
            // With the box at (14, 8) and 16 a side, the tick runs from (18, 16) down to (21,
            // 19.5) and up to (26.5, 12.5).
            check.moveTo(box.left() + 4, box.center().y());
            check.lineTo(box.left() + 7, box.bottom() - 4.5);
            check.lineTo(box.right() - 3.5, box.top() + 4.5);
            p.setPen(QPen(qColor(Ink::onAccent(), look), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(check);
        } else {
            p.fillPath(Painting::roundedRect(box, 4), qColor(Surface::fill(), look));
            Painting::strokeInside(p, box, 4, qColor(Surface::stroke(), look), 1);
        }
        p.setFont(qFont(Font::bodyText));
        p.setPen(qColor(Ink::primary(), look));
        // Name and size share this rectangle, one aligned to its left edge and the other to its
        // right, so both sit on the same middle line.
        const QRectF text = QRectF(rect()).adjusted(42, 0, -16, 0);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, qstr(file_.id));
        p.setFont(qFont(Font::detail));
        p.setPen(qColor(Ink::secondary(), look));
        p.drawText(text, Qt::AlignVCenter | Qt::AlignRight, file_.size);
    }

private:
    File file_;
    bool ticked_;
    bool chosen_;
};

// What the gallery's tables show and keep.
struct Model {
    // Empty when no row is chosen.
    std::optional<std::string> chosen;
    std::set<std::string> ticked;
};

// Keeps the order of files(). The three headers at 30 and twelve files at 32 add up to 474 points.
std::vector<TickTableRow<std::string>> tableRows() {
    std::vector<TickTableRow<std::string>> rows;
    for (const File& f : files()) rows.push_back({f.id, f.header ? "header" : "file", f.header ? 30.0 : 32.0});
    return rows;
}

// A table of headers and files with varying heights, living as long as `owner`.
QWidget* fileTable(QWidget* owner, std::shared_ptr<Model> model, std::optional<std::string> scrollTo) {
    // The choice is bound to the Model both ways, while ticks are read from it as each row's
    // content is made. The same description serves for making the table and for the update that
    // scrolls it.
    TickTableHost<std::string>::Description d(
        tableRows(), std::nullopt, TickTableRowsKey(1), 1,
        Binding<std::optional<std::string>>{[model] { return model->chosen; }, [model](const auto& v) { model->chosen = v; }}, true,
        scrollTo, [](const std::string&) {}, [](const std::string&) {}, [model](const std::string& id) -> TickTableContent {
            const File& f = file(id);
            if (f.header) {
                auto label = std::make_unique<QWidget>();
                auto* lay = new QVBoxLayout(label.get());
                // Of the header's 30 points, 10 above and 2 below leave 18 for the label, which
                // sits close to the files it heads.
                lay->setContentsMargins(14, 10, 14, 2);
                lay->addWidget(new SectionLabel(qstr(f.id)));
                return label;
            }
            return std::make_unique<FileRow>(f, model->ticked.count(id) > 0, model->chosen == id);
        });
    // The table keeps the description, and with it the model, for its life.
    TickTableHost<std::string> host(d, owner);
    // A table scrolls on its updates, not when it is made.
    host.update(d);
    return host.view();
}

// The ticks are the same for both table pictures; the choice and the row to scroll to vary. An
// empty `scrollTo` names no row.
std::unique_ptr<QWidget> table(std::optional<std::string> chosen, std::optional<std::string> scrollTo) {
    auto view = stage();
    auto model = std::make_shared<Model>();
    model->chosen = std::move(chosen);
    model->ticked = {"report.pdf", "harbour.jpg", "sketch.png"};
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(fileTable(view.get(), model, std::move(scrollTo)));
    return view;
}

// The ticks drawn come from the Model, while the selection is a separate object that is given its
// rows here and then handed to the list through a binding.
std::unique_ptr<QWidget> listWithBar() {
    auto view = stage();
    auto model = std::make_shared<Model>();
    model->ticked = {"report.pdf", "budget.csv", "contract.pdf"};
    model->chosen = "budget.csv";
    auto selection = std::make_shared<ListSelection<std::string>>(ListSelection<std::string>::Kind::ticks);
    std::vector<std::string> ids;
    for (const File& f : files()) ids.push_back(f.id);
    // The ids include the headers, in table order. The predicate passed to selectableList is what
    // tells files from headers.
    selection->setRows(ids);
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(12, 12, 12, 10);
    column->setSpacing(8);
    QWidget* list = fileTable(view.get(), model, std::nullopt);
    // Reading the binding yields a copy of the selection and writing replaces the shared one,
    // which the two closures keep alive.
    selectableList<std::string>(list,
                                Binding<ListSelection<std::string>>{[selection] { return *selection; },
                                                                    [selection](const auto& s) { *selection = s; }},
                                Binding<bool>::constant(true), [](const std::string& id) { return !file(id).header; }, [] {}, [] {},
                                {}, ListLayout::column());
    // The stretch factor gives the list the spare height, so the bar stays at the bottom.
    column->addWidget(list, 1);
    // These figures are written by hand and must follow the ticks above: 3 of 12 files, the
    // headers not counted, and 1.2 MB + 820 KB + 48 KB, which is about 2.1 MB.
    column->addWidget(BulkBar::ticks(3, 12, QStringLiteral("2.1 MB"), BulkBar::Untick::all, [] {}, [] {}, [] {
        return new InkText(QStringLiteral("12 files"), qFont(Font::detail), Ink::secondary());
    }));
    return view;
}

// Takes ownership of `made` by giving it the view as parent. In a picture 48 high, the margins
// leave 28 for the bar.
std::unique_ptr<QWidget> bar(BulkBar* made) {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(16, 10, 16, 10);
    made->setParent(view.get());
    column->addWidget(made);
    return view;
}

std::vector<BulkBar::Action> fiveActions() {
    std::vector<BulkBar::Action> actions;
    // The handlers do nothing, as the picture needs just the titles. Plain ASCII titles make
    // fromLatin1 sufficient.
    for (const char* t : {"Copy", "Move", "Share", "Rename", "Delete"}) actions.push_back({QString::fromLatin1(t), [] {}});
    return actions;
}

} // namespace

void addListShots(ShotBook& book) {
    book.addInBothLooks("tick-table.two-kinds", QSize(380, 300), [] { return table("budget.csv", std::nullopt); });
    // By row heights, "étude.m4a" spans 410 to 442, beyond the 276 points left inside the margins,
    // so the table has to scroll to show it.
    book.addInBothLooks("tick-table.scrolled", QSize(380, 300), [] { return table(std::nullopt, "étude.m4a"); });
    book.addInBothLooks("selectable-list.bulk-bar", QSize(520, 340), [] { return listWithBar(); });
    book.addInBothLooks("bulk-bar.selection", QSize(520, 48), [] { return bar(BulkBar::selection(4, fiveActions())); });
    book.addInBothLooks("bulk-bar.none-ticked", QSize(520, 48), [] {
        return bar(BulkBar::ticks(0, 40, std::nullopt, BulkBar::Untick::shown, {}, [] {}));
    });
}

} // namespace wendrix::shots
