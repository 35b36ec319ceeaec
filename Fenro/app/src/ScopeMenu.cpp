/*
 * Shows an ignore scope as text with a chevron behind it and opens a menu of the three scopes on a
 * click. A pick goes to the choose callback alone: the handler changes neither scope_ nor the
 * button's text. The menu is built anew for each click, with its tick taken from scope_.
 */
#include "fenro/app/ScopeMenu.h"

#include "fenro/words/GeneralWords.h"
#include "wendrix/FontToken.h"
#include "wendrix/Ink.h"
#include "wendrix/views/QtTokens.h"
#include "wendrix/views/SymbolPainter.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>

namespace fenro {

namespace {

constexpr double chevron = 8;

// 11 points, medium.
QFont labelFont() { return wendrix::qFont(wendrix::FontToken{11, wendrix::FontWeight::medium}); }

} // namespace

ScopeMenu::ScopeMenu(const QString& appName, IgnoreScope scope, std::function<void(IgnoreScope)> choose, QWidget* parent)
    : QAbstractButton(parent), scope_(scope), choose_(std::move(choose)) {
    setObjectName(QStringLiteral("scopeMenu"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The base class keeps the text, so sizeHint and paintEvent measure the same string.
    setText(scopeText(scope));
    setAccessibleName(label(appName));
    setAccessibleDescription(scopeText(scope));
    connect(this, &QAbstractButton::clicked, this, [this] {
        QMenu* menu = makeMenu();
        // popup returns at once, so the menu is held in menu_ beyond this handler. The point is
        // the button's lower left corner.
        menu->popup(mapToGlobal(QPoint(0, height())));
    });
}

QString ScopeMenu::label(const QString& appName) { return QString::fromStdString(Words::ignoreScopeLabel(appName.toStdString())); }

QString ScopeMenu::scopeText(IgnoreScope scope) { return QString::fromStdString(Words::ignoreScope(scope)); }

QMenu* ScopeMenu::makeMenu() {
    // The menu of the last click goes first; otherwise old menus would pile up as children of the
    // button.
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("scopeMenu.menu"));
    for (IgnoreScope choice : {IgnoreScope::keys, IgnoreScope::drag, IgnoreScope::everything}) {
        QAction* action = menu_->addAction(scopeText(choice));
        action->setCheckable(true);
        action->setChecked(choice == scope_);
        connect(action, &QAction::triggered, this, [this, choice] {
            if (choose_) choose_(choice);
        });
    }
    return menu_;
}

QSize ScopeMenu::sizeHint() const {
    // Measured in labelFont, not the widget's own font, because paintEvent draws with it.
    const QFontMetricsF metrics(labelFont());
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + spacing + chevron)), int(std::ceil(metrics.height())));
}

void ScopeMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(labelFont());
    p.setPen(wendrix::qColor(wendrix::Ink::secondary(), this));
    const QFontMetricsF metrics(labelFont());
    const double textWidth = metrics.horizontalAdvance(text());
    // The extra 1 keeps rounding from cutting the last letter; the chevron is still placed from
    // the measured width.
    p.drawText(QRectF(0, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    const QRectF box(textWidth + spacing, (height() - chevron) / 2.0, chevron, chevron);
    wendrix::SymbolPainter::paint(p, "chevron.down", box, wendrix::qColor(wendrix::Ink::tertiary(), this), wendrix::FontWeight::bold);
}

} // namespace fenro
