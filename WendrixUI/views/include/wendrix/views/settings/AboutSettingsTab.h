#pragma once

#include "wendrix/system/AppContext.h"
#include "wendrix/identity/BoxCatalog.h"
#include "wendrix/texts/DiagnosticReport.h"
#include "wendrix/identity/Fetcher.h"
#include "wendrix/system/SystemCalls.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

class DiagnosticsSheet;

// The About page of a family application: its icon, name and version, a line about it and a
// privacy line, the maker with a link to the application's page, a support card that writes to
// support or builds a report for review, and the family's other applications with their download
// links. Inside the settings shell (`ViewEnvironment::settingsGlass`) it is drawn with the kit's
// cards and rows; anywhere else as one centred column in the desktop's text styles. Missing
// settings leave out what needs them. Names, lines and addresses from the catalog are shown as
// plain text; links open through the system calls.
class AboutSettingsTab : public QWidget {
public:
    using Field = DiagnosticReport::Field;

    // `reportFields` gives the application's own report rows each time a report is made; the
    // other applications are loaded through `fetcher` each time the tab is shown, when
    // `showsOtherApps`. The fetcher must outlive the tab.
    AboutSettingsTab(std::shared_ptr<const AppContext> context, QString aboutLine, std::optional<QString> privacyLine,
                     bool showsOtherApps, std::function<std::vector<Field>()> reportFields, SystemCalls calls,
                     Fetcher* fetcher, QWidget* parent = nullptr);
    ~AboutSettingsTab() override;

    // "Version <version> (<build>)".
    static std::string versionText(std::string_view version, std::string_view build);
    // Shows `line` in place of the version and build, for an application whose builds carry no
    // number of their own (its packages give the version alone); nothing goes back to them.
    void setVersionLine(std::optional<QString> line);
    QString versionLine() const;

    // Whether the glass look is drawn now.
    bool glass() const { return glass_; }
    // The report under review; present exactly while its sheet is open.
    const std::optional<QString>& report() const { return report_; }
    DiagnosticsSheet* sheet() const { return sheet_; }
    const BoxCatalog::Apps& others() const { return others_; }

    // Builds a fresh report and opens it in the review sheet.
    void sendReport();
    // Loads the family's other applications, when the tab shows them; showing the tab does it.
    void load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QWidget* glassContent();
    // The glass page's parts, top down: the icon, name and lines; the support card; the other
    // applications, when there are any.
    QWidget* glassHeader(QWidget* page);
    QWidget* glassSupport(QWidget* page);
    QWidget* glassOthers(QWidget* page);
    QWidget* plainContent();
    QWidget* plainSupport(QWidget* page);
    QWidget* plainOthers(QWidget* page);
    void open(const std::string& address);

    std::shared_ptr<const AppContext> context_;
    QString aboutLine_;
    std::optional<QString> privacyLine_;
    std::optional<QString> versionLine_;
    bool showsOtherApps_;
    std::function<std::vector<Field>()> reportFields_;
    SystemCalls calls_;
    Fetcher* fetcher_;
    std::optional<QString> report_;
    BoxCatalog::Apps others_;
    bool glass_ = false;
    QWidget* content_ = nullptr;
    QPointer<DiagnosticsSheet> sheet_;
    std::shared_ptr<int> loads_;
};

} // namespace wendrix
