/*
 * Builds the settings page about the application: its icon, name, version and texts, the support
 * card and a list of other applications. The page exists in two looks, glass and plain, and
 * rebuild throws the whole content away and makes it anew from the stored texts and others_. That
 * happens at construction, when the version line changes, when the look differs as the tab is
 * shown, and when the list arrives. Each showing starts a load of that list, and a shared counter
 * lets only the newest answer in. Parts carry the same object names in both looks where they
 * match.
 */
#include "wendrix/views/settings/AboutSettingsTab.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/system/Diagnostics.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/system/Links.h"
#include "wendrix/views/settings/DiagnosticsSheet.h"
#include "wendrix/texts/CopyReport.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/LinkButton.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/PlainTextStyle.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/settings/SettingsGroup.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/settings/SettingsRow.h"
#include "platform/qt/QtText.h"


#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wendrix {

namespace {

using platform::qt::qstr;

// The application's icon at `side` points, hidden from assistive technologies.
QLabel* appIcon(int side, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("about.icon"));
    icon->setFixedSize(side, side);
    icon->setAccessibleName(QString());
    icon->setTextFormat(Qt::PlainText);
    const QIcon image = QApplication::windowIcon();
    // With no application icon the label stays empty but keeps its fixed size, so the lines below
    // do not move.
    if (!image.isNull()) icon->setPixmap(image.pixmap(side, side, QIcon::Normal));
    // QIcon may return a pixmap smaller than asked, so it is stretched to fill the square.
    icon->setScaledContents(true);
    return icon;
}

InkText* ink(const QString& text, const FontToken& font, const DynamicColor& color, int maxLines, const char* name,
             QWidget* parent) {
    auto* label = new InkText(text, qFont(font), color, maxLines, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel* plain(const QString& text, PlainTextStyle style, bool secondary, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // QLabel guesses the format by default; fixed to plain text, a text with something like a tag
    // in it is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setFont(plainFont(style));
    if (secondary) {
        QPalette palette = label->palette();
        // The dimmed colour comes from the label's own palette, so it follows a light or dark
        // theme as it stands when the page is built.
        QColor dim = palette.color(QPalette::WindowText);
        dim.setAlphaF(0.62);
        palette.setColor(QPalette::WindowText, dim);
        label->setPalette(palette);
    }
    return label;
}

QFont linkFont() { return qFont(FontToken{Font::control.size, FontWeight::semibold, false}); }

// A block of at most `width` points in the middle of the column's width; its text wraps within it.
QWidget* middle(QWidget* block, int width) {
    auto* band = new QWidget;
    auto* line = new QHBoxLayout(band);
    line->setContentsMargins(0, 0, 0, 0);
    line->addStretch(1);
    block->setParent(band);
    block->setMaximumWidth(width);
    block->setSizePolicy(QSizePolicy::Expanding, block->sizePolicy().verticalPolicy());
    // The block's stretch of 100 against 1 on each side gives it nearly all the width until it
    // reaches its maximum; what is left is shared by the sides. A block of 420 in a band of 600
    // has 90 on each side.
    line->addWidget(block, 100);
    line->addStretch(1);
    return band;
}

// A centred wrapping line of at most `width` points.
template <class Label>
QWidget* centred(Label* label, int width) {
    // A QLabel wraps only when told to. An InkText was given its line limit when it was made.
    if constexpr (std::is_same_v<Label, QLabel>) label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    return middle(label, width);
}

void addCentred(QVBoxLayout* column, QWidget* widget, int above) {
    // This gap adds to the column's own spacing: an `above` of 8 makes 18 on the plain page, whose
    // spacing is 10, and just 8 in the glass header, whose spacing is 0.
    if (above > 0) column->addSpacing(above);
    column->addWidget(widget, 0, Qt::AlignHCenter);
}

// A band across the column's full width, `above` points below what comes before.
void addBand(QVBoxLayout* column, QWidget* band, int above) {
    if (above > 0) column->addSpacing(above);
    // Added without an alignment, so the band fills the column and the stretches made in middle
    // have width to share out.
    column->addWidget(band);
}

// A link in the callout style, for the plain page.
LinkButton* callout(const QString& text, const char* name, QWidget* parent) {
    auto* link = new LinkButton(text, plainFont(PlainTextStyle::callout), parent);
    link->setObjectName(QString::fromLatin1(name));
    return link;
}

} // namespace

AboutSettingsTab::AboutSettingsTab(std::shared_ptr<const AppContext> context, QString aboutLine,
                                   std::optional<QString> privacyLine, bool showsOtherApps,
                                   std::function<std::vector<Field>()> reportFields, SystemCalls calls, Fetcher* fetcher,
                                   QWidget* parent)
    : QWidget(parent), context_(std::move(context)), aboutLine_(std::move(aboutLine)),
      privacyLine_(std::move(privacyLine)), showsOtherApps_(showsOtherApps), reportFields_(std::move(reportFields)),
      calls_(std::move(calls)), fetcher_(fetcher), loads_(std::make_shared<int>(0)) {
    setObjectName(QStringLiteral("aboutSettingsTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The look read here is only a first answer, as the tab is not on screen yet; showEvent
    // compares it again. The context must not be null, since the page reads the product from it.
    rebuild();
}

AboutSettingsTab::~AboutSettingsTab() {
    // A load still under way finds no tab.
    ++*loads_;
}

std::string AboutSettingsTab::versionText(std::string_view version, std::string_view build) {
    // Version "2.1" and build "45" are passed on as "2.1 (45)".
    return Copy::Settings::version(std::string(version) + " (" + std::string(build) + ")");
}

void AboutSettingsTab::setVersionLine(std::optional<QString> line) {
    // An empty optional brings back the line made from the application's version and build.
    versionLine_ = std::move(line);
    rebuild();
}

QString AboutSettingsTab::versionLine() const {
    return versionLine_.value_or(qstr(versionText(AppContext::version(), AppContext::build())));
}

void AboutSettingsTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The look may have changed while the tab was hidden, so it is compared at each showing and
    // the page is remade only if it differs.
    if (ViewEnvironment::settingsGlass(this) != glass_) rebuild();
    load();
}

void AboutSettingsTab::load() {
    // Without a fetcher, or where other applications are not to be shown, others_ stays as it is
    // and the page has no such section.
    if (!showsOtherApps_ || !fetcher_) return;
    // Only the latest load of a living tab lands.
    const int generation = ++*loads_;
    // Held weakly, so a waiting answer does not keep the counter alive after the tab. If a second
    // load starts before the first has answered, the counter stands at 2 and the first, carrying
    // 1, is dropped.
    std::weak_ptr<int> loads = loads_;
    BoxCatalog::load(context_->config().boxAppsURL(), context_->appId(), *fetcher_,
                     [this, generation, loads](BoxCatalog::Apps apps) {
                         const auto current = loads.lock();
                         // Must come before any use of a member: once the tab is gone, `this`
                         // points at nothing valid.
                         if (!current || *current != generation) return;
                         others_ = std::move(apps);
                         rebuild();
                     });
}

void AboutSettingsTab::sendReport() {
    // The report is made afresh at each press, with no extra fields where no function for them was
    // given.
    report_ = qstr(Diagnostics::report(*context_, reportFields_ ? reportFields_() : std::vector<Field>{}));
    auto* sheet = new DiagnosticsSheet(context_, *report_, calls_, this);
    sheet_ = sheet;
    connect(sheet, &QDialog::finished, this, [this, sheet] {
        // Only the current sheet clears the report, so an older one that finishes late does not
        // take away the report of a newer one.
        if (sheet_ == sheet) report_.reset();
        // Deleted later, not here, because the sheet is still in the middle of sending this
        // signal.
        sheet->deleteLater();
    });
    // open returns at once, unlike exec, so the work after the sheet closes belongs in the handler
    // above.
    sheet->open();
}

void AboutSettingsTab::open(const std::string& address) {
    // With no opener supplied, a click on a link does nothing.
    if (calls_.open) calls_.open(address);
}

void AboutSettingsTab::rebuild() {
    glass_ = ViewEnvironment::settingsGlass(this);
    // Deletes the old page with its labels and buttons at once. Do not call this directly from a
    // click on one of those buttons, which would be destroyed during its own signal, and keep no
    // pointer to a part of the page across it.
    delete content_;
    content_ = glass_ ? glassContent() : plainContent();
    layout()->addWidget(content_);
    // A page made while the tab is already on screen starts hidden and has to be shown; otherwise
    // it appears together with the tab.
    if (isVisible()) content_->show();
}

QWidget* AboutSettingsTab::glassContent() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(glassHeader(page));
    column->addWidget(glassSupport(page));
    // The whole section depends on the loaded list: while that is empty, the link to all the
    // applications is left out too, even if its address is configured. The plain look does the
    // same.
    if (!others_.empty()) column->addWidget(glassOthers(page));
    return page;
}

QWidget* AboutSettingsTab::glassHeader(QWidget* page) {
    const Product& product = context_->product();
    auto* header = new QWidget(page);
    header->setObjectName(QStringLiteral("about.header"));
    auto* head = new QVBoxLayout(header);
    head->setContentsMargins(0, 16, 0, 16);
    head->setSpacing(0);
    addCentred(head, appIcon(88, header), 0);
    addCentred(head, ink(qstr(product.name), Font::pageTitle, Ink::primary(), 1, "about.name", header), 8);
    addCentred(head, ink(versionLine(), Font::detail, Ink::secondary(), 1,
                         "about.version", header), 2);
    addBand(head, centred(ink(aboutLine_, Font::bodyText, Ink::primary(), 0, "about.line", header), 420), 12);
    // A privacy line given to the constructor replaces the standard one for the product.
    addBand(head, centred(ink(privacyLine_.value_or(qstr(Copy::Settings::privacy(product))), Font::detail,
                                 Ink::secondary(), 0, "about.privacy", header), 420), 8);
    auto* makerRow = new QHBoxLayout;
    makerRow->setSpacing(12);
    makerRow->addWidget(ink(qstr(Copy::Settings::maker()), Font::detail, Ink::tertiary(), 1, "about.maker", header));
    // Without a site address the row holds the maker's name alone, still centred.
    if (const auto site = context_->config().siteURL()) {
        auto* link = new LinkButton(qstr(Copy::Settings::siteLink(product)), linkFont(), header);
        link->setObjectName(QStringLiteral("about.site"));
        // The address is copied into the handler, since `site` ends with this block while the link
        // lives on.
        connect(link, &QAbstractButton::clicked, this, [this, address = site->text()] { open(address); });
        makerRow->addWidget(link);
    }
    head->addSpacing(12);
    head->addLayout(makerRow);
    // Has to follow addLayout: the alignment is set on an item the column already holds, and has
    // no effect on a layout it does not know.
    head->setAlignment(makerRow, Qt::AlignHCenter);
    return header;
}

QWidget* AboutSettingsTab::glassSupport(QWidget* page) {
    const Product& product = context_->product();
    const OwnerConfig& config = context_->config();
    auto* card = new SettingsGroup(std::nullopt, page);
    card->setObjectName(QStringLiteral("about.support"));
    const auto mail = Links::supportMail(config);
    // Both are needed below: the mail link as the target of the click and the bare address as the
    // text shown. Past this check each may be read without another test.
    if (!mail || !config.supportEmail()) {
        // No support address: the report is still there to read, copy and save.
        auto* send = new PillButton(qstr(Copy::Diagnostics::title()), false, false);
        send->setObjectName(QStringLiteral("about.sendReport"));
        connect(send, &QAbstractButton::clicked, this, [this] { sendReport(); });
        card->addRow(new SettingsRow(qstr(Copy::Diagnostics::title()), qstr(Copy::Report::caption(product)), send));
        return card;
    }
    const std::string address = *config.supportEmail();
    auto* actions = new QWidget;
    auto* stack = new QVBoxLayout(actions);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    auto* send = new PillButton(qstr(Copy::Diagnostics::button()), false, false, actions);
    send->setObjectName(QStringLiteral("about.sendReport"));
    // The report opens in a sheet; only the link below it goes to the mail address.
    connect(send, &QAbstractButton::clicked, this, [this] { sendReport(); });
    auto* link = new LinkButton(qstr(address), linkFont(), actions);
    link->setObjectName(QStringLiteral("about.supportMail"));
    connect(link, &QAbstractButton::clicked, this, [this, target = mail->text()] { open(target); });
    stack->addWidget(send, 0, Qt::AlignRight);
    stack->addWidget(link, 0, Qt::AlignRight);
    card->addRow(new SettingsRow(qstr(Copy::Settings::supportLine(address)),
                              qstr(Copy::Diagnostics::caption(address, product)), actions));
    return card;
}

QWidget* AboutSettingsTab::glassOthers(QWidget* page) {
    const Product& product = context_->product();
    auto* card = new SettingsGroup(qstr(Copy::Settings::otherApps(product)), page);
    card->setObjectName(QStringLiteral("about.others"));
    // Makes a new link for each row, without a parent, for the row to take. The address is copied
    // into the handler, so a click does not reach into others_, which a later load replaces.
    const auto download = [this](const Url& url) {
        auto* link = new LinkButton(qstr(Copy::Settings::download()), linkFont());
        link->setObjectName(QStringLiteral("about.download"));
        connect(link, &QAbstractButton::clicked, this, [this, address = url.text()] { open(address); });
        return link;
    };
    // The link to all the applications comes first, then the others in the order the list arrived
    // in.
    if (const auto family = context_->config().pellucorURL()) {
        auto* row = new SettingsRow(qstr(Copy::Settings::getAllInBox(product)), std::nullopt, download(*family));
        row->setObjectName(QStringLiteral("about.getAll"));
        card->addRow(row);
    }
    for (const auto& app : others_) {
        auto* row = new SettingsRow(qstr(app.name), qstr(app.line), download(app.url));
        row->setObjectName(QStringLiteral("about.app"));
        card->addRow(row);
    }
    return card;
}

QWidget* AboutSettingsTab::plainContent() {
    const Product& product = context_->product();
    const OwnerConfig& config = context_->config();
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(10);
    // Ties the page's smallest and largest size to those of its layout, so a short window cannot
    // squeeze the lines into each other.
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);

    column->addWidget(appIcon(96, page), 0, Qt::AlignHCenter);
    QLabel* name = plain(qstr(product.name), PlainTextStyle::title, false, "about.name", page);
    // The weight is changed on a copy, which must be set again to take effect; the size and family
    // of the title style are kept.
    QFont nameFont = name->font();
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    column->addWidget(name, 0, Qt::AlignHCenter);
    column->addWidget(plain(versionLine(), PlainTextStyle::body, true,
                            "about.version", page), 0, Qt::AlignHCenter);
    // The same two texts as in the glass header, held to 380 points here instead of 420.
    addBand(column, centred(plain(aboutLine_, PlainTextStyle::body, false, "about.line", page), 380), 6);
    addBand(column, centred(plain(privacyLine_.value_or(qstr(Copy::Settings::privacy(product))),
                                     PlainTextStyle::callout, true, "about.privacy", page), 380), 0);
    addCentred(column, plain(qstr(Copy::Settings::maker()), PlainTextStyle::callout, true, "about.maker", page), 8);
    if (const auto site = config.siteURL()) {
        auto* link = callout(qstr(Copy::Settings::siteLink(product)), "about.site", page);
        connect(link, &QAbstractButton::clicked, this, [this, address = site->text()] { open(address); });
        column->addWidget(link, 0, Qt::AlignHCenter);
    }

    column->addWidget(plainSupport(page));
    if (!others_.empty()) column->addWidget(plainOthers(page));
    return page;
}

// The support address with the report's button, or the report's button alone without one.
QWidget* AboutSettingsTab::plainSupport(QWidget* page) {
    const Product& product = context_->product();
    const OwnerConfig& config = context_->config();
    const auto mail = Links::supportMail(config);
    // The address counts only if a mail link could be made from it, so this one value decides the
    // link, the button's wording and the caption, and mail may be read wherever address is set.
    const std::optional<std::string> address = mail ? config.supportEmail() : std::nullopt;
    auto* group = new QWidget(page);
    group->setObjectName(QStringLiteral("about.support"));
    auto* stack = new QVBoxLayout(group);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    if (address) {
        auto* link = callout(qstr(Copy::Settings::supportLine(*address)), "about.supportMail", group);
        connect(link, &QAbstractButton::clicked, this, [this, target = mail->text()] { open(target); });
        stack->addWidget(link, 0, Qt::AlignHCenter);
    }
    // Without a support address the report is still there to read, copy and save.
    auto* send = new QPushButton(qstr(address ? Copy::Diagnostics::button() : Copy::Diagnostics::title()), group);
    send->setObjectName(QStringLiteral("about.sendReport"));
    // In a dialog a push button is otherwise a candidate for the Return key, and pressing it
    // elsewhere could open the report.
    send->setAutoDefault(false);
    connect(send, &QAbstractButton::clicked, this, [this] { sendReport(); });
    // Sets the button off from the link above it, 16 points with the stack's own 10. Alone, the
    // button needs no such gap.
    if (address) stack->addSpacing(6);
    stack->addWidget(send, 0, Qt::AlignHCenter);
    const std::string caption = address ? Copy::Diagnostics::caption(*address, product) : Copy::Report::caption(product);
    stack->addWidget(centred(plain(qstr(caption), PlainTextStyle::caption, true, "about.caption", group), 380));
    return group;
}

// The other applications of the family, each with its download link.
QWidget* AboutSettingsTab::plainOthers(QWidget* page) {
    const Product& product = context_->product();
    const OwnerConfig& config = context_->config();
    auto* group = new QWidget(page);
    group->setObjectName(QStringLiteral("about.others"));
    auto* stack = new QVBoxLayout(group);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    auto* divider = new QFrame(group);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    stack->addSpacing(6);
    stack->addWidget(divider);
    // With the stack's spacing of 10 this leaves 16 points between the divider and the title.
    stack->addSpacing(6);
    stack->addWidget(plain(qstr(Copy::Settings::otherApps(product)), PlainTextStyle::headline, false, "about.othersTitle",
                           group), 0, Qt::AlignHCenter);
    if (const auto family = config.pellucorURL()) {
        auto* link = callout(qstr(Copy::Settings::getAllInBox(product)), "about.getAll", group);
        connect(link, &QAbstractButton::clicked, this, [this, address = family->text()] { open(address); });
        stack->addWidget(link, 0, Qt::AlignHCenter);
    }
    for (const auto& app : others_) {
        auto* row = new QWidget(group);
        row->setObjectName(QStringLiteral("about.app"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        QLabel* appName = plain(qstr(app.name), PlainTextStyle::body, false, "about.appName", row);
        QFont medium = appName->font();
        medium.setWeight(QFont::Medium);
        appName->setFont(medium);
        texts->addWidget(appName);
        QLabel* appLine = plain(qstr(app.line), PlainTextStyle::callout, true, "about.appLine", row);
        // A long description wraps instead of widening the row past its limit.
        appLine->setWordWrap(true);
        texts->addWidget(appLine);
        // The texts take the width that the download link leaves.
        line->addLayout(texts, 1);
        auto* download = callout(qstr(Copy::Settings::download()), "about.download", row);
        connect(download, &QAbstractButton::clicked, this, [this, address = app.url.text()] { open(address); });
        // Held at the top, so the link stays level with the name when the description runs over
        // several lines.
        line->addWidget(download, 0, Qt::AlignTop);
        // The row moves from the group into a centred band, in line with the texts of 380 points
        // above.
        stack->addWidget(middle(row, 380));
    }
    return group;
}

} // namespace wendrix
