/*
 * Lays out and paints an accent-tinted banner with a warning sign beside a title and a detail
 * line. Both constructors name the widget and then call build, which creates the sign and the two
 * labels. One starts with empty texts that setTexts fills in later, while the other takes its
 * texts from a name and adds a button under them that runs the caller's function. The children and
 * layouts belong to the banner through Qt's parent ownership.
 */
#include "fenro/app/panel/AccessBanner.h"

#include "fenro/words/Words.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace fenro {

using platform::qt::qstr;

namespace {

// The warning sign, 13 points, in the accent's ink.
class WarningSign : public QWidget {
public:
    explicit WarningSign(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("accessBanner.sign"));
        setFixedSize(13, 14);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The 13-point sign sits one point down in the 14-point widget, which lowers it against
        // the top-aligned title.
        wendrix::SymbolPainter::paint(p, "exclamationmark.triangle.fill", QRectF(0, 1, 13, 13),
                                      wendrix::qColor(wendrix::ViewEnvironment::accent(this).ink, this),
                                      wendrix::FontWeight::semibold);
    }
};

} // namespace

QString AccessBanner::titleText(const std::string& name) { return qstr(Words::accessTitle(name)); }

QString AccessBanner::detailText(const std::string& name) { return qstr(Words::accessDetail(name)); }

AccessBanner::AccessBanner(QWidget* parent) : QWidget(parent) {
    // The name has to be set before build, which derives the labels' object names from it.
    setObjectName(QStringLiteral("keysBanner"));
    build(QString(), QString());
}

void AccessBanner::setTexts(const QString& title, const QString& detail) {
    // Works after either constructor, since build has made both labels by then; a button, if there
    // is one, is left alone.
    title_->setText(title);
    detail_->setText(detail);
}

void AccessBanner::build(const QString& title, const QString& detail) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(10);
    row->addWidget(new WarningSign(this), 0, Qt::AlignTop);

    // Made without a parent; addLayout below hands it to the row.
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(3);
    title_ = new wendrix::InkText(title, wendrix::qFont(wendrix::Font::rowTitle), wendrix::Ink::primary(), 0, this);
    title_->setObjectName(objectName() + QStringLiteral(".title"));
    texts->addWidget(title_);
    detail_ = new wendrix::InkText(detail, wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 0, this);
    detail_->setObjectName(objectName() + QStringLiteral(".detail"));
    texts->addWidget(detail_);
    texts_ = texts;
    // The texts take all the spare width, while the sign keeps its fixed size.
    row->addLayout(texts, 1);
}

AccessBanner::AccessBanner(const std::string& name, std::function<void()> open, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("accessBanner"));
    build(titleText(name), detailText(name));
    // The column build has just filled, so the button lands below the detail line.
    auto* texts = texts_;
    texts->addSpacing(5);
    setUp_ = new wendrix::PillButton(qstr(Words::accessSetUp()), true, false, this);
    setUp_->setObjectName(QStringLiteral("accessBanner.setUp"));
    connect(setUp_, &QAbstractButton::clicked, this, [open = std::move(open)] {
        // An empty function is allowed and makes the click do nothing.
        if (open) open();
    });
    texts->addWidget(setUp_, 0, Qt::AlignLeft);
}

void AccessBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QColor top = wendrix::qColor(wendrix::ViewEnvironment::accent(this).top, look);
    QColor fill = top;
    // Scales the accent's own alpha instead of replacing it: an opaque accent gives 0.1 here and
    // 0.35 for the border, and one at 0.5 gives 0.05 and 0.175.
    fill.setAlphaF(top.alphaF() * 0.1f);
    QColor border = top;
    border.setAlphaF(top.alphaF() * 0.35f);
    const QRectF box(rect());
    p.fillPath(wendrix::Painting::roundedRect(box, radius), fill);
    wendrix::Painting::strokeInside(p, box, radius, border, 1);
}

} // namespace fenro
